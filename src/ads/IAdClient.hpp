#pragma once
// What the ad manager asks of an ad client; one client per ad network set-up.
#include <functional>
#include <string>

class IAdClient {
  public:
    virtual ~IAdClient() = default;

    virtual void Init(bool isTest) = 0;
    virtual bool IsRewardVideoLoaded() = 0;
    virtual bool IsRewardVideoNoFill() = 0;
    // callback(true) when the player earned the reward; never called when no video is loaded.
    virtual void ShowRewardVideo(std::function<void(bool)> callback, std::string tag) = 0;
    virtual void ShowInterstial() = 0;
};
