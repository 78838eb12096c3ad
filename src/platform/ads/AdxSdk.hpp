#pragma once
// The interstitial SDK's start-up: a configuration with the application identifier and the
// GDPR mode, and the consent flow. With the popup mode the player is asked once; the answer is
// kept in the stored preferences and reported to the game at every later start without asking.
#include <functional>
#include <string>

#include "platform/ads/AdxConsent.hpp"

namespace dr {

struct AdxConfiguration {
    static constexpr int kGdprNone = 0;
    static constexpr int kGdprPopupByLocation = 1;  // ask where the law wants it

    std::string appId;
    int gdprMode = kGdprNone;
};

class AdxSdk {
  public:
    // Stored-preference key of the player's answer (the AdxConsent value).
    static constexpr const char* kConsentPrefKey = "adx_consent_state";

    // onConsentCompleted gets the consent state as text (AdxConsentName) at the end of the frame
    // in which the flow completes. A second call changes nothing but where the answer goes.
    static void Initialize(const AdxConfiguration& config,
                           std::function<void(const std::string& consentState)> onConsentCompleted);
    // The consent state as an integer (AdxConsent); the stored answer before the flow ran.
    static int GetConsentState();
};

}  // namespace dr
