/*
 * Turns the runtime's load and show steps into the interstitial's callbacks, each queued through
 * Post. A successful load raises no event, so the game has to poll IsLoaded() before Show().
 */
#include "platform/ads/InterstitialAd.hpp"

#include "platform/ads/AdRuntime.hpp"
#include "platform/services/Log.hpp"

namespace dr {

std::shared_ptr<InterstitialAd> InterstitialAd::Create(std::string unitId) {
    // The constructor is private, so make_shared cannot reach it. Shared ownership is required:
    // Post relies on weak_from_this().
    return std::shared_ptr<InterstitialAd>(new InterstitialAd(std::move(unitId)));
}

void InterstitialAd::Load() {
    BeginLoad();
}

void InterstitialAd::Show() {
    if (destroyed_) return;
    if (!loaded_) {
        Log::Warning("Ads: the interstitial is not loaded yet; nothing to show");
        return;
    }
    if (!BeginShow()) return;
    Post<InterstitialAd>([](InterstitialAd& ad) {
        if (auto handler = ad.OnAdOpened) handler();
    });
}

void InterstitialAd::Destroy() {
    if (destroyed_) return;
    if (showing_) AdRuntime::Get().EndShow(false);
    // Post checks this flag on delivery, so events queued earlier in the frame are dropped too.
    destroyed_ = true;
    loading_ = loaded_ = showing_ = false;
}

void InterstitialAd::LoadFinished(bool failed) {
    if (!failed) return;
    const int code =
        unitId().empty() || !AdRuntime::Get().initialized ? kErrorInvalidRequest : kErrorNoFill;
    // Copies of the handlers are called, so a handler may replace or destroy this advert.
    Post<InterstitialAd>([code](InterstitialAd& ad) {
        if (auto handler = ad.OnAdFailedToLoad) handler(code);
    });
}

void InterstitialAd::Closed() {
    Post<InterstitialAd>([](InterstitialAd& ad) {
        if (auto handler = ad.OnAdClosed) handler();
    });
}

}  // namespace dr
