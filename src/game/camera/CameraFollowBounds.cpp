/*
 * Copies the collider's world box into two flat corners, dropping z. Without a collider, both
 * outputs keep their old values.
 */
#include "game/camera/CameraFollowBounds.hpp"

#include "platform/physics/BoxCollider2D.hpp"

bool CameraFollowBounds::Corners(const dr::Ref<dr::BoxCollider2D>& bounds, glm::vec2& min,
                                 glm::vec2& max) {
    const dr::BoxCollider2D* box = bounds.Get();
    if (!box) return false;
    const dr::Bounds b = box->bounds();
    min = {b.min().x, b.min().y};
    max = {b.max().x, b.max().y};
    return true;
}
