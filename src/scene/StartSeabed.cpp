#include "scene/StartSeabed.hpp"

#include "game/GameManager.hpp"

void StartSeabed::Update() {
    GameManager& gm = GameManager::instance();
    glm::vec3 p = transform().position();
    switch (gm.State()) {
        case GameState::Intro:
        case GameState::Menu:
            p.x = 0.f;
            break;
        case GameState::Playing:
            // Past one block width to the left it is out of sight and stays there.
            if (p.x > -kWidth) p.x -= gm.Speed() * dr::Time::deltaTime();
            break;
        default:
            break;
    }
    transform().position(p);
}
