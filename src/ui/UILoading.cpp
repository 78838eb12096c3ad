#include "ui/UILoading.hpp"

#include "platform/tween/Tweens.hpp"

void UILoading::Show() {
    gameObject().SetActive(true);
    dr::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    // A fade still running from a previous Show or Hide would fight this one.
    dr::Tweens::Kill(*group);
    dr::DOFade(*group, 1.f, kFadeSeconds).From(0.f).SetEase(dr::Ease::Linear);
}

void UILoading::Hide() {
    // An overlay that is not shown has nothing to fade out.
    if (!gameObject().activeInHierarchy()) return;
    StartCoroutine(CoHide());
}

dr::Routine UILoading::CoHide() {
    if (dr::CanvasGroup* group = canvasGroup.Get()) {
        dr::Tweens::Kill(*group);
        dr::Ref<dr::GameObject> self(&gameObject());
        dr::DOFade(*group, 0.f, kFadeSeconds).SetEase(dr::Ease::Linear).OnComplete([self] {
            if (self) self->SetActive(false);
        });
    } else {
        gameObject().SetActive(false);
    }
    co_await dr::NextFrame{};
}
