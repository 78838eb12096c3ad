/*
 * Connects the rewarded advert to the runtime and queues its callbacks through Post. Unlike the
 * interstitial, a refused Show() is reported to the game as an event.
 */
#include "platform/ads/RewardedAd.hpp"

#include "platform/ads/AdRuntime.hpp"

namespace dr {

std::shared_ptr<RewardedAd> RewardedAd::Create(std::string unitId) {
    return std::shared_ptr<RewardedAd>(new RewardedAd(std::move(unitId)));
}

void RewardedAd::LoadAd(const AdRequest& request) {
    // BeginLoad makes the same checks, but they are needed here first so that a refused call does
    // not overwrite the request of the load in progress or the recorded one.
    if (destroyed_ || loading_ || loaded_ || showing_) return;
    request_ = request;
    AdRuntime::Get().record.lastRewardedRequest = request;
    BeginLoad();
}

void RewardedAd::Show() {
    if (destroyed_) return;
    if (!BeginShow()) {
        Post<RewardedAd>([](RewardedAd& ad) {
            if (auto handler = ad.OnAdFailedToShow) handler(kErrorNotReady);
        });
        // Without this return a refused show would also queue OnAdOpening.
        return;
    }
    Post<RewardedAd>([](RewardedAd& ad) {
        if (auto handler = ad.OnAdOpening) handler();
    });
}

void RewardedAd::LoadFinished(bool failed) {
    if (!failed) return;
    // The captured pointer refers to a string literal, so it is still valid when the queued call
    // runs.
    const char* error = unitId().empty() ? kErrorInvalidRequest : kErrorNoFill;
    Post<RewardedAd>([error](RewardedAd& ad) {
        if (auto handler = ad.OnAdFailedToLoad) handler(error);
    });
}

void RewardedAd::RewardEarned() {
    Post<RewardedAd>([](RewardedAd& ad) {
        if (auto handler = ad.OnUserEarnedReward) handler(AdReward{});
    });
}

void RewardedAd::Closed() {
    Post<RewardedAd>([](RewardedAd& ad) {
        if (auto handler = ad.OnAdClosed) handler();
    });
}

}  // namespace dr
