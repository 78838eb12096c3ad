#pragma once
// Matrix products with exactly glm's rounding (every lane the same multiplications and additions
// in the same order), four lanes at a time where SSE is available. Cached world matrices must
// equal the ones glm would build, so only the speed may differ.
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace dr {

// a * b, bit for bit as glm's operator* computes it.
inline glm::mat4 Multiply(const glm::mat4& a, const glm::mat4& b) {
#if defined(__SSE2__)
    const __m128 a0 = _mm_loadu_ps(&a[0][0]);
    const __m128 a1 = _mm_loadu_ps(&a[1][0]);
    const __m128 a2 = _mm_loadu_ps(&a[2][0]);
    const __m128 a3 = _mm_loadu_ps(&a[3][0]);
    glm::mat4 r;
    for (int j = 0; j < 4; ++j) {
        const glm::vec4& c = b[j];
        __m128 s = _mm_add_ps(_mm_mul_ps(a0, _mm_set1_ps(c.x)), _mm_mul_ps(a1, _mm_set1_ps(c.y)));
        s = _mm_add_ps(s, _mm_mul_ps(a2, _mm_set1_ps(c.z)));
        s = _mm_add_ps(s, _mm_mul_ps(a3, _mm_set1_ps(c.w)));
        _mm_storeu_ps(&r[j][0], s);
    }
    return r;
#else
    return a * b;
#endif
}

}  // namespace dr
