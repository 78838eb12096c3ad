#include "platform/render/ShineEffect.hpp"

#include <algorithm>
#include <cmath>

namespace dr {

void ShineEffect::Update(float dt) {
    if (!enabled || !(dt > 0.f)) return;
    const float cycle = std::max(1e-3f, duration) + std::max(0.f, interval);
    time_ = std::fmod(time_ + dt, cycle);
}

float ShineEffect::progress() const {
    const float d = std::max(1e-3f, duration);
    return time_ < d ? time_ / d : -1.f;
}

void ShineEffect::Draw(Painter& painter, const RectF& rect) const {
    const float p = progress();
    if (!enabled || p < 0.f || rect.w <= 0.f || rect.h <= 0.f || color.a <= 0.f) return;
    const float band = std::max(1.f, width * rect.w);
    const float lean = std::tan(std::clamp(slant, -80.f, 80.f) * 0.017453292f) * rect.h;
    // The band travels from fully left of the image to fully right of it.
    const float travel = rect.w + band + std::fabs(lean);
    const float centre = rect.x - band * 0.5f - std::max(0.f, lean) + p * travel;
    painter.PushClip(rect);
    // Soft edges: strips whose alpha rises to the middle of the band and falls again.
    constexpr int kStrips = 6;
    const float strip = band / kStrips;
    for (int i = 0; i < kStrips; ++i) {
        const float mid = (static_cast<float>(i) + 0.5f) / kStrips;
        const float weight = 1.f - std::fabs(mid * 2.f - 1.f);
        const float x0 = centre - band * 0.5f + static_cast<float>(i) * strip;
        const float x1 = x0 + strip;
        const glm::vec2 quad[4] = {
            {x0 + lean, rect.y}, {x1 + lean, rect.y}, {x1, rect.y + rect.h}, {x0, rect.y + rect.h}};
        painter.FillQuad(quad, color.WithAlpha(color.a * weight));
    }
    painter.PopClip();
}

}  // namespace dr
