#pragma once
// A rewarded video of the rewarded SDK: load it with a request, show it once; watching it to the
// end earns the reward. Events arrive as callbacks at the end of a frame on the main thread.
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdRequest.hpp"
#include "platform/ads/AdUnit.hpp"

namespace dr {

struct AdReward {
    std::string type = "reward";
    double amount = 1;
};

class RewardedAd final : public AdUnit {
  public:
    static constexpr const char* kErrorNoFill = "No fill.";
    static constexpr const char* kErrorInvalidRequest = "Invalid request: no ad unit id.";
    static constexpr const char* kErrorNotReady = "The ad is not ready to be shown.";

    static std::shared_ptr<RewardedAd> Create(std::string unitId);

    std::function<void(const std::string& error)> OnAdFailedToLoad;
    std::function<void(const std::string& error)> OnAdFailedToShow;
    std::function<void()> OnAdOpening;
    std::function<void(const AdReward& reward)> OnUserEarnedReward;
    std::function<void()> OnAdClosed;

    void LoadAd(const AdRequest& request);
    void Show();
    // The request of the last LoadAd.
    const AdRequest& request() const { return request_; }

  private:
    explicit RewardedAd(std::string unitId) : AdUnit(AdKind::Rewarded, std::move(unitId)) {}
    void LoadFinished(bool failed) override;
    void RewardEarned() override;
    void Closed() override;

    AdRequest request_;
};

}  // namespace dr
