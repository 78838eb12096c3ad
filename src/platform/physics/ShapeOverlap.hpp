#pragma once
// Whether two shapes touch, with the same answer as b2TestOverlap on their first children. The
// trigger sweep asks this for every candidate pair each step; b2TestOverlap runs Box2D's general
// distance solver each time. Here circles and polygons are tested directly, and a pair within a
// hair of touching, where float rounding could tell the two apart, is left to b2TestOverlap.
#include <box2d/box2d.h>

namespace dr {

bool ShapesOverlap(const b2Shape& a, const b2Transform& xa, const b2Shape& b,
                   const b2Transform& xb);

}  // namespace dr
