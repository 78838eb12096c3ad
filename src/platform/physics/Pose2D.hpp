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

// The turn about z of a rotation, in radians.
inline float AngleOf(const glm::quat& rotation) {
    const glm::vec3 x = rotation * glm::vec3(1.f, 0.f, 0.f);
    return std::atan2(x.y, x.x);
}
inline float AngleOf(const Transform& t) {
    return AngleOf(t.rotation());
}

inline bool Near(glm::vec2 a, glm::vec2 b) {
    return std::abs(a.x - b.x) <= kEpsilon && std::abs(a.y - b.y) <= kEpsilon;
}

// The difference taken around the circle. Under half a turn apart, the remainder is the
// difference itself, so the common case skips the division.
inline bool NearAngle(float a, float b) {
    constexpr float kTurn = 2.f * 3.14159265359f;
    const float raw = a - b;
    if (std::abs(raw) < 3.f) return std::abs(raw) <= kEpsilon;
    const float d = std::remainder(raw, kTurn);
    return std::abs(d) <= kEpsilon;
}

}  // namespace dr::pose2d
