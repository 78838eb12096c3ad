/*
 * Stores the circle's absolute radius and reports a shape change when it differs.
 */
#include "platform/physics/CircleCollider2D.hpp"

#include <cmath>

namespace dr {

void CircleCollider2D::RefreshShape() {
    const float r = std::abs(radius);
    if (r == builtRadius_) return;
    builtRadius_ = r;
    ShapeChanged();
}

}  // namespace dr
