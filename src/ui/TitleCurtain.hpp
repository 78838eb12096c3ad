#pragma once
// The colour of the curtain the title opens on; the window shows it before the first frame.
#include "platform/render/Color.hpp"

namespace ui {

inline constexpr dr::Color kTitleCurtainColor{0.043f, 0.118f, 0.227f, 1.f};

}  // namespace ui
