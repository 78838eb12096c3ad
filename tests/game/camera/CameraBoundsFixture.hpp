#pragma once
// Gives a camera follower its bounds box. Lives in its own file: the collider's headers and the
// camera's cannot be included together.
#include <glm/vec2.hpp>

class CameraFollow;

namespace camera_test {

// A box collider centred at `center` with `size`, on a new object, set as `follow.Bounds`.
void GiveBounds(CameraFollow& follow, glm::vec2 center, glm::vec2 size);

}  // namespace camera_test
