#pragma once
// A sprite (or a plain colour when it has none), whole or partly filled.
#include "platform/render/Sprite.hpp"
#include "platform/ui/Graphic.hpp"

namespace dr {

class Image final : public Graphic {
  public:
    enum class Type { Simple, Filled };

    SpritePtr sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Keep the sprite's proportions inside the rectangle (centred).
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    void fillAmount(float value);

    // The part of `box` the sprite covers (preserveAspect applied).
    RectF FittedBox(const RectF& box) const;
    void Draw(Painter& painter, const GraphicDrawArgs& args) override;

  private:
    float fillAmount_ = 1.f;
};

}  // namespace dr
