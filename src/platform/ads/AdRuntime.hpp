#pragma once
// The stand-in's engine side: pending loads on real time, the advert or dialog on screen, the
// queue of SDK events delivered at the end of the frame, and the consent flow. Internal to
// platform/ads; the game uses AdxSdk, InterstitialAd, RewardedAd and AdSdk.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdSdk.hpp"
#include "platform/ads/AdUnit.hpp"
#include "platform/ads/AdxConsent.hpp"
#include "platform/core/World.hpp"
#include "platform/render/RenderSystem.hpp"

namespace dr {

class AdRuntime final : public WorldSystem {
  public:
    static AdRuntime& Get();
    // The runtime if something has used the SDK yet, without making it (systems must not be
    // added while the world walks them).
    static const AdRuntime* IfMade() { return made_; }

    // Just after the input system: the overlay takes its clicks first.
    int Order() const override { return -150; }
    void BeginFrame() override;
    void EndOfFrame() override;
    void Reset() override;

    void Post(std::function<void()> call) { events_.push_back(std::move(call)); }
    void StartLoad(AdUnit& ad);
    bool StartShow(AdUnit& ad);
    // Takes the advert off screen; `report` sends its closed event.
    void EndShow(bool report);
    bool advertShown() const { return static_cast<bool>(shown_); }
    AdKind advertKind() const { return advertShown() ? shownKind_ : AdKind::None; }
    float secondsShown() const;
    bool closeAvailable() const;

    // Consent flow.
    bool initialized = false;
    AdxConsent consent = AdxConsent::Unknown;
    bool dialogShown = false;
    // Which of the dialog's buttons has the keyboard and pad focus; Accept when it opens.
    bool acceptFocused = true;
    std::function<void(const std::string&)> onConsentCompleted;
    void ShowConsentDialog();
    void AnswerConsent(AdxConsent answer);
    void CompleteConsent(AdxConsent state);

    AdSdkSettings settings;
    AdRecord record;
    // The dialog or an advert was up when the frame began.
    bool blockedAtFrameStart = false;

  private:
    AdRuntime() = default;
    static inline AdRuntime* made_ = nullptr;
    void FinishLoads(double now);
    void AdvanceAdvert();
    void Deliver();
    void HandleInput();
    void HandleKeys();

    struct PendingLoad {
        std::weak_ptr<AdUnit> ad;
        double due = 0;
    };
    std::vector<PendingLoad> loads_;
    std::vector<std::function<void()>> events_;
    std::vector<std::function<void()>> delivering_;

    // Held while on screen, so the advert can still report its close if its owner dropped it.
    std::shared_ptr<AdUnit> shown_;
    AdKind shownKind_ = AdKind::None;
    double shownAt_ = 0;
    bool rewardGiven_ = false;
    bool pausedAudio_ = false;
    bool dialogFrameSeen_ = false;
};

}  // namespace dr
