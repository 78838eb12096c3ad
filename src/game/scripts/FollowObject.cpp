/*
 * Start falls back to the main camera when no target is set; Update then copies the chosen axes.
 * The object's own z is kept, preserving its depth.
 */
#include "game/scripts/FollowObject.hpp"

#include "platform/render/Camera.hpp"

void FollowObject::Start() {
    if (target) return;
    if (dr::Camera* camera = dr::Camera::main()) target = &camera->transform();
}

void FollowObject::Update() {
    if (!followX && !followY) return;
    const dr::Transform* followed = target.Get();
    if (!followed) return;
    const glm::vec3 to = followed->position();
    glm::vec3 p = transform().position();
    if (followX) p.x = to.x;
    if (followY) p.y = to.y;
    transform().position(p);
}
