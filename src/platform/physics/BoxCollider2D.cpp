/*
 * Supplies a box as one four-corner piece, rebuilt only when its size differs.
 */
#include "platform/physics/BoxCollider2D.hpp"

#include <cmath>

namespace dr {

ShapePiece BoxCollider2D::Piece(int /*index*/) const {
    return {corners_.data(), 4, 0.f};
}

void BoxCollider2D::RefreshShape() {
    if (size == builtSize_) return;
    builtSize_ = size;
    // The absolute value keeps the corner order for negative sizes.
    const glm::vec2 h = glm::abs(size) * 0.5f;
    corners_ = {glm::vec2(-h.x, -h.y), glm::vec2(h.x, -h.y), glm::vec2(h.x, h.y),
                glm::vec2(-h.x, h.y)};
    ShapeChanged();
}

}  // namespace dr
