#pragma once
// A screen-space overlay: the root of a UI tree. It covers the whole screen; canvases are drawn
// and hit-tested in the order of their sortingOrder (higher on top, ties by enabling order).
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Behaviour.hpp"

namespace dr {

class RectTransform;

class Canvas final : public Behaviour {
  public:
    int sortingOrder = 0;

    Canvas();
    ~Canvas() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    RectTransform& rectTransform();
    // Drawable pixels per canvas unit on a screen of this size (the CanvasScaler's, or 1).
    float ScaleFor(glm::vec2 screen) const;
    float scaleFactor() const;
    // Size of the canvas in its own units.
    glm::vec2 size() const;
    // Not inside another canvas.
    bool isRootCanvas() const;

    // Enabled root canvases, bottom first.
    static void RootCanvases(std::vector<Canvas*>& out);

  private:
    std::uint64_t enableOrder_ = 0;
};

}  // namespace dr
