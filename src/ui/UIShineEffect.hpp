#pragma once
// The UI face of the shine band: sweeps over its element's rectangle on real time, so it goes on
// while the game is paused. Switched with `enabled`.
#include "platform/render/ShineEffect.hpp"
#include "platform/ui/Graphic.hpp"

class UIShineEffect : public dr::Graphic {
  public:
    dr::ShineEffect shine;

    UIShineEffect() { raycastTarget = false; }
    void OnEnable() override;
    void Update() override;
    void Draw(dr::Painter& painter, const dr::GraphicDrawArgs& args) override;
};
