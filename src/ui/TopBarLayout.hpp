#pragma once
// Keeps the top bar clear of the submarine's band: the corner button moves past the band when
// the band leaves no room in the corner, and the plate (with the shield button and its hint
// beside it) slides right and, on a narrow screen, narrows. Without a submarine the bar keeps
// its centred layout, as it does in the shop. Placed when shown and again when the screen changes
// shape.
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/ui/RectTransform.hpp"

class TopBarLayout : public dr::Behaviour {
  public:
    std::vector<dr::Ref<dr::RectTransform>> cornerButtons;  // pause and back share one place
    dr::Ref<dr::RectTransform> plate;
    dr::Ref<dr::RectTransform> shieldButton;
    dr::Ref<dr::RectTransform> hint;  // rides on the shield button
    // The band only counts while this is shown (the pause button: in the shop, whose backdrop
    // hides the submarine, the bar stays centred).
    dr::Ref<dr::GameObject> inRun;

    float margin = 48.f;  // the corner button from the screen's edge
    float cornerSize = 130.f;
    float plateWidth = 1000.f;  // when there is room
    float minPlateWidth = 700.f;
    float shieldSize = 140.f;
    float shieldGap = 20.f;  // plate to shield button
    float bandGap = 16.f;

    void OnEnable() override;
    void LateUpdate() override;
    void Arrange();

  private:
    bool InRun() const;

    int m_width = 0, m_height = 0;
    float m_scale = 0.f;
    bool m_sawLane = false;
    bool m_inRun = false;
};
