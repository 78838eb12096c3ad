/*
 * Gathers the advert figures from two sources: the SDK's record for what was shown, and the ad
 * manager's own counter for what was asked, 0 without a manager.
 */
#include "ads/AdsReport.hpp"

#include "ads/AdMobManager.hpp"
#include "platform/ads/AdSdk.hpp"
#include "platform/ads/AdxSdk.hpp"

nlohmann::ordered_json AdsReport() {
    const dr::AdRecord& record = dr::AdSdk::Recorded();
    nlohmann::ordered_json r;
    r["consentState"] = dr::AdxSdk::GetConsentState();
    // Never creates the manager just to report on it.
    r["interstitialsRequested"] =
        AdMobManager::HasInstance() ? AdMobManager::instance().interstialRequestCount() : 0;
    r["interstitialsShown"] = record.interstitialsShown;
    r["rewardedShown"] = record.rewardedShown;
    return r;
}
