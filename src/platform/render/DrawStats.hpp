#pragma once
// What the last drawn frame asked of the renderer: draw calls and pixels written with blending
// (the benchmarks read it; the drawing code counts as it submits).
#include <algorithm>

namespace dr {

struct DrawStats {
    long drawCalls = 0;
    double blendedPixels = 0;
    // The output's size, so counted areas stop at its edges.
    int width = 0, height = 0;

    void Begin(int w, int h) { *this = {0, 0, w, h}; }
    // One call covering the box [x0, x1] x [y0, y1] in output pixels (blended or not).
    void Count(bool blended, float x0, float y0, float x1, float y1) {
        ++drawCalls;
        if (!blended) return;
        const float w = std::min(x1, static_cast<float>(width)) - std::max(x0, 0.f);
        const float h = std::min(y1, static_cast<float>(height)) - std::max(y0, 0.f);
        if (w > 0.f && h > 0.f) blendedPixels += static_cast<double>(w) * h;
    }

    // One call of triangles whose covered area is `area` pixels inside the box given.
    void CountArea(bool blended, double area, float x0, float y0, float x1, float y1) {
        ++drawCalls;
        if (!blended) return;
        const float w = std::min(x1, static_cast<float>(width)) - std::max(x0, 0.f);
        const float h = std::min(y1, static_cast<float>(height)) - std::max(y0, 0.f);
        if (w > 0.f && h > 0.f) blendedPixels += std::min(area, static_cast<double>(w) * h);
    }

    static DrawStats& Current() {
        static DrawStats stats;
        return stats;
    }
};

}  // namespace dr
