#pragma once
// Makes one piece object of an explode: its convex outline as a textured mesh, a polygon
// collider and a dynamic body, placed where that part of the cut object was.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "platform/slicing/SliceSource.hpp"

namespace dr {

class GameObject;
class Transform;

struct PieceSetup {
    glm::mat4 objectToWorld{1.f};  // the cut object's placement
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 scale{1.f};
    int layer = 0;
    Transform* parent = nullptr;
    // Body settings taken from the cut object.
    float gravityScale = 1.f;
    float mass = 1.f;
    float drag = 0.f;
    float angularDrag = 0.05f;
};

// `corners` are counter-clockwise in the cut object's space; the piece's origin is their
// centroid. The mesh reaches a hair past the outline so that neighbouring pieces leave no
// seam. The body gets `velocity` and `spin` (degrees per second).
GameObject* CreateSlicePiece(const GameObject& original, const SliceSource& source,
                             const PieceSetup& setup, const glm::vec2* corners, int count,
                             glm::vec2 velocity, float spin);

}  // namespace dr
