#pragma once
// The ad client of this build: interstitials (and the consent flow) through the interstitial
// SDK, rewarded videos through the rewarded SDK. SDK events only set flags; the per-frame update
// acts on them on the main thread.
#include <functional>
#include <memory>
#include <string>

#include "ads/IAdClient.hpp"
#include "platform/ads/InterstitialAd.hpp"
#include "platform/ads/RewardedAd.hpp"
#include "platform/core/Engine.hpp"
#include "util/DateTime.hpp"

class AdAdxClient : public dr::Behaviour, public IAdClient {
  public:
    // No interstitial within this many seconds of start-up or of a rewarded video starting.
    static constexpr double InterstialBlockSeconds = 20.0;

    void Init(bool isTest) override;
    bool IsRewardVideoLoaded() override;
    bool IsRewardVideoNoFill() override;
    void ShowRewardVideo(std::function<void(bool)> callback, std::string tag) override;
    void ShowInterstial() override;

    void Update() override;
    void OnDestroy() override;

    // Read-only views for the report and tests.
    const std::string& curAdxAppId() const { return m_curAdxAppId; }
    const std::string& curRewardVideoId() const { return m_curRewardVideoId; }
    const std::string& curInterstialId() const { return m_curInterstialId; }
    const std::shared_ptr<dr::InterstitialAd>& interstitialAd() const { return m_interstitialAd; }
    const std::shared_ptr<dr::RewardedAd>& rewardedAd() const { return m_rewardedAd; }
    const std::string& rewardVideoTag() const { return m_rewardVideoTag; }
    const std::string& errorCode() const { return m_errorCode; }
    bool isInterstialLoadFail() const { return m_IsInterstialLoadFail; }

    // The client's wall clock: the date at program start advanced by the engine's real time, so
    // headless runs give the same answers on every machine and a changed system clock neither
    // blocks nor frees adverts.
    static DateTime Now();

  private:
    void RequestRewardVideo();
    void RequestInterstial();
    void OnConsentCompleted(const std::string& consentState);

    std::string m_curAdxAppId;
    std::string m_curRewardVideoId;
    std::string m_curInterstialId;
    std::shared_ptr<dr::RewardedAd> m_rewardedAd;
    std::shared_ptr<dr::InterstitialAd> m_interstitialAd;
    bool m_isRewardVideoSuccess = false;
    bool m_isRewardVideoClose = false;
    std::string m_rewardVideoTag;
    std::function<void(bool)> m_rewardVideoCallback;
    std::string m_errorCode;
    bool m_CheckInit = false;
    bool m_IsInterstialLoadFail = false;
    bool m_isRewardLoadFail = false;
    DateTime m_RewardVideoShowTime = Now();
};
