#pragma once
// The game controller and its submarine as the interface reaches them: never creates a
// controller of its own (a screen shown without a game in the scene does nothing to it).
class GameManager;
class Player;

namespace ui {

GameManager* FindGameManager();
Player* FindSubmarine();

}  // namespace ui
