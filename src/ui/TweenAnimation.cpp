/*
 * Creates an endless scale tween on the first play and resumes that same tween after a pause;
 * disabling the component kills it and puts the scale back to 1.
 */
#include "ui/TweenAnimation.hpp"

#include "platform/tween/Tweens.hpp"

void TweenAnimation::DOPlay() {
    if (m_tween.IsActive()) {
        m_tween.Play();
        return;
    }
    // The pulse swings between this starting scale and pulseScale.
    transform().localScale(glm::vec3(1.f));
    m_tween = dr::DOScale(transform(), pulseScale, duration)
                  .SetEase(dr::Ease::InOutSine)
                  .SetLoops(-1, dr::LoopType::Yoyo)
                  .SetUpdate(true);
}

void TweenAnimation::DOPause() {
    m_tween.Pause();
}

bool TweenAnimation::isPlaying() const {
    return m_tween.IsPlaying();
}

void TweenAnimation::OnDisable() {
    m_tween.Kill();
    transform().localScale(glm::vec3(1.f));
}
