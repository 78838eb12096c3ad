#pragma once
// What an explode cuts: the outline of a drawn object in its own space, split into convex
// parts, and how its points map to texture coordinates and to the look of the pieces.
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "platform/render/Material.hpp"
#include "platform/slicing/ConvexCut.hpp"

namespace dr {

class GameObject;

// uv = column0 * x + column1 * y + offset.
struct UvMap {
    glm::vec2 column0{1.f, 0.f};
    glm::vec2 column1{0.f, 1.f};
    glm::vec2 offset{0.f};
    glm::vec2 operator()(glm::vec2 p) const { return column0 * p.x + column1 * p.y + offset; }
};

struct SliceSource {
    UvMap uv;
    // Shared by every piece of one explode.
    std::shared_ptr<Material> material;
    std::string sortingLayerName;
    int sortingLayerValue = 0;
    int sortingOrder = 0;
    float area = 0.f;
    glm::vec2 centroid{0.f};
};

struct OutlineChoice {
    bool useCollider = false;     // the PolygonCollider2D's outline, when it has one
    bool trimTransparent = true;  // the hull of the opaque texels rather than the rectangle
};

// Fills `parts` (cleared first) with the convex parts of the object's outline, in its local
// space: its sprite's rectangle (or the hull of its opaque texels), or its PolygonCollider2D
// when chosen and that has three points or more; a mesh-drawn piece of an earlier explode is cut
// along its collider. False when there is nothing to cut (no sprite or mesh, or no area).
bool ReadSliceSource(const GameObject& target, OutlineChoice choice, SliceSource& source,
                     ConvexSet& parts);

}  // namespace dr
