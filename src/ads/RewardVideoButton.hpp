#pragma once
// A scene button for a rewarded video. Ads are not connected to it in this build: pressing it
// only writes a log line.
#include <string>

#include "platform/core/Engine.hpp"

class RewardVideoButton : public dr::Behaviour {
  public:
    static constexpr const char* NotConnectedLog =
        "You need to turn on the Ads in Services tab to able watch the video ads to earn stars";

    std::string soundReward;  // clip name; not played
    // The label's text; the scene copies it into its text widget.
    std::string rewardTxt;
    int reward = 10;

    void Start() override;
    void ShowRewardVideo();
    void ShowNormalAd();
};
