#pragma once
// A 2D affine map p' = m·p + t: how a collider's own space lands in its body's space or the world.
#include <cmath>

#include <glm/mat2x2.hpp>
#include <glm/vec2.hpp>

namespace dr {

struct Placement2D {
    glm::mat2 m{1.f};
    glm::vec2 t{0.f};

    glm::vec2 Apply(glm::vec2 p) const { return m * p + t; }
    // Radius of a circle after the map: the larger axis stretch, as a scaled circle stays round.
    float Stretch() const {
        const float a = std::hypot(m[0][0], m[0][1]);
        const float b = std::hypot(m[1][0], m[1][1]);
        return a > b ? a : b;
    }
    bool Near(const Placement2D& o, float eps) const {
        for (int c = 0; c < 2; ++c) {
            for (int r = 0; r < 2; ++r) {
                if (std::abs(m[c][r] - o.m[c][r]) > eps) return false;
            }
        }
        return std::abs(t.x - o.t.x) <= eps && std::abs(t.y - o.t.y) <= eps;
    }
};

}  // namespace dr
