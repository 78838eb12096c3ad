#pragma once
// A full-screen interstitial of the interstitial SDK: load it, wait until it is loaded, show it
// once. Events arrive as callbacks at the end of a frame on the main thread.
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdUnit.hpp"

namespace dr {

class InterstitialAd final : public AdUnit {
  public:
    static constexpr int kErrorInvalidRequest = 1;  // no unit identifier, SDK not initialised
    static constexpr int kErrorNoFill = 3;

    static std::shared_ptr<InterstitialAd> Create(std::string unitId);

    std::function<void(int errorCode)> OnAdFailedToLoad;
    std::function<void()> OnAdOpened;
    std::function<void()> OnAdClosed;

    void Load();
    void Show();
    // No more loads, shows or events; an advert on screen is taken down without a closed event.
    void Destroy();

  private:
    explicit InterstitialAd(std::string unitId) : AdUnit(AdKind::Interstitial, std::move(unitId)) {}
    void LoadFinished(bool failed) override;
    void Closed() override;
};

}  // namespace dr
