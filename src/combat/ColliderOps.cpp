/*
 * Switches an object's colliders, builds shapes on it and runs one overlap query. DisableAll and
 * EnableAll work as a pair: the first records exactly what it turned off, and the second restores
 * that list. AddPolygon supplies a temporary outline for cutting, and its caller decides when to
 * destroy it.
 */
#include "combat/ColliderOps.hpp"

#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/physics/Physics2D.hpp"
#include "platform/physics/PolygonCollider2D.hpp"

namespace ColliderOps {

void EnableBox(dr::GameObject& go, bool on) {
    if (auto* box = go.GetComponent<dr::BoxCollider2D>()) box->enabled(on);
}

void DisableAll(dr::GameObject& go, std::vector<dr::Ref<dr::Collider2D>>& disabled) {
    std::vector<dr::Collider2D*> colliders;
    go.GetComponents(colliders);
    for (dr::Collider2D* c : colliders) {
        // Colliders that were already off are not recorded, so a later EnableAll cannot switch on
        // something that was meant to stay off.
        if (!c->enabled()) continue;
        c->enabled(false);
        disabled.emplace_back(c);
    }
}

void EnableAll(const std::vector<dr::Ref<dr::Collider2D>>& colliders) {
    for (const auto& c : colliders) {
        // The list holds references, not ownership; a collider destroyed between the two calls is
        // skipped.
        if (dr::Collider2D* collider = c.Get()) collider->enabled(true);
    }
}

dr::Component* AddPolygon(dr::GameObject& go) {
    auto* poly = go.AddComponent<dr::PolygonCollider2D>();
    // Only the cut reads it; as a trigger it pushes nothing while it exists.
    poly->isTrigger = true;
    // A round enemy is cut along its circle rather than its whole picture.
    if (auto* circle = go.GetComponent<dr::CircleCollider2D>()) {
        constexpr int kSides = 12;
        std::vector<glm::vec2> outline;
        outline.reserve(kSides);
        for (int i = 0; i < kSides; ++i) {
            // Twelve corners lie 30 degrees apart: i = 3 gives 90 degrees, so that point is the
            // offset plus (0, radius). The first corner is not repeated at the end.
            const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(kSides);
            outline.push_back(circle->offset +
                              glm::vec2(std::cos(a), std::sin(a)) * circle->radius);
        }
        poly->points(std::move(outline));
    }
    return poly;
}

dr::Transform* OverlapCircleNode(glm::vec2 centre, float radius, std::uint32_t mask) {
    dr::Collider2D* hit = dr::Physics2D::OverlapCircle(centre, radius, mask);
    // Hands back the transform so that callers need not know the collider type.
    return hit ? &hit->transform() : nullptr;
}

void AddBox(dr::GameObject& go, glm::vec2 size, glm::vec2 offset, bool trigger) {
    auto* box = go.AddComponent<dr::BoxCollider2D>();
    box->size = size;
    box->offset = offset;
    box->isTrigger = trigger;
}

void AddCircle(dr::GameObject& go, float radius, glm::vec2 offset, bool trigger) {
    auto* circle = go.AddComponent<dr::CircleCollider2D>();
    circle->radius = radius;
    circle->offset = offset;
    circle->isTrigger = trigger;
}

void AddPolygonPath(dr::GameObject& go, std::vector<glm::vec2> outline, bool trigger) {
    auto* poly = go.AddComponent<dr::PolygonCollider2D>();
    poly->points(std::move(outline));
    poly->isTrigger = trigger;
}

}  // namespace ColliderOps
