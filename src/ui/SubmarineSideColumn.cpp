#include "ui/SubmarineSideColumn.hpp"

#include <algorithm>

#include "platform/render/Screen.hpp"
#include "ui/SubmarineLane.hpp"

void SubmarineSideColumn::OnEnable() {
    Arrange();
}

void SubmarineSideColumn::LateUpdate() {
    // A run can show the controls before its submarine is placed; the band is taken as soon as
    // it is known, and after that only when the screen or the canvas's scale changes.
    const float scale = dr::RectTransform::Of(gameObject()).canvasScale();
    if (dr::Screen::width() != m_width || dr::Screen::height() != m_height || scale != m_scale ||
        !m_sawLane)
        Arrange();
}

void SubmarineSideColumn::Arrange() {
    m_width = dr::Screen::width();
    m_height = dr::Screen::height();
    m_scale = dr::RectTransform::Of(gameObject()).canvasScale();
    float width = 0.f;
    for (const Slot& slot : controls)
        width = std::max(width, slot.size);
    float left = margin;
    ui::Lane lane;
    m_sawLane = ui::SubmarineLane(dr::RectTransform::Of(gameObject()), lane);
    if (m_sawLane && lane.left < margin + width + bandGap)
        left = std::max(margin, lane.right + bandGap);
    const float centre = left + width * 0.5f;
    float y = margin;
    for (const Slot& slot : controls) {
        dr::RectTransform* rt = slot.control.Get();
        if (!rt) continue;
        rt->SetAnchors({0.f, 0.f}, {0.f, 0.f});
        rt->pivot({0.5f, 0.f});
        rt->anchoredPosition({centre, y});
        rt->sizeDelta({slot.size, slot.size});
        y += slot.size + gap;
    }
}
