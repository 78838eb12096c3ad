#pragma once
// Game-facing physics settings and queries.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

namespace dr {

class Collider2D;

class Physics2D {
  public:
    static constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;
    // Every layer but "Ignore Raycast".
    static constexpr std::uint32_t DefaultRaycastLayers = ~(1u << 2);

    static glm::vec2 gravity();
    static void gravity(glm::vec2 g);

    // Layers that ignore each other make no contacts. "Fragment0".."Fragment9" meet only
    // "Floor" until told otherwise.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    // The first collider (trigger or not) on a layer of the mask that overlaps the circle.
    // Positions are those of the last physics step (or of SyncTransforms).
    static Collider2D* OverlapCircle(glm::vec2 point, float radius,
                                     std::uint32_t layerMask = DefaultRaycastLayers);
    // Every such collider, once each; allocates nothing while `out` has the capacity.
    static int OverlapCircleAll(glm::vec2 point, float radius, std::uint32_t layerMask,
                                std::vector<Collider2D*>& out);

    static void SyncTransforms();
};

}  // namespace dr
