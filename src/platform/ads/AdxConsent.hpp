#pragma once
// Consent states of the interstitial SDK's consent flow. The SDK reports them as integers
// (GetConsentState) and, when the flow completes, as text.
#include <string_view>

namespace dr {

enum class AdxConsent : int {
    Unknown = 0,          // not asked yet
    Personalized = 1,     // the player accepted personalised adverts
    NonPersonalized = 2,  // the player declined: non-personalised adverts only
    NotRequired = 3,      // no consent needed where the player is
};

constexpr std::string_view AdxConsentName(AdxConsent state) {
    switch (state) {
        case AdxConsent::Personalized:
            return "PERSONALIZED";
        case AdxConsent::NonPersonalized:
            return "NON_PERSONALIZED";
        case AdxConsent::NotRequired:
            return "NOT_REQUIRED";
        case AdxConsent::Unknown:
            break;
    }
    return "UNKNOWN";
}

}  // namespace dr
