/*
 * Reads a piece's collider and body into a view, and gives an object a collider outline to cut.
 */
#include "SliceTestSupport.hpp"
#include "platform/physics/PolygonCollider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"

namespace slice_test {

void ViewBody(const dr::GameObject& piece, PieceView& view) {
    // A missing component leaves the view's defaults, so a piece without a collider shows an empty
    // outline.
    if (const auto* c = piece.GetComponent<dr::PolygonCollider2D>()) view.outline = c->points();
    if (const auto* rb = piece.GetComponent<dr::Rigidbody2D>()) {
        view.velocity = rb->velocity();
        view.spin = rb->angularVelocity();
    }
}

void SetColliderOutline(dr::GameObject& object, std::vector<glm::vec2> outline) {
    auto* c = object.GetComponent<dr::PolygonCollider2D>();
    if (!c) c = object.AddComponent<dr::PolygonCollider2D>();
    c->points(std::move(outline));
}

}  // namespace slice_test
