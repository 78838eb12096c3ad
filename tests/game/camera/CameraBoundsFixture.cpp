/*
 * Puts a trigger box with the given centre and size on a new object and hands it to the follower
 * as its bounds.
 */
#include "game/camera/CameraBoundsFixture.hpp"

#include "game/camera/CameraFollow.hpp"
#include "platform/physics/BoxCollider2D.hpp"

void camera_test::GiveBounds(CameraFollow& follow, glm::vec2 center, glm::vec2 size) {
    dr::GameObject* go = dr::GameObject::Create("CameraBounds");
    go->transform().position({center.x, center.y, 0.f});
    auto* box = go->AddComponent<dr::BoxCollider2D>();
    box->size = size;
    box->isTrigger = true;
    follow.Bounds = box;
}
