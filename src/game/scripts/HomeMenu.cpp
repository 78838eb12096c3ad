/*
 * Adds up frame time, then requests the scene once and switches itself off.
 */
#include "game/scripts/HomeMenu.hpp"

void HomeMenu::Update() {
    time += dr::Time::deltaTime();
    if (time > gotoPlayIn) {
        GotoPlay();
        enabled(false);
    }
}

void HomeMenu::GotoPlay() {
    dr::SceneManager::LoadSceneAsync("Play");
}
