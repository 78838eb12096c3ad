#pragma once
// The physics side of a piece: the convex parts of a PolygonCollider2D's outline, and the body
// and collider each piece gets. Kept apart from the drawing side, whose headers clash with the
// physics ones.
#include <vector>

#include <glm/vec2.hpp>

#include "platform/slicing/ConvexCut.hpp"

namespace dr {

class GameObject;
struct PieceSetup;

// Adds to `parts` the convex parts of the object's PolygonCollider2D outline (offset included);
// false when it has none with three points or more.
bool AddColliderParts(const GameObject& object, ConvexSet& parts);

// A dynamic Rigidbody2D with the setup's settings, then a PolygonCollider2D on `outline`.
void AddPieceBody(GameObject& piece, const PieceSetup& setup, std::vector<glm::vec2> outline,
                  glm::vec2 velocity, float spin);

}  // namespace dr
