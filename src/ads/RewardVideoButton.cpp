/*
 * Turns the reward amount into label text in Start; later changes to the amount don't reach it.
 */
#include "ads/RewardVideoButton.hpp"

#include <string>

#include "platform/services/Log.hpp"

void RewardVideoButton::Start() {
    rewardTxt = std::to_string(reward);
}

void RewardVideoButton::ShowRewardVideo() {
    dr::Log::Info(NotConnectedLog);
}

void RewardVideoButton::ShowNormalAd() {
    dr::Log::Info(NotConnectedLog);
}
