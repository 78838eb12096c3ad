#include "platform/render/CornerBounds.hpp"

#include <glm/vec4.hpp>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace dr {
namespace {

#if defined(__SSE2__)

// A Bounds in two registers (the fourth lanes are ignored).
struct Box {
    __m128 center;
    __m128 size;

    explicit Box(__m128 point) : center(point), size(_mm_setzero_ps()) {}
    // Box(p0) grown by p1, without the steps a zero size makes idle: p0 - 0 is p0 and p0 + 0
    // is p0 but for -0, which turns +0.
    Box(__m128 p0, __m128 p1) {
        const __m128 mn = _mm_min_ps(p1, p0);
        const __m128 mx = _mm_max_ps(p1, _mm_add_ps(p0, _mm_setzero_ps()));
        center = _mm_mul_ps(_mm_add_ps(mn, mx), _mm_set1_ps(0.5f));
        size = _mm_sub_ps(mx, mn);
    }

    // Bounds::Encapsulate lane by lane: min() and max() from centre and size, glm::min(lo, p)
    // is p < lo ? p : lo and glm::max(hi, p) is hi < p ? p : hi, as MINPS and MAXPS pick.
    void Grow(__m128 p) {
        const __m128 half = _mm_set1_ps(0.5f);
        const __m128 h = _mm_mul_ps(size, half);
        const __m128 mn = _mm_min_ps(p, _mm_sub_ps(center, h));
        const __m128 mx = _mm_max_ps(p, _mm_add_ps(center, h));
        center = _mm_mul_ps(_mm_add_ps(mn, mx), half);
        size = _mm_sub_ps(mx, mn);
    }

    Bounds ToBounds() const {
        float c[4], s[4];
        _mm_storeu_ps(c, center);
        _mm_storeu_ps(s, size);
        return Bounds({c[0], c[1], c[2]}, {s[0], s[1], s[2]});
    }
};

__m128 Column(const glm::mat4& m, int i) {
    return _mm_loadu_ps(&m[i][0]);
}
__m128 Scaled(__m128 column, float k) {
    return _mm_mul_ps(column, _mm_set1_ps(k));
}

#endif

}  // namespace

Bounds RectBounds(const glm::mat4& m, float x0, float x1, float y0, float y1) {
#if defined(__SSE2__)
    // A matrix-vector product sums (m0 x + m1 y) + (m2 z + m3 w); here z = 0 and w = 1.
    const __m128 c0 = Column(m, 0), c1 = Column(m, 1);
    const __m128 tail = _mm_add_ps(Scaled(Column(m, 2), 0.f), Column(m, 3));
    const __m128 ax0 = Scaled(c0, x0), ax1 = Scaled(c0, x1);
    const __m128 by0 = Scaled(c1, y0), by1 = Scaled(c1, y1);
    Box b(_mm_add_ps(_mm_add_ps(ax0, by0), tail), _mm_add_ps(_mm_add_ps(ax1, by0), tail));
    b.Grow(_mm_add_ps(_mm_add_ps(ax1, by1), tail));
    b.Grow(_mm_add_ps(_mm_add_ps(ax0, by1), tail));
    return b.ToBounds();
#else
    Bounds b(glm::vec3(m * glm::vec4(x0, y0, 0.f, 1.f)), glm::vec3(0.f));
    b.Encapsulate(glm::vec3(m * glm::vec4(x1, y0, 0.f, 1.f)));
    b.Encapsulate(glm::vec3(m * glm::vec4(x1, y1, 0.f, 1.f)));
    b.Encapsulate(glm::vec3(m * glm::vec4(x0, y1, 0.f, 1.f)));
    return b;
#endif
}

Bounds BoxBounds(const glm::mat4& m, glm::vec3 mn, glm::vec3 mx) {
#if defined(__SSE2__)
    const __m128 c0 = Column(m, 0), c1 = Column(m, 1), c2 = Column(m, 2), c3 = Column(m, 3);
    const __m128 xs[2] = {Scaled(c0, mn.x), Scaled(c0, mx.x)};
    const __m128 ys[2] = {Scaled(c1, mn.y), Scaled(c1, mx.y)};
    const __m128 zs[2] = {_mm_add_ps(Scaled(c2, mn.z), c3), _mm_add_ps(Scaled(c2, mx.z), c3)};
    Box b(_mm_add_ps(_mm_add_ps(xs[0], ys[0]), zs[0]), _mm_add_ps(_mm_add_ps(xs[1], ys[0]), zs[0]));
    for (int i = 2; i < 8; ++i)
        b.Grow(_mm_add_ps(_mm_add_ps(xs[i & 1], ys[(i >> 1) & 1]), zs[(i >> 2) & 1]));
    return b.ToBounds();
#else
    Bounds b(glm::vec3(m * glm::vec4(mn, 1.f)), glm::vec3(0.f));
    for (int i = 1; i < 8; ++i) {
        const glm::vec3 corner{(i & 1) ? mx.x : mn.x, (i & 2) ? mx.y : mn.y, (i & 4) ? mx.z : mn.z};
        b.Encapsulate(glm::vec3(m * glm::vec4(corner, 1.f)));
    }
    return b;
#endif
}

}  // namespace dr
