#pragma once
// The convex hull of the opaque texels of a sprite, so that cuts fall on what is drawn and no
// piece is all transparent margin.
#include <vector>

#include <glm/vec2.hpp>

namespace dr {

struct Sprite;

// Corners (counter-clockwise, at most kMaxCorners) in the sprite's own units around its pivot,
// as authored (before any flip). Empty when the whole rectangle should be cut instead: the
// texture cannot be read, nothing in it is opaque, or the hull fills the rectangle anyway.
// Results are kept per texture region, so copies of one sprite scan its pixels once.
const std::vector<glm::vec2>& OpaqueHull(const Sprite& sprite);

constexpr int kMaxHullCorners = 24;

}  // namespace dr
