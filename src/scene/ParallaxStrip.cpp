/*
 * Shifts the strip left only while Playing and wraps by adding a tile width, so -20.1 becomes -0.1
 * without a jump.
 */
#include "scene/ParallaxStrip.hpp"

#include "game/GameManager.hpp"

void ParallaxStrip::Update() {
    GameManager& gm = GameManager::instance();
    if (gm.State() != GameState::Playing) return;
    glm::vec3 p = transform().localPosition();
    p.x -= gm.Speed() * factor * dr::Time::deltaTime();
    if (p.x <= -kTileWidth) p.x += kTileWidth;
    transform().localPosition(p);
}
