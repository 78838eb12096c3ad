#pragma once
// Axis-aligned rectangle: x, y of the top-left corner in screen pixels (y grows down) or of the
// bottom-left in world units, depending on the space it is used in.
namespace dr {

struct RectF {
    float x = 0, y = 0, w = 0, h = 0;

    constexpr bool Contains(float px, float py) const {
        return px >= x && px <= x + w && py >= y && py <= y + h;
    }
    constexpr bool Overlaps(const RectF& o) const {
        return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
    constexpr bool operator==(const RectF&) const = default;
};

}  // namespace dr
