/*
 * Polls the submarine and the game manager every frame and writes shield energy, distance and
 * depth to the bar's widgets. Awake and Start put the shield parts into their not-full state;
 * Update then switches the "full" hint, its pulse and its shine together when the fill reaches or
 * leaves 1. Clicks are passed on to the view stack or the submarine.
 */
#include "ui/UITop.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "combat/Player.hpp"
#include "game/GameManager.hpp"
#include "ui/EntryAnimation.hpp"
#include "ui/GameAccess.hpp"
#include "ui/UIGamePause.hpp"
#include "ui/UIManager.hpp"

void UITop::ShowUI() {
    gameObject().SetActive(true);
    ui::EntryAnimation anim;
    anim.fromY = 20.f;
    anim.jumpTo = glm::vec3(0.f, -10.f, 0.f);
    ui::PlayEntryAnimation(gameObject(), anim);
}

void UITop::HideUI() {
    gameObject().SetActive(false);
}

void UITop::EnableBackButton() {
    if (dr::Button* b = backButton.Get()) b->gameObject().SetActive(true);
    if (dr::Button* b = pauseButton.Get()) b->gameObject().SetActive(false);
}

void UITop::EnablePauseButton() {
    if (dr::Button* b = backButton.Get()) b->gameObject().SetActive(false);
    if (dr::Button* b = pauseButton.Get()) b->gameObject().SetActive(true);
}

void UITop::OnBackClick() {
    UIManager::instance().Back();
}

void UITop::OnPauseClick() {
    UIManager::instance().PushView<UIGamePause>();
}

void UITop::OnShieldClick() {
    if (Player* submarine = ui::FindSubmarine()) submarine->UseShield();
}

// Maps y from -4 to 4 evenly onto -45 to 45 degrees and holds the end angles beyond that range.
// For y = 2 this gives (2 + 4) * 0.125 * 90 - 45 = 22.5.
float UITop::DepthArrowAngle(float y) {
    if (y < -4.f) return -45.f;
    return (std::min(y, 4.f) + 4.f) * 0.125f * 90.f - 45.f;
}

// Turning the arrow reads its angles back from its rotation every frame otherwise; while nothing
// else has turned it, the angles set last are still its angles.
void UITop::TurnDepthArrow(dr::Transform& arrow, float degrees) {
    const bool untouched = arrowKnown_ && arrow.localVersion() == arrowVersion_;
    if (untouched && arrowEuler_.z == degrees) return;
    glm::vec3 euler = untouched ? arrowEuler_ : arrow.localEulerAngles();
    // Only z is set; x and y keep the angles the arrow had.
    euler.z = degrees;
    arrow.localEulerAngles(euler);
    arrowEuler_ = euler;
    // Read after the write, since the write itself may change the version; an earlier value would
    // make the arrow look touched on the next call.
    arrowVersion_ = arrow.localVersion();
    arrowKnown_ = true;
}

void UITop::Awake() {
    if (dr::Button* b = ShieldBut.Get()) b->interactable(false);
    if (dr::Image* bar = shieldEnergyBar.Get()) bar->fillAmount(0.f);
    if (UIShineEffect* shine = fullCannTouchShinyEffect.Get()) shine->enabled(false);
}

void UITop::Start() {
    if (TweenAnimation* anim = fullCanTochTweenAnim.Get()) anim->DOPause();
}

void UITop::Update() {
    Player* submarine = ui::FindSubmarine();
    // Without a submarine the energy counts as 0, which empties the bar and hides the hint.
    const float energy = submarine ? submarine->shieldEnegry() : 0.f;
    float fill = energy / 100.f;
    if (dr::Image* bar = shieldEnergyBar.Get()) {
        bar->fillAmount(fill);
        // Read back, so the hint follows the value the bar really holds; with no bar the plain
        // quotient decides.
        fill = bar->fillAmount();
    }
    if (dr::Button* b = ShieldBut.Get()) b->interactable(energy == 100.f);

    if (dr::Text* label = distance.Get()) {
        const GameManager* gm = ui::FindGameManager();
        // NaN would pass through the clamp below, and converting it to int is undefined, so a
        // distance that is not finite shows as 0.
        const float d = gm && std::isfinite(gm->distance) ? gm->distance : 0.f;
        // Truncation toward zero; the clamp keeps a runaway value from overflowing the int.
        const int shown = static_cast<int>(std::clamp(d, -2.0e9f, 2.0e9f));
        char buffer[16];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, shown).ptr;
        label->text(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
    }

    if (dr::GameObject* hint = fullCanTouch.Get()) {
        // Testing activeSelf makes this act only on a change, so the pulse and shine are started
        // once per filling and not every frame.
        if (fill >= 1.f && !hint->activeSelf()) {
            hint->SetActive(true);
            if (TweenAnimation* anim = fullCanTochTweenAnim.Get()) anim->DOPlay();
            if (UIShineEffect* shine = fullCannTouchShinyEffect.Get()) shine->enabled(true);
        } else if (fill < 1.f && hint->activeSelf()) {
            hint->SetActive(false);
            if (TweenAnimation* anim = fullCanTochTweenAnim.Get()) anim->DOPause();
            if (UIShineEffect* shine = fullCannTouchShinyEffect.Get()) shine->enabled(false);
        }
    }

    // With no submarine the arrow stays at its last angle.
    if (submarine) {
        if (dr::RectTransform* arrow = waterDepthArrow.Get()) {
            TurnDepthArrow(arrow->transform(),
                           DepthArrowAngle(submarine->transform().position().y));
        }
    }
}
