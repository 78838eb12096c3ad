#pragma once
// Axis-aligned box in world space (centre and size), the shape culling and mesh queries use.
#include <cmath>

#include <glm/common.hpp>
#include <glm/vec3.hpp>

namespace dr {

struct Bounds {
    glm::vec3 center{0.f};
    glm::vec3 size{0.f};

    Bounds() = default;
    Bounds(glm::vec3 c, glm::vec3 s) : center(c), size(s) {}
    static Bounds FromMinMax(glm::vec3 mn, glm::vec3 mx) { return {(mn + mx) * 0.5f, mx - mn}; }

    glm::vec3 extents() const { return size * 0.5f; }
    glm::vec3 min() const { return center - size * 0.5f; }
    glm::vec3 max() const { return center + size * 0.5f; }

    void Encapsulate(glm::vec3 point) {
        *this = FromMinMax(glm::min(min(), point), glm::max(max(), point));
    }
    void Encapsulate(const Bounds& other) {
        *this = FromMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
    }
    bool Contains(glm::vec3 p) const {
        const glm::vec3 a = min(), b = max();
        return p.x >= a.x && p.x <= b.x && p.y >= a.y && p.y <= b.y && p.z >= a.z && p.z <= b.z;
    }
    // Overlap in x and y only: the game is drawn by orthographic cameras looking down z.
    bool Intersects2D(const Bounds& o) const {
        const glm::vec3 a = min(), b = max(), oa = o.min(), ob = o.max();
        return a.x <= ob.x && oa.x <= b.x && a.y <= ob.y && oa.y <= b.y;
    }
    bool IsFinite() const {
        return std::isfinite(center.x) && std::isfinite(center.y) && std::isfinite(center.z) &&
               std::isfinite(size.x) && std::isfinite(size.y) && std::isfinite(size.z);
    }
    bool operator==(const Bounds&) const = default;
};

}  // namespace dr
