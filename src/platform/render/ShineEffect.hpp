#pragma once
// A highlight band that sweeps across an image now and then (the HUD's "ready" hint): a slanted,
// soft-edged band moving left to right over the image's rectangle, then a pause. It keeps its own
// clock so that the owner decides which time drives it (the HUD uses real time).
#include "platform/render/Color.hpp"
#include "platform/render/Painter.hpp"
#include "platform/render/RectF.hpp"

namespace dr {

class ShineEffect {
  public:
    bool enabled = true;
    Color color{1.f, 1.f, 1.f, 0.45f};
    // Band width as a part of the image width.
    float width = 0.25f;
    // Slant of the band in degrees from the vertical.
    float slant = 20.f;
    // Seconds for one sweep, then seconds of rest.
    float duration = 0.8f;
    float interval = 1.2f;

    void Update(float dt);
    // Starts the next sweep from the left edge now.
    void Restart() { time_ = 0.f; }
    // Where the band's centre is, from 0 (left of the image) to 1 (right of it); negative while
    // resting.
    float progress() const;
    // Paints the band over `rect`, clipped to it.
    void Draw(Painter& painter, const RectF& rect) const;

  private:
    float time_ = 0.f;
};

}  // namespace dr
