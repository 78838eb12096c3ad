#pragma once
// The adverts' part of the headless run report.
#include <nlohmann/json.hpp>

// {"consentState", "interstitialsRequested", "interstitialsShown", "rewardedShown"}:
// requested counts the game's asks (shown or not), shown what reached the screen.
nlohmann::ordered_json AdsReport();
