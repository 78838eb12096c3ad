#pragma once
// World boxes of local rectangles and boxes: each corner through the world matrix, the box grown
// corner by corner. Bit for bit what transforming the corners with glm and Bounds::Encapsulate
// give (visibility events hang on these values), four lanes at a time where SSE is available.
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/render/Bounds.hpp"

namespace dr {

// The rectangle x0..x1 by y0..y1 at z = 0, corners taken in the order (x0, y0), (x1, y0),
// (x1, y1), (x0, y1).
Bounds RectBounds(const glm::mat4& m, float x0, float x1, float y0, float y1);
// The box mn..mx; corner i takes mx in x, y, z for its bits 1, 2 and 4.
Bounds BoxBounds(const glm::mat4& m, glm::vec3 mn, glm::vec3 mx);

}  // namespace dr
