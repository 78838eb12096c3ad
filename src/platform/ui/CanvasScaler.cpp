/*
 * Computes a canvas's pixels per unit from the screen size, and reports a layout change whenever a
 * scaler appears or goes.
 */
#include "platform/ui/CanvasScaler.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/UIRoster.hpp"

namespace dr {

CanvasScaler::CanvasScaler() {
    UIRoster::LayoutChanged();
}

CanvasScaler::~CanvasScaler() {
    UIRoster::LayoutChanged();
}

void CanvasScaler::OnDestroy() {
    UIRoster::LayoutChanged();
}

float CanvasScaler::ScaleFor(glm::vec2 screen) const {
    if (uiScaleMode == Mode::ConstantPixelSize) return scaleFactor > 0.f ? scaleFactor : 1.f;
    if (!(referenceResolution.x > 0.f) || !(referenceResolution.y > 0.f)) return 1.f;
    const float match = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    const float logW = std::log2(std::max(screen.x, 1.f) / referenceResolution.x);
    const float logH = std::log2(std::max(screen.y, 1.f) / referenceResolution.y);
    // On a 3840x1080 screen with the default reference, logW is 1 and logH 0; match 0.5 gives
    // 2^0.5, about 1.41.
    return std::exp2(logW + (logH - logW) * match);
}

}  // namespace dr
