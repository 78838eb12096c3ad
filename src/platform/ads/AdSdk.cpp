/*
 * Paints the advert and the consent dialog, and offers the calls that query, answer or close them.
 * State lives in AdRuntime; the functions here check it, then act on it or draw from it. Layout is
 * worked out afresh from the screen size on each call, and the same rectangle functions serve
 * drawing and AdRuntime's hit tests, so a button is pressed exactly where it is painted.
 * Coordinates are pixels with y growing downwards.
 */
#include "platform/ads/AdSdk.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ads/AdRuntime.hpp"
#include "platform/ads/AdxSdk.hpp"
#include "platform/render/Screen.hpp"
#include "platform/ui/UI.hpp"

namespace dr {

namespace {

// `unit` is the shorter side; text and bubbles are sized by it so they keep their proportions in
// portrait and landscape.
struct Layout {
    float w, h, unit;
};

Layout ScreenLayout() {
    // At least one pixel, since a zero height would make the bubbles' fmod return NaN.
    const float w = static_cast<float>(std::max(Screen::width(), 1));
    const float h = static_cast<float>(std::max(Screen::height(), 1));
    return {w, h, std::min(w, h)};
}

// Centred, with its width capped by the shorter side. At 1920x1080 the limits are 1536 and 1512,
// giving a panel of 1512x648 at (204, 216); at 1080x1920 the 80% limit wins with 864.
RectF Panel(const Layout& l) {
    const float pw = std::min(l.w * 0.8f, l.unit * 1.4f);
    const float ph = l.h * 0.6f;
    return {(l.w - pw) * 0.5f, (l.h - ph) * 0.5f, pw, ph};
}

// Decline sits left of the panel's middle and accept right of it, half a gap away each. In the
// 1512x648 panel both are about 544 wide at y = 702, with decline at x = 370 and accept at x =
// 1005.
RectF PanelButton(bool accept) {
    const RectF p = Panel(ScreenLayout());
    const float bw = p.w * 0.36f, bh = p.h * 0.17f, gap = p.w * 0.06f;
    const float y = p.y + p.h - bh - p.h * 0.08f;
    const float x = accept ? p.x + p.w * 0.5f + gap * 0.5f : p.x + p.w * 0.5f - gap * 0.5f - bw;
    return {x, y, bw, bh};
}

constexpr Color kSea{0.02f, 0.14f, 0.28f, 1.f};
constexpr Color kDeep{0.01f, 0.07f, 0.16f, 1.f};
constexpr Color kFoam{0.80f, 0.93f, 1.f, 1.f};
constexpr Color kGold{1.f, 0.80f, 0.18f, 1.f};
constexpr Color kInk{0.08f, 0.10f, 0.14f, 1.f};

// The same ring as the focus of the game's own controls.
void DrawFocusRing(Painter& painter, const RectF& r) {
    // An empty rectangle stands for no focused button.
    if (r.w <= 0.f || r.h <= 0.f) return;
    const float t = std::max(2.f, std::min(r.w, r.h) * 0.05f);
    const Color c = UI::kFocusColor;
    // The ring lies outside the button. The top and bottom bars cover the corners and the side
    // bars stop short of them, so no part is painted twice.
    painter.FillRect({r.x - t, r.y - t, r.w + 2 * t, t}, c);
    painter.FillRect({r.x - t, r.y + r.h, r.w + 2 * t, t}, c);
    painter.FillRect({r.x - t, r.y, t, r.h}, c);
    painter.FillRect({r.x + r.w, r.y, t, r.h}, c);
}

void DrawAdvert(Painter& painter, const AdRuntime& rt) {
    const Layout l = ScreenLayout();
    painter.FillRect({0, 0, l.w, l.h}, kSea);
    painter.FillRect({0, l.h * 0.72f, l.w, l.h * 0.28f}, kDeep);
    // Rising bubbles, placed by the clock so the picture moves without any state.
    const float t = rt.secondsShown();
    for (int i = 0; i < 12; ++i) {
        // Four sizes repeat, from 1.2% to 3% of the shorter side.
        const float size = l.unit * (0.012f + 0.006f * static_cast<float>(i % 4));
        const float x = l.w * (0.06f + 0.08f * static_cast<float>(i));
        // Each bubble climbs 12% of the height per second and starts 17% above the one before;
        // fmod brings it back to the bottom after a full height. Bubble 6 starts at 102%, so it
        // appears at 2%.
        const float rise = std::fmod(t * l.h * 0.12f + static_cast<float>(i) * l.h * 0.17f, l.h);
        painter.FillRect({x, l.h - rise, size, size}, kFoam.WithAlpha(0.35f));
    }
    const AdSdkSettings& s = rt.settings;
    TextStyle title{l.unit * 0.16f, true, TextAnchor::MiddleCenter, false};
    painter.DrawText(s.houseTitle, title, {0, l.h * 0.18f, l.w, l.h * 0.25f}, kFoam);
    TextStyle body{l.unit * 0.05f, false, TextAnchor::MiddleCenter, true};
    painter.DrawText(s.houseText, body, {l.w * 0.1f, l.h * 0.45f, l.w * 0.8f, l.h * 0.15f},
                     Color::White());

    // The "Ad" badge that marks it as an advert.
    const float badge = l.unit * 0.06f;
    painter.FillRect({badge * 0.4f, badge * 0.4f, badge * 1.4f, badge}, kGold);
    painter.DrawText(s.adBadge, {badge * 0.6f, true},
                     {badge * 0.4f, badge * 0.4f, badge * 1.4f, badge}, kInk);

    if (rt.advertKind() == AdKind::Rewarded) {
        // With no reward time the bar is full from the start, which also avoids dividing by zero.
        const float done = s.rewardSeconds > 0 ? std::clamp(t / s.rewardSeconds, 0.f, 1.f) : 1.f;
        const RectF bar{l.w * 0.15f, l.h * 0.82f, l.w * 0.7f, l.unit * 0.03f};
        painter.FillRect(bar, Color::White().WithAlpha(0.25f));
        painter.FillRect({bar.x, bar.y, bar.w * done, bar.h}, kGold);
        painter.DrawText(done >= 1.f ? s.rewardEarnedText : s.houseRewardText, body,
                         {0, bar.y + bar.h * 1.5f, l.w, l.h * 0.08f}, kFoam);
    }

    const RectF close = AdSdk::CloseButtonRect();
    painter.FillRect(close, Color::Black().WithAlpha(rt.closeAvailable() ? 0.6f : 0.25f));
    TextStyle mark{close.h * 0.6f, true, TextAnchor::MiddleCenter, false};
    if (rt.closeAvailable()) {
        painter.DrawText("X", mark, close, Color::White());
        DrawFocusRing(painter, close);
    } else {
        // Seconds until the close button appears.
        const int left =
            static_cast<int>(std::ceil(std::max(s.closeDelaySeconds - t, 0.f) - 1e-4f));
        // With 2.7 seconds left this shows 3. The small subtraction stops a rounding error just
        // above 3 from showing 4, and the minimum of 1 keeps 0 from appearing while the button is
        // still locked.
        painter.DrawText(std::to_string(std::max(left, 1)), mark, close,
                         Color::White().WithAlpha(0.6f));
    }
}

void DrawConsent(Painter& painter, const AdSdkSettings& s) {
    const Layout l = ScreenLayout();
    painter.FillRect({0, 0, l.w, l.h}, Color::Black().WithAlpha(0.65f));
    const RectF p = Panel(l);
    painter.FillRect(p, {0.95f, 0.97f, 1.f, 1.f});
    TextStyle title{l.unit * 0.06f, true, TextAnchor::MiddleCenter, false};
    painter.DrawText(s.consentTitle, title, {p.x, p.y + p.h * 0.05f, p.w, p.h * 0.15f}, kInk);
    TextStyle body{l.unit * 0.035f, false, TextAnchor::UpperCenter, true};
    // The text box ends at 68% of the panel's height and the buttons from PanelButton begin at
    // 75%; enlarging either has to respect the other.
    painter.DrawText(s.consentText, body,
                     {p.x + p.w * 0.07f, p.y + p.h * 0.26f, p.w * 0.86f, p.h * 0.42f}, kInk);
    const RectF decline = PanelButton(false), accept = PanelButton(true);
    TextStyle label{decline.h * 0.45f, true, TextAnchor::MiddleCenter, false};
    painter.FillRect(decline, {0.78f, 0.81f, 0.86f, 1.f});
    painter.DrawText(s.declineLabel, label, decline, kInk);
    painter.FillRect(accept, {0.10f, 0.45f, 0.85f, 1.f});
    painter.DrawText(s.acceptLabel, label, accept, Color::White());
    DrawFocusRing(painter, AdSdk::FocusedButtonRect());
}

}  // namespace

// Replaces all settings at once. An advert already on screen follows the new times, while pending
// loads keep the due time they were given.
void AdSdk::Configure(const AdSdkSettings& settings) {
    AdRuntime::Get().settings = settings;
}
const AdSdkSettings& AdSdk::Settings() {
    return AdRuntime::Get().settings;
}

// Asks IfMade so that polling this does not create the runtime. The state from the frame's start
// is included so that the press which closes an overlay does not also reach the game. Automatic
// interaction never blocks.
bool AdSdk::PlayerInputBlocked() {
    const AdRuntime* rt = AdRuntime::IfMade();
    return rt && rt->settings.interaction == AdInteraction::Interactive &&
           (rt->blockedAtFrameStart || BlocksInput());
}

bool AdSdk::ConsentDialogShown() {
    return AdRuntime::Get().dialogShown;
}
bool AdSdk::AdvertShown() {
    return AdRuntime::Get().advertShown();
}
AdKind AdSdk::AdvertKind() {
    return AdRuntime::Get().advertKind();
}
bool AdSdk::CloseAvailable() {
    return AdRuntime::Get().closeAvailable();
}

// Refuses until the close delay has passed: with a delay of 5, a call at 3 seconds returns false
// and the advert stays.
bool AdSdk::CloseAdvert() {
    AdRuntime& rt = AdRuntime::Get();
    if (!rt.closeAvailable()) return false;
    rt.EndShow(true);
    return true;
}

bool AdSdk::ConsentAccept() {
    AdRuntime& rt = AdRuntime::Get();
    // The first answer takes the dialog down, so a second one in the same frame returns false and
    // cannot overwrite the stored choice.
    if (!rt.dialogShown) return false;
    rt.AnswerConsent(AdxConsent::Personalized);
    return true;
}

bool AdSdk::ConsentDecline() {
    AdRuntime& rt = AdRuntime::Get();
    if (!rt.dialogShown) return false;
    rt.AnswerConsent(AdxConsent::NonPersonalized);
    return true;
}

RectF AdSdk::CloseButtonRect() {
    if (!AdvertShown()) return {};
    const Layout l = ScreenLayout();
    // 9% of the shorter side but at least 32 pixels: 97.2 at 1080, and 32 at 320 where 9% would be
    // 28.8.
    const float size = std::max(l.unit * 0.09f, 32.f);
    // Leaves a margin of 0.4 of the size at the top and at the right. The rectangle exists from
    // the advert's first moment, as the countdown is drawn in it.
    return {l.w - size * 1.4f, size * 0.4f, size, size};
}
// Empty while the close button is still locked or nothing is up, which leaves the ring undrawn.
RectF AdSdk::FocusedButtonRect() {
    const AdRuntime& rt = AdRuntime::Get();
    if (rt.dialogShown) return PanelButton(rt.acceptFocused);
    return rt.closeAvailable() ? CloseButtonRect() : RectF{};
}

RectF AdSdk::AcceptButtonRect() {
    return ConsentDialogShown() ? PanelButton(true) : RectF{};
}
RectF AdSdk::DeclineButtonRect() {
    return ConsentDialogShown() ? PanelButton(false) : RectF{};
}

// The advert takes precedence over the dialog; with neither up nothing is painted.
void AdSdk::Draw(Painter& painter) {
    const AdRuntime& rt = AdRuntime::Get();
    if (rt.advertShown()) {
        DrawAdvert(painter, rt);
    } else if (rt.dialogShown) {
        DrawConsent(painter, rt.settings);
    }
}

// Refers to the live counters, so copy the record to compare before and after.
const AdRecord& AdSdk::Recorded() {
    return AdRuntime::Get().record;
}
// Clears the counters only. An advert on screen stays up, and its close is then counted without a
// matching show.
void AdSdk::ClearRecorded() {
    AdRuntime::Get().record = AdRecord{};
}

}  // namespace dr
