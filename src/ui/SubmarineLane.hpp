#pragma once
// Where the submarine flies: a band across the whole height of the screen around its fixed x,
// wide enough for the raised shield (2.7 units, centred just ahead of the hull's pivot).
// Controls on that side of the screen keep out of it.
namespace dr {
class RectTransform;
}

namespace ui {

// Half the band's width in world units, with a little room for the tilt and the camera shake.
inline constexpr float kSubmarineLaneHalfWidth = 1.5f;
// The submarine's x plus this is the band's centre.
inline constexpr float kSubmarineLaneCentre = 0.1f;

struct Lane {
    float left = 0.f, right = 0.f;  // canvas units from the canvas's left edge
};

// The band on the canvas of `element`; false without a camera or a submarine.
bool SubmarineLane(dr::RectTransform& element, Lane& lane);

}  // namespace ui
