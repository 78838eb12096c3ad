/*
 * Spreads the corner buttons, the plate, the shield button and its hint along the top bar so that
 * they make way for the submarine's band during a run. Arrange works from left to right, each
 * part's place following from the one before, and records the screen size, scale and run state it
 * used. LateUpdate compares these with the current values and arranges again on a change, or in a
 * run while the band is still unknown.
 */
#include "ui/TopBarLayout.hpp"

#include <algorithm>

#include "platform/render/Screen.hpp"
#include "ui/SubmarineLane.hpp"

void TopBarLayout::OnEnable() {
    Arrange();
}

bool TopBarLayout::InRun() const {
    const dr::GameObject* go = inRun.Get();
    // With no object to ask, the bar counts as in a run.
    return !go || go->activeSelf();
}

void TopBarLayout::LateUpdate() {
    const float scale = dr::RectTransform::Of(gameObject()).canvasScale();
    const bool inRunNow = InRun();
    if (dr::Screen::width() != m_width || dr::Screen::height() != m_height || scale != m_scale ||
        inRunNow != m_inRun || (inRunNow && !m_sawLane))
        Arrange();
}

void TopBarLayout::Arrange() {
    dr::RectTransform& bar = dr::RectTransform::Of(gameObject());
    m_width = dr::Screen::width();
    m_height = dr::Screen::height();
    m_scale = bar.canvasScale();
    m_inRun = InRun();
    const float width = bar.size().x;

    ui::Lane lane;
    // Outside a run the band is not even queried, and the layout stays centred.
    m_sawLane = m_inRun && ui::SubmarineLane(bar, lane);
    float corner = margin;
    float clear = 0.f;  // everything from here on is right of the band
    if (m_sawLane) {
        clear = lane.right + bandGap;
        if (lane.left < margin + cornerSize + bandGap) corner = clear;
    }
    for (const auto& ref : cornerButtons) {
        if (dr::RectTransform* rt = ref.Get())
            rt->anchoredPosition({corner, rt->anchoredPosition().y});
    }
    // A corner button moved past the band takes up room there, so the plate has to start after it.
    if (corner > margin) clear = corner + cornerSize + bandGap;

    // Centred as drawn, then pushed right of the band and kept on screen with the shield button.
    float left = (width - plateWidth) * 0.5f;
    float plateW = plateWidth;
    if (m_sawLane && left < clear) {
        left = clear;
        const float room = width - margin * 0.5f - shieldSize - shieldGap - left;
        // The plate gives up width to leave room for the shield button, but never goes below its
        // minimum.
        plateW = std::clamp(room, minPlateWidth, plateWidth);
    }
    if (dr::RectTransform* rt = plate.Get()) {
        rt->SetAnchors({0.f, 1.f}, {0.f, 1.f});
        rt->pivot({0.f, 1.f});
        rt->anchoredPosition({left, rt->anchoredPosition().y});
        rt->sizeDelta({plateW, rt->sizeDelta().y});
    }
    // The shield button's centre, from the bar's centre.
    const float shieldX = left + plateW + shieldGap + shieldSize * 0.5f - width * 0.5f;
    for (dr::RectTransform* rt : {shieldButton.Get(), hint.Get()}) {
        if (rt) rt->anchoredPosition({shieldX, rt->anchoredPosition().y});
    }
}
