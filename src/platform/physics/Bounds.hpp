#pragma once
// Axis-aligned box in world space (centre and half-extents), as colliders and renderers report it.
#include <glm/common.hpp>
#include <glm/vec3.hpp>

namespace dr {

struct Bounds {
    glm::vec3 center{0.f};
    glm::vec3 extents{0.f};

    Bounds() = default;
    Bounds(glm::vec3 c, glm::vec3 size) : center(c), extents(size * 0.5f) {}
    static Bounds FromMinMax(glm::vec3 lo, glm::vec3 hi) {
        return Bounds((lo + hi) * 0.5f, hi - lo);
    }

    glm::vec3 size() const { return extents * 2.f; }
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }

    void Encapsulate(glm::vec3 p) { *this = FromMinMax(glm::min(min(), p), glm::max(max(), p)); }
    void Encapsulate(const Bounds& b) {
        *this = FromMinMax(glm::min(min(), b.min()), glm::max(max(), b.max()));
    }
    bool Contains(glm::vec3 p) const {
        const glm::vec3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z &&
               p.z <= hi.z;
    }
    bool Intersects(const Bounds& b) const {
        const glm::vec3 lo = min(), hi = max(), blo = b.min(), bhi = b.max();
        return lo.x <= bhi.x && blo.x <= hi.x && lo.y <= bhi.y && blo.y <= hi.y && lo.z <= bhi.z &&
               blo.z <= hi.z;
    }
    bool operator==(const Bounds&) const = default;
};

}  // namespace dr
