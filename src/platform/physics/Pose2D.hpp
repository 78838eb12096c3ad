#pragma once
// How the physics layer reads an object's 2D pose and decides it has not moved.
#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Transform.hpp"

namespace dr::pose2d {

// Closer than this, a pose counts as unchanged (no re-sync, no rebuilt shape).
constexpr float kEpsilon = 1e-5f;

// The object's turn about z, in radians.
inline float AngleOf(const Transform& t) {
    const glm::vec3 x = t.rotation() * glm::vec3(1.f, 0.f, 0.f);
    return std::atan2(x.y, x.x);
}

inline bool Near(glm::vec2 a, glm::vec2 b) {
    return std::abs(a.x - b.x) <= kEpsilon && std::abs(a.y - b.y) <= kEpsilon;
}

inline bool NearAngle(float a, float b) {
    constexpr float kTurn = 2.f * 3.14159265359f;
    const float d = std::remainder(a - b, kTurn);
    return std::abs(d) <= kEpsilon;
}

}  // namespace dr::pose2d
