#pragma once
// The shared ad fixture with the game's ad manager on top.
#include "ads/AdAdxClient.hpp"
#include "ads/AdMobManager.hpp"
#include "support/AdTestSupport.hpp"

class AdsTest : public AdTest {
  protected:
    AdsTest() : AdTest(11) {}
    // The manager as the game controller starts it.
    static AdMobManager& StartAds() {
        AdMobManager& ads = AdMobManager::instance();
        ads.Init();
        return ads;
    }
    static AdAdxClient* Client() {
        return AdMobManager::instance().gameObject().GetComponent<AdAdxClient>();
    }
};
