/*
 * Links the cutting code to the physics components. One function reads an object's collider
 * outline and feeds its convex parts into a ConvexSet as uncut pieces of depth 0; the other gives
 * a finished piece its body and collider.
 */
#include "platform/slicing/SliceOutline.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/physics/ConvexDecomposition.hpp"
#include "platform/physics/PolygonCollider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/slicing/SlicePiece.hpp"

namespace dr {

bool AddColliderParts(const GameObject& object, ConvexSet& parts) {
    const auto* collider = object.GetComponent<PolygonCollider2D>();
    if (!collider || collider->points().size() < 3) return false;
    static std::vector<glm::vec2> outline;
    static ConvexPieces split;
    outline.clear();
    for (glm::vec2 p : collider->points())
        outline.push_back(p + collider->offset);
    ConvexDecomposition::Split(outline, split);
    const std::size_t before = parts.pieces.size();
    int start = 0;
    // The parts lie back to back in split.points: counts of 4 and 3 start at 0 and 4. The start
    // moves on even when Add refuses a part without area.
    for (int count : split.counts) {
        parts.Add(split.points.data() + start, count, 0);
        start += count;
    }
    // Comparing sizes ignores pieces that were there before and gives false when every part was
    // refused.
    return parts.pieces.size() > before;
}

void AddPieceBody(GameObject& piece, const PieceSetup& setup, std::vector<glm::vec2> outline,
                  glm::vec2 velocity, float spin) {
    // The body first, so the collider joins it rather than a static body of its own.
    auto* rb = piece.AddComponent<Rigidbody2D>();
    rb->gravityScale(setup.gravityScale);
    rb->mass(setup.mass);
    rb->drag(setup.drag);
    rb->angularDrag(setup.angularDrag);
    rb->velocity(velocity);
    rb->angularVelocity(spin);
    piece.AddComponent<PolygonCollider2D>()->points(std::move(outline));
}

}  // namespace dr
