#pragma once
// Puts a UI element over a point of the world, as the main camera shows it.
#include <glm/vec3.hpp>

namespace dr {
class GameObject;
}

namespace WorldToCanvas {

// Moves the element (a RectTransform under a canvas) so that its pivot sits over `world` on
// screen. Without a camera or a canvas the element stays where it is; returns false then.
bool Place(dr::GameObject& element, glm::vec3 world);

}  // namespace WorldToCanvas
