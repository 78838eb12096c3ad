#pragma once
// A looping pulse of an element's scale that can be played and paused (the "full" hint's bob).
// Runs on real time, like the rest of the top bar's animation.
#include <glm/vec3.hpp>

#include "platform/core/Engine.hpp"
#include "platform/tween/Tween.hpp"

class TweenAnimation : public dr::Behaviour {
  public:
    glm::vec3 pulseScale{1.12f, 1.12f, 1.f};
    float duration = 0.45f;

    void DOPlay();
    void DOPause();
    bool isPlaying() const;

    void OnDisable() override;

  private:
    dr::Tween m_tween;
};
