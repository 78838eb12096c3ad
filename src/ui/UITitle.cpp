/*
 * Plays the title intro as one timed routine on game time and reports its end through onComplete.
 * PlayIntro activates the object, Start sets the opening look and launches CoStart, and the intro
 * finishes in Complete, either when the routine runs out after 9 s or earlier on a key or tap.
 */
#include "ui/UITitle.hpp"

#include "combat/Player.hpp"
#include "game/GameManager.hpp"
#include "platform/ads/AdSdk.hpp"
#include "platform/input/Input.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/UIScreen.hpp"
#include "ui/GameAccess.hpp"

void UITitle::Start() {
    // Opening look: an opaque curtain, with the logo and the start button still invisible.
    if (dr::CanvasGroup* fade = fadeCanvasGroup.Get()) {
        fade->gameObject().SetActive(true);
        fade->alpha(1.f);
    }
    if (dr::CanvasGroup* title = titleCanvasGroup.Get()) title->alpha(0.f);
    if (dr::CanvasGroup* start = startBtnCanvasGroup.Get()) start->alpha(0.f);
    if (UILocalText* label = startLabel.Get()) {
        label->id(dr::UIScreen::HasTouchScreen() ? kTapToStartId : kPressAnyKeyId);
        label->ChangeText();
    }
    StartCoroutine(CoStart());
}

void UITitle::Update() {
    // The keys that answer the privacy dialog are not also a skip.
    if (dr::Input::anyKeyDown() && !dr::AdSdk::PlayerInputBlocked()) OnFastClick();
}

void UITitle::OnFastClick() {
    // A key and a tap can arrive in the same frame; only the first may complete the intro.
    if (m_completed) return;
    if (dr::CanvasGroup* group = canvasGroup.Get()) {
        // A fade still running would overwrite the alpha set next.
        dr::Tweens::Kill(*group);
        group->alpha(0.f);
    }
    Complete();
}

dr::Routine UITitle::CoStart() {
    if (dr::Button* button = startBtn.Get()) button->interactable(false);
    co_await dr::WaitForSeconds{2.f};

    GameManager* gm = ui::FindGameManager();
    Player* submarine = gm ? gm->Player() : nullptr;
    if (submarine && gm->submarineTitlePosition) {
        dr::Transform& t = submarine->transform();
        // The submarine slides in from 10 units left of where it stands now.
        const glm::vec3 from = t.position() - glm::vec3(10.f, 0.f, 0.f);
        dr::DOMove(t, gm->submarineTitlePosition->position(), 2.5f).From(from);
    }
    if (dr::CanvasGroup* fade = fadeCanvasGroup.Get()) {
        dr::DOFade(*fade, 0.f, 2.f).SetEase(dr::Ease::Linear);
    }
    co_await dr::WaitForSeconds{1.f};

    if (dr::CanvasGroup* title = titleCanvasGroup.Get()) {
        dr::DOFade(*title, 1.f, 1.f).From(0.f).SetDelay(0.5f).SetEase(dr::Ease::Linear);
    }
    if (dr::CanvasGroup* start = startBtnCanvasGroup.Get()) {
        // The button fades in from 4.5 s to 5.5 s after the start and accepts presses only then.
        // The callback holds a reference, so it does nothing if the button is gone.
        dr::Ref<dr::Button> button = startBtn;
        dr::DOFade(*start, 1.f, 1.f)
            .From(0.f)
            .SetDelay(1.5f)
            .SetEase(dr::Ease::Linear)
            .OnComplete([button] {
                if (button) button->interactable(true);
            });
    }
    co_await dr::WaitForSeconds{1.f};

    // The curtain's 2 s fade began 2 s ago, so it is transparent by now and can be switched off.
    if (dr::CanvasGroup* fade = fadeCanvasGroup.Get()) fade->gameObject().SetActive(false);
    co_await dr::WaitForSeconds{3.f};

    if (dr::CanvasGroup* group = canvasGroup.Get()) {
        dr::DOFade(*group, 0.f, 2.f).SetEase(dr::Ease::Linear);
    }
    co_await dr::WaitForSeconds{2.f};

    Complete();
    co_await dr::NextFrame{};
}

void UITitle::Complete() {
    m_completed = true;
    // Deactivating ends the intro routine, so the controller hears of the end only once.
    gameObject().SetActive(false);
    if (onComplete) onComplete();
}

void UITitle::PlayIntro(std::function<void()> done) {
    // Stored before the activation, because activating starts the intro that will call it.
    onComplete = std::move(done);
    gameObject().SetActive(true);
}
