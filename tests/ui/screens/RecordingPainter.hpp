#pragma once
// A painter that draws nothing and keeps every text it is asked to draw, with the clip in force,
// so a test sees exactly what the renderer would put on screen.
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Painter.hpp"
#include "platform/ui/UIWalker.hpp"

namespace screen_test {

class RecordingPainter final : public dr::Painter {
  public:
    struct DrawnText {
        std::string text;
        dr::TextStyle style;
        dr::RectF box;
        bool clipped = false;
        dr::RectF clip;
    };
    std::vector<DrawnText> texts;
    std::vector<dr::RectF> sprites;

    void DrawSprite(const dr::Sprite&, const dr::RectF& dst, dr::Color, float) override {
        sprites.push_back(dst);
    }
    void DrawSpriteFilled(const dr::Sprite&, const dr::RectF& dst, dr::Color, dr::FillMethod,
                          float) override {
        sprites.push_back(dst);
    }
    void FillRect(const dr::RectF&, dr::Color) override {}
    void DrawText(std::string_view utf8, const dr::TextStyle& style, const dr::RectF& box,
                  dr::Color color) override {
        if (utf8.empty() || color.a <= 0.f) return;
        DrawnText t{std::string(utf8), style, box, !clips_.empty(), {}};
        if (t.clipped) t.clip = clips_.back();
        texts.push_back(std::move(t));
    }
    void PushClip(const dr::RectF& clip) override {
        clips_.push_back(clips_.empty() ? clip : dr::Intersect(clips_.back(), clip));
    }
    void PopClip() override {
        if (!clips_.empty()) clips_.pop_back();
    }

  private:
    std::vector<dr::RectF> clips_;
};

}  // namespace screen_test
