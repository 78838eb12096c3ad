#pragma once
// How the desktop stand-in for the mobile ad SDKs behaves. Headless runs keep the defaults
// (adverts close themselves and the consent dialog answers itself, so scripted runs never wait
// for a player); the windowed game switches to Interactive.
#include <string>

namespace dr {

enum class AdInteraction {
    Automatic,    // nobody is there: dialogs answer and adverts close on their own
    Interactive,  // a player answers and closes them (CloseAdvert, ConsentAccept/Decline)
};

struct AdSdkSettings {
    float loadDelaySeconds = 1.5f;  // real time from a load request to loaded or failed
    float failureRate = 0.05f;      // share of loads that end without an advert (no fill)
    float closeDelaySeconds = 3.f;  // the close button appears after this long on screen
    float autoCloseSeconds = 5.f;   // Automatic: an advert closes itself after this long
    float rewardSeconds = 5.f;      // watching a rewarded video this long earns the reward
    AdInteraction interaction = AdInteraction::Automatic;
    bool automaticConsentAccept = true;  // the dialog's answer when nobody is there
    // Whether the player is where the consent popup is required (the SDK decides that by
    // location on a phone; the desktop has none, so it is a setting).
    bool consentRequired = true;
    std::string houseTitle = "DEEP RUN";
    std::string houseText = "Dive deeper, dodge the sharks and grab every coin.";
    std::string houseRewardText = "Watch to the end to earn your reward";
    std::string consentTitle = "Your privacy";
    std::string consentText =
        "Deep Run and its advertising partners would like to use data about this device to show "
        "adverts that suit you. Decline and you still see adverts, just not personalised ones.";
    std::string acceptLabel = "Accept";
    std::string declineLabel = "Decline";
    std::string adBadge = "Ad";  // marks the house advert as an advert
    std::string rewardEarnedText = "Reward earned";
};

}  // namespace dr
