#pragma once
// The in-game controls on the submarine's side of the screen, stacked bottom up in one column:
// in the corner when the submarine's band leaves room for it there, else just past the band.
// Placed when shown and again when the screen changes size (not every frame, so the camera's
// shake never moves them under a finger).
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/ui/RectTransform.hpp"

class SubmarineSideColumn : public dr::Behaviour {
  public:
    struct Slot {
        dr::Ref<dr::RectTransform> control;
        float size = 0.f;  // square, canvas units
    };
    std::vector<Slot> controls;  // bottom first
    float margin = 24.f;         // from the screen's edges
    float gap = 44.f;            // between the controls (room for their count badges)
    float bandGap = 16.f;        // beside the band (its width already allows for the shield)

    void OnEnable() override;
    // After the updates, so that the canvas has taken the screen's new shape.
    void LateUpdate() override;
    void Arrange();

  private:
    int m_width = 0, m_height = 0;
    float m_scale = 0.f;
    bool m_sawLane = false;
};
