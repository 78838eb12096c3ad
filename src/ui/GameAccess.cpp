/*
 * Finds the game controller and, through it, the player, giving null when there is no controller.
 */
#include "ui/GameAccess.hpp"

#include "combat/Player.hpp"
#include "game/GameManager.hpp"

namespace ui {

GameManager* FindGameManager() {
    // instance() is reached only once a controller is known to exist.
    if (!GameManager::HasInstance() && !dr::FindObjectOfType<GameManager>()) return nullptr;
    return &GameManager::instance();
}

Player* FindSubmarine() {
    GameManager* gm = FindGameManager();
    return gm ? gm->Player() : nullptr;
}

}  // namespace ui
