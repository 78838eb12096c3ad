#pragma once
// How a canvas scales with the screen: designed at a reference resolution and scaled by the
// width, the height or a blend of both (blended in log space, so halving one side and doubling
// the other at match 0.5 keeps the scale at 1).
#include <glm/vec2.hpp>

#include "platform/core/Component.hpp"

namespace dr {

class CanvasScaler final : public Component {
  public:
    enum class Mode { ScaleWithScreenSize, ConstantPixelSize };

    Mode uiScaleMode = Mode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1920.f, 1080.f};
    // 0 = follow the width, 1 = follow the height.
    float matchWidthOrHeight = 0.f;
    // Drawable pixels per canvas unit in ConstantPixelSize mode.
    float scaleFactor = 1.f;

    // Drawable pixels per canvas unit on a screen of this size.
    float ScaleFor(glm::vec2 screen) const;

    CanvasScaler();
    ~CanvasScaler() override;
    void OnDestroy() override;
};

}  // namespace dr
