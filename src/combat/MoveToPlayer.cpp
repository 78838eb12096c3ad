/*
 * Moves the object towards the submarine in the x-y plane, by at most speed times the frame time,
 * and lands exactly on it when it is within that step. Without a player it stays put.
 */
#include "combat/MoveToPlayer.hpp"

#include <cmath>

#include "combat/Player.hpp"
#include "combat/RunContext.hpp"

void MoveToPlayer::Update() {
    Player* player = RunContext::instance().Player();
    if (!player) return;
    const glm::vec3 p = transform().position();
    const glm::vec3 t = player->transform().position();
    const glm::vec2 delta{t.x - p.x, t.y - p.y};
    const float dist = std::sqrt(delta.x * delta.x + delta.y * delta.y);
    const float maxStep = speed * dr::Time::deltaTime();
    glm::vec2 next{t.x, t.y};
    if (dist > maxStep && dist > 0.f) next = glm::vec2(p.x, p.y) + delta / dist * maxStep;
    transform().position(glm::vec3(next, 0.f));
}
