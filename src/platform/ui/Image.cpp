/*
 * Turns the fitting and filling settings into one painter call, or none when nothing would show.
 * Draw fits the box before cutting the fill, so the fill is a fraction of the fitted box.
 */
#include "platform/ui/Image.hpp"

#include <algorithm>
#include <cmath>

namespace dr {

void Image::fillAmount(float value) {
    // NaN would pass through clamp unchanged, so every non-finite value, infinity included,
    // becomes 0.
    fillAmount_ = std::isfinite(value) ? std::clamp(value, 0.f, 1.f) : 0.f;
}

RectF Image::FittedBox(const RectF& box) const {
    if (!preserveAspect || !sprite || sprite->rect.w <= 0.f || sprite->rect.h <= 0.f ||
        box.w <= 0.f || box.h <= 0.f) {
        return box;
    }
    const float aspect = sprite->rect.w / sprite->rect.h;
    RectF r = box;
    if (box.w / box.h > aspect) {
        r.w = box.h * aspect;
        r.x = box.x + (box.w - r.w) * 0.5f;
    } else {
        // A sprite of 200 by 100 in a box of 100 by 100 gets height 50, starting 25 down.
        r.h = box.w / aspect;
        r.y = box.y + (box.h - r.h) * 0.5f;
    }
    return r;
}

void Image::Draw(Painter& painter, const GraphicDrawArgs& args) {
    const Color c = DrawColor(args.alpha);
    if (c.a <= 0.f) return;
    const RectF box = FittedBox(args.box);
    const bool filled = type == Type::Filled && fillAmount_ < 1.f;
    if (filled && fillAmount_ <= 0.f) return;
    if (sprite) {
        if (filled) {
            painter.DrawSpriteFilled(*sprite, box, c, fillMethod, fillAmount_);
        } else {
            painter.DrawSprite(*sprite, box, c, args.rotation);
        }
        return;
    }
    // No sprite: a plain rectangle, cut like a fill from the left or the bottom.
    RectF r = box;
    if (filled && fillMethod == FillMethod::Horizontal) r.w *= fillAmount_;
    if (filled && fillMethod == FillMethod::Vertical) {
        // y points down, so the top edge drops: at 0.25, a height of 100 starts 75 lower.
        r.y += r.h * (1.f - fillAmount_);
        r.h *= fillAmount_;
    }
    painter.FillRect(r, c);
}

}  // namespace dr
