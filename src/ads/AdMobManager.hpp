#pragma once
// The game's one door to adverts: forwards to the ad client it adds to its own object on Init.
#include <functional>
#include <string>

#include "ads/IAdClient.hpp"
#include "core/SingletonComponent.hpp"

class AdMobManager : public SingletonComponent<AdMobManager> {
  public:
    // Test mode: the client uses the rewarded SDK's test unit. Set by the scene.
    bool m_isTest = true;

    void Init() override;
    bool IsRewardVideoLoaded();
    bool IsNoFill();
    // Nothing happens (and the callback is not called) when no video is loaded.
    void ShowRewardVideo(std::function<void(bool)> callback, std::string tag);
    void ShowInterstial();

    bool isTest() const { return m_isTest; }
    bool isInit() const { return m_isInit; }
    // The client while it exists.
    IAdClient* client() const;
    // How often the game asked for an interstitial (shown or not), for the run report.
    int interstialRequestCount() const { return m_interstialRequestCount; }

  private:
    bool m_isInit = false;
    IAdClient* m_AdClient = nullptr;
    dr::Ref<dr::Component> m_AdClientComponent;  // guards m_AdClient against a destroyed client
    int m_interstialRequestCount = 0;
};
