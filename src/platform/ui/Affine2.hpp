#pragma once
// A 2D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty). Places UI elements in their
// canvas: translation, rotation about z and scale, composed down the hierarchy.
#include <cmath>

#include <glm/vec2.hpp>

namespace dr {

struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2 Translate(glm::vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    // Rotation by `radians` counter-clockwise, then scale, about the origin.
    static Affine2 RotateScale(float radians, glm::vec2 s) {
        const float cs = std::cos(radians), sn = std::sin(radians);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, 0, 0};
    }
    glm::vec2 Apply(glm::vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    // A collapsed map (scale 0) has no inverse; it maps everything to one point, which then
    // contains nothing.
    bool Invert(Affine2& out) const {
        const float det = a * d - b * c;
        if (std::fabs(det) < 1e-12f) return false;
        const float inv = 1.f / det;
        out = {
            d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
        return true;
    }
    // Counter-clockwise angle of the x axis, in degrees.
    float AngleDegrees() const { return std::atan2(b, a) * 57.29577951308232f; }
    glm::vec2 Scale() const { return {std::hypot(a, b), std::hypot(c, d)}; }
    bool operator==(const Affine2&) const = default;
};

}  // namespace dr
