/*
 * Runs the consent flow at start-up on top of the shared AdRuntime, which holds the initialised
 * flag, the callback and the consent state. Initialize either completes the flow at once, with
 * NotRequired or a valid stored answer, or opens the dialog. GetConsentState asks the runtime
 * first and the preferences second.
 */
#include "platform/ads/AdxSdk.hpp"

#include "platform/ads/AdRuntime.hpp"
#include "platform/services/Log.hpp"
#include "platform/services/Prefs.hpp"

namespace dr {

namespace {

// The stored answer, or Unknown when there is none or it is not an answer (a damaged file).
AdxConsent StoredAnswer() {
    if (!Prefs::HasKey(AdxSdk::kConsentPrefKey)) return AdxConsent::Unknown;
    const int value = Prefs::GetInt(AdxSdk::kConsentPrefKey, 0);
    // Only the two answers a player can give count: a stored 3 (NotRequired) is logged and read as
    // Unknown.
    if (value == static_cast<int>(AdxConsent::Personalized) ||
        value == static_cast<int>(AdxConsent::NonPersonalized)) {
        return static_cast<AdxConsent>(value);
    }
    Log::Warning("Ads: the stored consent answer " + std::to_string(value) +
                 " is not valid; the player is asked again");
    return AdxConsent::Unknown;
}

}  // namespace

void AdxSdk::Initialize(const AdxConfiguration& config,
                        std::function<void(const std::string&)> onConsentCompleted) {
    AdRuntime& rt = AdRuntime::Get();
    if (rt.initialized) {
        // Once per process on a phone; a second client still hears how the flow ended.
        Log::Info("Ads: the interstitial SDK is already initialised");
        rt.onConsentCompleted = std::move(onConsentCompleted);
        // While the dialog is up there is no answer to report, so the new callback is only stored.
        if (!rt.dialogShown) rt.CompleteConsent(rt.consent);
        return;
    }
    // Returning before the flag is set lets a later call with an identifier still start the flow.
    if (config.appId.empty()) {
        Log::Error("Ads: the interstitial SDK needs an application identifier; adverts are off");
        return;
    }
    rt.initialized = true;
    rt.onConsentCompleted = std::move(onConsentCompleted);
    // Tested before the stored answer, so an earlier Personalized is not used where no popup is
    // needed.
    if (config.gdprMode != AdxConfiguration::kGdprPopupByLocation || !rt.settings.consentRequired) {
        rt.CompleteConsent(AdxConsent::NotRequired);
        return;
    }
    const AdxConsent stored = StoredAnswer();
    if (stored != AdxConsent::Unknown) {
        rt.CompleteConsent(stored);
        return;
    }
    rt.ShowConsentDialog();
}

int AdxSdk::GetConsentState() {
    AdRuntime& rt = AdRuntime::Get();
    if (rt.consent != AdxConsent::Unknown) return static_cast<int>(rt.consent);
    return static_cast<int>(StoredAnswer());
}

}  // namespace dr
