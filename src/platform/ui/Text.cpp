#include "platform/ui/Text.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.hpp"
#include "platform/ui/TextMeasure.hpp"

namespace dr {
namespace {

// Rounding slack: a text that fits to within this much of a canvas unit fits.
constexpr float kSlack = 0.5f;

// Rejects zero, negative, infinite and NaN sizes. The setters pass the current value as the
// fallback, so a bad size leaves the label unchanged and its caches valid.
float SaneSize(float v, float fallback) {
    return std::isfinite(v) && v > 0.f ? v : fallback;
}

}  // namespace

void Text::text(std::string_view value) {
    if (text_ == value) return;
    text_.assign(value);
    ++version_;
}

void Text::fontSize(float value) {
    value = SaneSize(value, fontSize_);
    if (value == fontSize_) return;
    fontSize_ = value;
    ++version_;
}

void Text::minFontSize(float value) {
    value = SaneSize(value, minFontSize_);
    if (value == minFontSize_) return;
    minFontSize_ = value;
    ++version_;
}

void Text::bold(bool value) {
    if (value == bold_) return;
    bold_ = value;
    ++version_;
}

void Text::wrap(bool value) {
    if (value == wrap_) return;
    wrap_ = value;
    ++version_;
}

glm::vec2 Text::MeasureAt(float size, float wrapWidth) const {
    TextStyle style;
    style.sizePx = size;
    style.bold = bold_;
    style.anchor = alignment;
    style.wrap = wrap_;
    return TextMeasure::Measure(text_, style, wrap_ ? wrapWidth : 0.f);
}

void Text::Fit(const RectF& r) {
    const FitKey key{version_, r.w, r.h};
    // The key starts at version 0 while version_ starts at 1, so the first call gets past this
    // test.
    if (key == fitKey_) return;
    fitKey_ = key;
    preferred_ = text_.empty() ? glm::vec2(0.f) : MeasureAt(fontSize_, r.w);
    fitted_ = fontSize_;
    if (!bestFit_ || text_.empty()) return;
    auto fits = [&](glm::vec2 m) { return m.x <= r.w + kSlack && m.y <= r.h + kSlack; };
    if (fits(preferred_)) return;
    // Largest whole size that fits; the minimum when even that does not.
    int lo = static_cast<int>(std::ceil(std::min(minFontSize_, fontSize_)));
    int hi = static_cast<int>(std::floor(fontSize_));
    if (hi <= lo) {
        fitted_ = std::min(minFontSize_, fontSize_);
        return;
    }
    // Starts at the minimum, which is therefore the answer when no size fits. With fontSize 40 and
    // a minimum of 10 the search covers 10 to 39 and tries 24 first; if that fits, the next try is
    // 32.
    int best = lo;
    --hi;  // fontSize itself does not fit
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        if (fits(MeasureAt(static_cast<float>(mid), r.w))) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    fitted_ = static_cast<float>(best);
}

float Text::fittedFontSize() {
    Fit(rectTransform().rect());
    return fitted_;
}

void Text::Draw(Painter& painter, const GraphicDrawArgs& args) {
    if (text_.empty()) return;
    const Color c = DrawColor(args.alpha);
    if (c.a <= 0.f) return;
    // The walker that draws has just brought the layout up to date.
    Fit(rectTransform().cachedRect());
    TextStyle style;
    style.sizePx = bestFit_ ? DrawnSize(args.box, args.pixelScale) : fitted_ * args.pixelScale;
    style.bold = bold_;
    style.anchor = alignment;
    style.wrap = wrap_;
    painter.DrawText(text_, style, args.box, c);
}

float Text::DrawnSize(const RectF& box, float pixelScale) {
    const DrawKey key{version_, box.w, box.h, pixelScale, fitted_};
    if (key == drawKey_) return drawnPx_;
    drawKey_ = key;
    // The whole pixel size the font would be opened at, smaller while it spills the box, but
    // never below the smallest size allowed.
    const float wanted = fitted_ * pixelScale;
    // With a fitted size of 24, a minimum of 10 and a scale of 1.5, the search starts at 36 pixels
    // and goes down one pixel at a time, stopping at 15 at the latest. Stepping down is cheap here
    // because Fit has already brought the size close.
    int size = std::clamp(static_cast<int>(std::lround(wanted)), 1, 512);
    const int smallest =
        std::max(1, static_cast<int>(std::floor(std::min(minFontSize_, fitted_) * pixelScale)));
    constexpr float kPixelSlack = 0.5f;
    while (size > smallest) {
        const glm::vec2 m = MeasureAt(static_cast<float>(size), box.w);
        if (m.x <= box.w + kPixelSlack && m.y <= box.h + kPixelSlack) break;
        --size;
    }
    drawnPx_ = static_cast<float>(size);
    return drawnPx_;
}

}  // namespace dr
