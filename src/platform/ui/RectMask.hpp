#pragma once
// Clips the children of its element to the element's rectangle, for drawing and for
// pointer hits (scroll view viewports).
#include "platform/core/Behaviour.hpp"

namespace dr {

class RectMask final : public Behaviour {};

}  // namespace dr
