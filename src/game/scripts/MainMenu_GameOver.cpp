#include "game/scripts/MainMenu_GameOver.hpp"

#include <string>

#include "game/GameManager.hpp"
#include "platform/ui/Text.hpp"

void MainMenu_GameOver::Start() {
    dr::Text* label = score.Get();
    if (!label) return;
    // A readout must not conjure up a game controller (and boot every manager) by asking.
    const bool hasController = GameManager::HasInstance() || dr::FindObjectOfType<GameManager>();
    label->text(std::to_string(hasController ? GameManager::instance().Score() : 0));
}
