#include "ads/AdAdxClient.hpp"

#include "platform/ads/AdSdk.hpp"
#include "platform/ads/AdxConsent.hpp"
#include "platform/ads/AdxSdk.hpp"
#include "platform/audio/AudioListener.hpp"
#include "platform/core/Time.hpp"
#include "platform/services/Log.hpp"
#include "settings/BuildSettings.hpp"
#include "tables/UtilLocal.hpp"

DateTime AdAdxClient::Now() {
    static const DateTime start = DateTime::Now();
    return start.AddSeconds(dr::Time::UnscaledTimeExact());
}

void AdAdxClient::Init(bool isTest) {
    m_curAdxAppId = std::string(BuildSettings::AndroidAdxAppId);
    m_curRewardVideoId.clear();
    m_curInterstialId = std::string(BuildSettings::AndroidInterstialId);
    if (isTest) {
        m_curRewardVideoId = std::string(BuildSettings::AdmobTestRewardId);
    } else {
        m_curRewardVideoId = std::string(BuildSettings::AndroidAdmobRewardId);
    }

    // The stand-in's dialog and adverts speak the game's language.
    dr::AdSdkSettings texts = dr::AdSdk::Settings();
    texts.consentTitle = UtilLocal::Get(1600);
    texts.consentText = UtilLocal::Get(1601);
    texts.acceptLabel = UtilLocal::Get(1602);
    texts.declineLabel = UtilLocal::Get(1603);
    texts.houseText = UtilLocal::Get(1607);
    texts.houseRewardText = UtilLocal::Get(1608);
    texts.rewardEarnedText = UtilLocal::Get(1609);
    texts.adBadge = UtilLocal::Get(1610);
    dr::AdSdk::Configure(texts);

    dr::AdxConfiguration config;
    config.appId = m_curAdxAppId;
    config.gdprMode = dr::AdxConfiguration::kGdprPopupByLocation;
    dr::AdxSdk::Initialize(config, [self = dr::Ref<AdAdxClient>(this)](const std::string& state) {
        if (AdAdxClient* client = self.Get()) client->OnConsentCompleted(state);
    });
}

void AdAdxClient::OnConsentCompleted(const std::string& consentState) {
    dr::Log::Info(":::AdxSample:::onADXConsentCompleted : " + consentState);
    m_CheckInit = true;
}

void AdAdxClient::Update() {
    if (m_isRewardVideoClose) {
        RequestRewardVideo();
        // The state is cleared and the sound restored before the game hears the result, so a
        // callback that starts another video keeps it; without a callback the flags are cleared
        // all the same (otherwise a video would be requested every frame with the sound off).
        std::function<void(bool)> callback = std::move(m_rewardVideoCallback);
        m_rewardVideoCallback = nullptr;
        const bool success = m_isRewardVideoSuccess;
        m_isRewardVideoSuccess = false;
        m_isRewardVideoClose = false;
        dr::AudioListener::pause(false);
        if (callback) callback(success);
    }
    if (m_CheckInit) {
        RequestInterstial();
        // The first rewarded video is asked for together with the first interstitial, once the
        // consent state that decides its request is known. Without a unit there is nothing to ask.
        if (!m_rewardedAd && !m_curRewardVideoId.empty()) RequestRewardVideo();
        m_CheckInit = false;
    }
}

void AdAdxClient::OnDestroy() {
    if (m_interstitialAd) m_interstitialAd->Destroy();
    m_interstitialAd.reset();
    m_rewardedAd.reset();
}

void AdAdxClient::RequestRewardVideo() {
    m_rewardedAd = dr::RewardedAd::Create(m_curRewardVideoId);
    // The error of a new attempt is not known yet.
    m_errorCode.clear();
    const dr::Ref<AdAdxClient> self(this);
    m_rewardedAd->OnAdFailedToLoad = [self](const std::string& error) {
        if (AdAdxClient* c = self.Get()) {
            c->m_isRewardLoadFail = true;
            c->m_errorCode = error;
        }
    };
    // A video that cannot show ends like one closed at once: the game hears "no reward" and the
    // sound paused for it comes back.
    m_rewardedAd->OnAdFailedToShow = [self](const std::string&) {
        if (AdAdxClient* c = self.Get()) {
            if (c->m_rewardVideoCallback) c->m_isRewardVideoClose = true;
        }
    };
    m_rewardedAd->OnUserEarnedReward = [self](const dr::AdReward&) {
        if (AdAdxClient* c = self.Get()) c->m_isRewardVideoSuccess = true;
    };
    m_rewardedAd->OnAdClosed = [self]() {
        if (AdAdxClient* c = self.Get()) c->m_isRewardVideoClose = true;
    };
    dr::AdRequest request;
    if (dr::AdxSdk::GetConsentState() == static_cast<int>(dr::AdxConsent::NonPersonalized)) {
        request.AddExtra("npa", "1");
    }
    m_rewardedAd->LoadAd(request);
}

bool AdAdxClient::IsRewardVideoLoaded() {
    if (!m_rewardedAd) return false;
    if (m_rewardedAd->IsLoaded()) return true;
    if (m_isRewardLoadFail) {
        m_isRewardLoadFail = false;
        RequestRewardVideo();
    }
    return false;
}

bool AdAdxClient::IsRewardVideoNoFill() {
    return !m_errorCode.empty() && m_errorCode.find("fill") != std::string::npos;
}

void AdAdxClient::ShowRewardVideo(std::function<void(bool)> callback, std::string tag) {
    if (!IsRewardVideoLoaded()) return;
    dr::AudioListener::pause(true);
    m_rewardVideoCallback = std::move(callback);
    m_rewardVideoTag = std::move(tag);
    m_isRewardVideoSuccess = false;
    m_isRewardVideoClose = false;
    m_RewardVideoShowTime = Now();
    m_rewardedAd->Show();
}

void AdAdxClient::RequestInterstial() {
    if (m_interstitialAd) {
        m_interstitialAd->Destroy();
        m_interstitialAd.reset();
    }
    m_interstitialAd = dr::InterstitialAd::Create(m_curInterstialId);
    const dr::Ref<AdAdxClient> self(this);
    m_interstitialAd->OnAdFailedToLoad = [self](int) {
        if (AdAdxClient* c = self.Get()) c->m_IsInterstialLoadFail = true;
    };
    // The SDK calls a copy of this handler and keeps the closed advert alive meanwhile, so
    // replacing it from here is safe; the next one starts loading at once.
    m_interstitialAd->OnAdClosed = [self]() {
        if (AdAdxClient* c = self.Get()) c->RequestInterstial();
    };
    m_interstitialAd->Load();
}

void AdAdxClient::ShowInterstial() {
    if (Now().SecondsSince(m_RewardVideoShowTime) <= InterstialBlockSeconds) return;
    if (m_interstitialAd && m_interstitialAd->IsLoaded()) {
        m_interstitialAd->Show();
    } else if (m_IsInterstialLoadFail) {
        RequestInterstial();
    }
}
