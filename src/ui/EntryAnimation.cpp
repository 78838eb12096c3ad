#include "ui/EntryAnimation.hpp"

#include "platform/core/Engine.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/CanvasGroup.hpp"

namespace ui {

void PlayEntryAnimation(dr::GameObject& go, const EntryAnimation& anim) {
    dr::Transform& t = go.transform();
    dr::CanvasGroup* group = go.GetComponent<dr::CanvasGroup>();
    if (!group) group = go.AddComponent<dr::CanvasGroup>();
    // A view shown again while its last entry still runs starts over instead of fighting it.
    dr::Tweens::Kill(t);
    dr::Tweens::Kill(*group);
    dr::DOMoveY(t, 0.f, anim.slideSeconds)
        .From(anim.fromY)
        .SetEase(dr::Ease::Linear)
        .SetUpdate(true);
    dr::DOLocalJump(t, anim.jumpTo, anim.jumpHeight, 1, anim.jumpSeconds)
        .SetDelay(anim.slideSeconds)
        .SetUpdate(true);
    dr::DOFade(*group, 1.f, anim.fadeSeconds).From(0.f).SetEase(dr::Ease::Linear).SetUpdate(true);
}

}  // namespace ui
