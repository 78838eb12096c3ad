/*
 * Static front for game code that forwards settings and queries to the single PhysicsSystem, which
 * holds all the state.
 */
#include "platform/physics/Physics2D.hpp"

#include "platform/physics/PhysicsSystem.hpp"

namespace dr {

glm::vec2 Physics2D::gravity() {
    return PhysicsSystem::Get().gravity();
}

void Physics2D::gravity(glm::vec2 g) {
    PhysicsSystem::Get().gravity(g);
}

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    PhysicsSystem::Get().IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
    // The system stores which layers meet, so the answer is inverted here.
    return !PhysicsSystem::Get().LayersMeet(layer1, layer2);
}

Collider2D* Physics2D::OverlapCircle(glm::vec2 point, float radius, std::uint32_t layerMask) {
    return PhysicsSystem::Get().OverlapCircle(point, radius, layerMask);
}

int Physics2D::OverlapCircleAll(glm::vec2 point, float radius, std::uint32_t layerMask,
                                std::vector<Collider2D*>& out) {
    PhysicsSystem::Get().OverlapCircleAll(point, radius, layerMask, out);
    // The system clears the list before filling it, so its size is the number of colliders found
    // by this call.
    return static_cast<int>(out.size());
}

void Physics2D::SyncTransforms() {
    PhysicsSystem::Get().SyncTransforms();
}

}  // namespace dr
