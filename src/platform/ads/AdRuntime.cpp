/*
 * Runs the advert flow on unscaled time, so a paused game does not hold it up. BeginFrame turns
 * presses into AdSdk calls while an overlay is up; EndOfFrame then finishes due loads, advances
 * the advert, answers an automatic dialog and delivers queued events, in that order. StartLoad and
 * StartShow only record what was asked. The AdUnit learns the outcome later through LoadFinished,
 * RewardEarned and Closed, after its flags have been updated.
 */
#include "platform/ads/AdRuntime.hpp"

#include <string>

#include "platform/ads/AdxSdk.hpp"
#include "platform/audio/AudioListener.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/KeyNames.hpp"
#include "platform/render/Screen.hpp"
#include "platform/services/Log.hpp"
#include "platform/services/Prefs.hpp"
#include "platform/services/Random.hpp"

namespace dr {

// The first call registers the system and the overlay, once for the process, so code that may run
// while the world walks its systems goes through IfMade instead.
AdRuntime& AdRuntime::Get() {
    // Lives for the process; World::Reset only clears its state.
    static AdRuntime* runtime = [] {
        auto* r = new AdRuntime();
        // Deliver swaps these two queues, so both get the same capacity.
        r->events_.reserve(16);
        r->delivering_.reserve(16);
        r->loads_.reserve(4);
        World::Get().AddSystem(r);
        // Over the interface, as the SDKs' own full-screen activities are.
        RenderSystem::Get().AddOverlay([](Painter& p) { AdSdk::Draw(p); }, 200);
        made_ = r;
        return r;
    }();
    return *runtime;
}

// Settings survive a reset. An advert on screen is dropped without its closed event, and the sound
// resumes only if this runtime had paused it.
void AdRuntime::Reset() {
    loads_.clear();
    events_.clear();
    shown_.reset();
    shownKind_ = AdKind::None;
    rewardGiven_ = false;
    if (pausedAudio_) AudioListener::pause(false);
    pausedAudio_ = false;
    initialized = false;
    consent = AdxConsent::Unknown;
    dialogShown = false;
    dialogFrameSeen_ = false;
    onConsentCompleted = nullptr;
    record = AdRecord{};
    blockedAtFrameStart = false;
}

// A unit has at most one pending load: asking again before it finishes changes neither the due
// time nor the counters. The entry holds a weak pointer, so waiting does not keep a dropped unit
// alive.
void AdRuntime::StartLoad(AdUnit& ad) {
    for (const PendingLoad& p : loads_) {
        if (p.ad.lock().get() == &ad) return;
    }
    loads_.push_back({ad.weak_from_this(), Time::UnscaledTimeExact() + settings.loadDelaySeconds});
    if (ad.kind() == AdKind::Interstitial) {
        ++record.interstitialLoads;
    } else {
        ++record.rewardedLoads;
    }
}

bool AdRuntime::StartShow(AdUnit& ad) {
    if (shown_ || dialogShown) {
        Log::Warning("Ads: an advert cannot show while another advert or the consent dialog is up");
        return false;
    }
    // Needs a unit owned by a shared_ptr; shared_from_this throws otherwise.
    shown_ = ad.shared_from_this();
    shownKind_ = ad.kind();
    shownAt_ = Time::UnscaledTimeExact();
    rewardGiven_ = false;
    // The advert takes over the sound, as the full-screen advert activity does on a phone.
    if (!AudioListener::pause()) {
        AudioListener::pause(true);
        pausedAudio_ = true;
    }
    if (shownKind_ == AdKind::Interstitial) {
        ++record.interstitialsShown;
    } else {
        ++record.rewardedShown;
    }
    return true;
}

// Does nothing when no advert is up, so a second close is neither counted nor reported.
void AdRuntime::EndShow(bool report) {
    if (!shown_) return;
    // The slot is emptied before Closed runs, so a handler can start the next advert straight
    // away; the local pointer keeps this unit alive until the end of the call.
    std::shared_ptr<AdUnit> ad = std::move(shown_);
    shown_.reset();
    if (pausedAudio_) AudioListener::pause(false);
    pausedAudio_ = false;
    if (ad->kind() == AdKind::Interstitial) {
        ++record.interstitialsClosed;
    } else {
        ++record.rewardedClosed;
    }
    ad->showing_ = false;
    if (report) ad->Closed();
}

float AdRuntime::secondsShown() const {
    if (!shown_) return 0.f;
    // Subtracted as doubles and narrowed afterwards, which keeps short durations exact after a
    // long session.
    return static_cast<float>(Time::UnscaledTimeExact() - shownAt_);
}

bool AdRuntime::closeAvailable() const {
    return shown_ && secondsShown() >= settings.closeDelaySeconds;
}

void AdRuntime::ShowConsentDialog() {
    dialogShown = true;
    acceptFocused = true;
    dialogFrameSeen_ = false;
    ++record.consentDialogs;
}

void AdRuntime::AnswerConsent(AdxConsent answer) {
    dialogShown = false;
    // The enum's number is what gets stored, so renumbering AdxConsent would change the meaning of
    // answers already saved.
    Prefs::SetInt(AdxSdk::kConsentPrefKey, static_cast<int>(answer));
    CompleteConsent(answer);
}

// The callback is used once: it is moved out and cleared, then queued, so it runs from Deliver and
// not inside the caller. It gets the state captured here even if `consent` changes before
// delivery.
void AdRuntime::CompleteConsent(AdxConsent state) {
    consent = state;
    if (!onConsentCompleted) return;
    auto callback = std::move(onConsentCompleted);
    onConsentCompleted = nullptr;
    Post([callback = std::move(callback), state]() {
        callback(std::string(AdxConsentName(state)));
    });
}

void AdRuntime::BeginFrame() {
    HandleInput();
}

namespace {

struct FocusKeys {
    int left = KeyNames::ToScancode("Left");
    int right = KeyNames::ToScancode("Right");
    int up = KeyNames::ToScancode("Up");
    int down = KeyNames::ToScancode("Down");
    int tab = KeyNames::ToScancode("Tab");
    int submit = KeyNames::ToScancode("Return");
    int keypadSubmit = KeyNames::ToScancode("KeypadEnter");
};

}  // namespace

void AdRuntime::HandleKeys() {
    // Looked up by name once: this runs every frame the overlay is up.
    static const FocusKeys keys;
    const bool submit = Input::GetKeyDownByCode(keys.submit) ||
                        Input::GetKeyDownByCode(keys.keypadSubmit) ||
                        Input::GetButtonDown(GamepadButton::A);
    if (dialogShown) {
        // Two buttons side by side: left and right pick one, the other arrows and Tab swap.
        if (Input::GetKeyDownByCode(keys.left) || Input::GetButtonDown(GamepadButton::DPadLeft)) {
            acceptFocused = false;
        } else if (Input::GetKeyDownByCode(keys.right) ||
                   Input::GetButtonDown(GamepadButton::DPadRight)) {
            acceptFocused = true;
        } else if (Input::GetKeyDownByCode(keys.tab) || Input::GetKeyDownByCode(keys.up) ||
                   Input::GetKeyDownByCode(keys.down) ||
                   Input::GetButtonDown(GamepadButton::DPadUp) ||
                   Input::GetButtonDown(GamepadButton::DPadDown)) {
            acceptFocused = !acceptFocused;
        }
        // Focus has already moved by now, so Left and Return in the same frame decline.
        if (submit) acceptFocused ? AdSdk::ConsentAccept() : AdSdk::ConsentDecline();
        return;
    }
    // The close button is the advert's only control: focused as soon as it is there.
    if (submit || Input::GetBackKeyDown()) AdSdk::CloseAdvert();
}

// The first press on a button ends the handling, keys included, so one frame gives at most one
// answer. Presses are converted to drawable pixels because the button rectangles are laid out in
// them.
void AdRuntime::HandleInput() {
    if (!dialogShown && !shown_) return;
    for (const PointerEvent& e : Input::PointerEvents()) {
        if (e.kind != PointerEvent::Kind::Down) continue;
        const glm::vec2 p = Screen::WindowToDrawable(e.position);
        if (dialogShown) {
            if (AdSdk::AcceptButtonRect().Contains(p.x, p.y)) {
                AdSdk::ConsentAccept();
                return;
            }
            if (AdSdk::DeclineButtonRect().Contains(p.x, p.y)) {
                AdSdk::ConsentDecline();
                return;
            }
        } else if (AdSdk::CloseButtonRect().Contains(p.x, p.y)) {
            AdSdk::CloseAdvert();
            return;
        }
    }
    HandleKeys();
}

void AdRuntime::EndOfFrame() {
    const double now = Time::UnscaledTimeExact();
    if (!loads_.empty()) FinishLoads(now);
    if (shown_) AdvanceAdvert();
    if (dialogShown && settings.interaction == AdInteraction::Automatic) {
        // Answer on the frame after the dialog came up, as a player would at the earliest.
        if (dialogFrameSeen_) {
            AnswerConsent(settings.automaticConsentAccept ? AdxConsent::Personalized
                                                          : AdxConsent::NonPersonalized);
        } else {
            dialogFrameSeen_ = true;
        }
    }
    // Comes after the steps above so that what they post still goes out this frame.
    if (!events_.empty()) Deliver();
    // Kept for the next frame: a press that closes the overlay in BeginFrame must still count as
    // blocked for the game in that frame.
    blockedAtFrameStart = dialogShown || advertShown();
}

// Removal moves the last entry into the freed slot, so `i` stays put to look at it. Loads A, B, C
// that are all due therefore finish as A, C, B.
void AdRuntime::FinishLoads(double now) {
    for (std::size_t i = 0; i < loads_.size();) {
        std::shared_ptr<AdUnit> ad = loads_[i].ad.lock();
        // A dropped or destroyed unit leaves the list at once, without waiting for its time. The
        // small tolerance lets a due time missed only by rounding count as reached.
        if (ad && !ad->destroyed_ && now + 1e-9 < loads_[i].due) {
            ++i;
            continue;
        }
        // Removed before LoadFinished is called, so a handler may request the same unit again
        // without being taken for a duplicate.
        loads_[i] = loads_.back();
        loads_.pop_back();
        if (!ad || ad->destroyed_) continue;
        // An empty unit id fails either kind; only interstitials also need the SDK to be
        // initialized.
        bool failed = ad->unitId().empty() || (ad->kind() == AdKind::Interstitial && !initialized);
        if (!failed && settings.failureRate > 0.f) {
            // A rate of 0.25 fails on draws below 0.25; a rate of 1 or more fails without drawing
            // a random number.
            failed = settings.failureRate >= 1.f || Random::Value() < settings.failureRate;
        }
        ad->loading_ = false;
        ad->loaded_ = !failed;
        if (failed) {
            if (ad->kind() == AdKind::Interstitial) {
                ++record.interstitialLoadFailures;
            } else {
                ++record.rewardedLoadFailures;
            }
        }
        ad->LoadFinished(failed);
    }
}

void AdRuntime::AdvanceAdvert() {
    const float seconds = secondsShown();
    // Checked before the automatic close, so one long frame that passes both times still gives the
    // reward first. The flag keeps it to one reward per showing.
    if (shownKind_ == AdKind::Rewarded && !rewardGiven_ && seconds >= settings.rewardSeconds) {
        rewardGiven_ = true;
        ++record.rewardsEarned;
        shown_->RewardEarned();
    }
    // The later of the two times decides: with autoCloseSeconds 1 and closeDelaySeconds 3 the
    // advert closes at 3 seconds.
    if (settings.interaction == AdInteraction::Automatic && seconds >= settings.autoCloseSeconds &&
        seconds >= settings.closeDelaySeconds) {
        EndShow(true);
    }
}

void AdRuntime::Deliver() {
    // Handlers may post again (a closed advert requests the next): those wait for the next frame.
    delivering_.swap(events_);
    for (auto& call : delivering_) {
        call();
    }
    delivering_.clear();
}

}  // namespace dr
