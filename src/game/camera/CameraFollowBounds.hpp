#pragma once
// Reads the box of the camera's bounds collider. Kept apart from the camera code because the
// collider's and the renderer's box types cannot share a translation unit.
#include <glm/vec2.hpp>

#include "platform/core/Ref.hpp"

namespace dr {
class BoxCollider2D;
}

namespace CameraFollowBounds {

// Lower-left and upper-right corners of the collider's world box; false when it is gone.
bool Corners(const dr::Ref<dr::BoxCollider2D>& bounds, glm::vec2& min, glm::vec2& max);

}  // namespace CameraFollowBounds
