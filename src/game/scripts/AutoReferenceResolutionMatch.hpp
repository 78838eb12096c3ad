#pragma once
// Chooses how the canvas on the same object scales: nearly by height on screens of 0.6 height
// per width or more, by height alone on wider ones. A desktop window can change its shape, so
// the choice is made again whenever the screen's size changes.
#include "platform/core/Engine.hpp"

class AutoReferenceResolutionMatch : public dr::Behaviour {
  public:
    void Awake() override;
    void Update() override;
    // Applies MatchFor(current screen) to the CanvasScaler of this object.
    void setMatch();

    // 0.9 when height / width is 0.6 or more, else 1.
    static float MatchFor(int screenWidth, int screenHeight);

  private:
    int m_width = 0;
    int m_height = 0;
};
