#pragma once
// A UTF-8 label. With best fit on (the default) the font shrinks, down to minFontSize, until the
// text fits its rectangle, so a longer translation is never cut off. Measuring happens only
// when the content, the font or the rectangle changed.
#include <cstdint>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "platform/ui/Graphic.hpp"

namespace dr {

class Text final : public Graphic {
  public:
    Text() { raycastTarget = false; }

    const std::string& text() const { return text_; }
    void text(std::string_view value);
    // Canvas units.
    float fontSize() const { return fontSize_; }
    void fontSize(float value);
    float minFontSize() const { return minFontSize_; }
    void minFontSize(float value);
    bool bold() const { return bold_; }
    void bold(bool value);
    bool wrap() const { return wrap_; }
    void wrap(bool value);
    TextAnchor alignment = TextAnchor::MiddleCenter;

    // Font size after best fit, canvas units.
    float fittedFontSize();

    void Draw(Painter& painter, const GraphicDrawArgs& args) override;

  private:
    void Fit(const RectF& r);
    glm::vec2 MeasureAt(float size, float wrapWidth) const;

    std::string text_;
    float fontSize_ = 40.f;
    float minFontSize_ = 10.f;
    bool bestFit_ = true;
    bool bold_ = false;
    bool wrap_ = true;

    struct FitKey {
        std::uint64_t version = 0;
        float w = -1.f, h = -1.f;
        bool operator==(const FitKey&) const = default;
    };
    std::uint64_t version_ = 1;  // bumped by every setter that changes the measure
    FitKey fitKey_;
    float fitted_ = 40.f;
    // The fit again in drawn pixels: fonts come in whole pixel sizes whose glyphs do not scale
    // exactly with the canvas, so a size that fits on the canvas may spill a pixel or two.
    struct DrawKey {
        std::uint64_t version = 0;
        float w = -1.f, h = -1.f, scale = -1.f, fitted = -1.f;
        bool operator==(const DrawKey&) const = default;
    };
    DrawKey drawKey_;
    float drawnPx_ = 40.f;
    float DrawnSize(const RectF& box, float pixelScale);
    glm::vec2 preferred_{0.f};
};

}  // namespace dr
