/*
 * Drives the advert manager and its client through a simulated ad SDK and checks consent,
 * interstitials, rewarded videos and the report. SDK answers arrive as frames pass, not inside the
 * calls, so the tests advance the world between asking and asserting. What was loaded or shown is
 * read from the SDK's own record. A test that edits the settings must call Configure before they
 * count.
 */
#include <vector>

#include "AdsTestSupport.hpp"
#include "ads/AdsReport.hpp"
#include "ads/RewardVideoButton.hpp"
#include "platform/ads/AdxSdk.hpp"
#include "platform/audio/AudioListener.hpp"
#include "platform/services/Log.hpp"
#include "settings/BuildSettings.hpp"

TEST_F(AdsTest, InitTwiceAddsOneClientThatUsesTheBuildSettings) {
    AdMobManager& ads = StartAds();
    ads.Init();
    std::vector<AdAdxClient*> clients;
    ads.gameObject().GetComponents(clients);
    // StartAds has already run Init once, so a second client here would mean that Init is not
    // repeatable.
    ASSERT_EQ(clients.size(), 1u);
    EXPECT_TRUE(ads.isInit());
    EXPECT_TRUE(ads.isTest());
    EXPECT_EQ(clients[0]->curAdxAppId(), BuildSettings::AndroidAdxAppId);
    EXPECT_EQ(clients[0]->curInterstialId(), BuildSettings::AndroidInterstialId);
    // In test mode the rewarded id is the test one, while the interstitial id above stays the
    // Android one.
    EXPECT_EQ(clients[0]->curRewardVideoId(), BuildSettings::AdmobTestRewardId);
}

TEST_F(AdsTest, TheFirstInterstitialIsRequestedTheFrameAfterTheConsentFlow) {
    dr::LogCapture log;
    StartAds();
    EXPECT_TRUE(dr::AdSdk::ConsentDialogShown());
    Frames(2);  // the dialog answers itself, the answer arrives at the end of the frame
    EXPECT_TRUE(log.Contains(":::AdxSample:::onADXConsentCompleted : PERSONALIZED"));
    // The consent answer alone creates no advert; the client makes its request one frame later.
    EXPECT_EQ(Client()->interstitialAd(), nullptr);
    Frames(1);
    ASSERT_NE(Client()->interstitialAd(), nullptr);
    EXPECT_TRUE(Client()->interstitialAd()->IsLoading());
    EXPECT_EQ(dr::AdSdk::Recorded().interstitialLoads, 1);
}

TEST_F(AdsTest, NoInterstitialInTheFirstTwentySecondsThenItShowsAndTheNextLoadsAtOnce) {
    dr::LogCapture log;
    AdMobManager& ads = StartAds();
    // Ten seconds are enough for the load to finish but still inside the quiet period, so the ask
    // below is logged and refused.
    RunUntil(10.0);
    ASSERT_TRUE(Client()->interstitialAd()->IsLoaded());
    ads.ShowInterstial();
    EXPECT_FALSE(dr::AdSdk::AdvertShown());
    EXPECT_EQ(log.CountContaining("show interstial"), 1u);

    RunUntil(25.0);
    ads.ShowInterstial();
    EXPECT_TRUE(dr::AdSdk::AdvertShown());
    // Kept for comparison, to prove that closing the advert replaced it with a new object.
    const auto shown = Client()->interstitialAd();
    RunUntil(25.0 + settings.autoCloseSeconds + 0.05);  // closes by itself headless
    EXPECT_FALSE(dr::AdSdk::AdvertShown());
    ASSERT_NE(Client()->interstitialAd(), shown);
    EXPECT_TRUE(Client()->interstitialAd()->IsLoading());
    // One load at the start and one after the advert closed.
    EXPECT_EQ(dr::AdSdk::Recorded().interstitialLoads, 2);
    EXPECT_EQ(ads.interstialRequestCount(), 2);
}

TEST_F(AdsTest, AFailedInterstitialIsRetriedWhenTheGameNextAsks) {
    settings.failureRate = 1.f;
    Configure();
    AdMobManager& ads = StartAds();
    // Already past the twenty quiet seconds, so the refusal further down comes from the missing
    // advert and not from the time limit.
    RunUntil(22.0);
    EXPECT_TRUE(Client()->isInterstialLoadFail());
    EXPECT_EQ(dr::AdSdk::Recorded().interstitialLoads, 1);  // nothing retries on its own
    settings.failureRate = 0.f;
    Configure();
    ads.ShowInterstial();  // nothing loaded: asks for a new one
    EXPECT_FALSE(dr::AdSdk::AdvertShown());
    EXPECT_EQ(dr::AdSdk::Recorded().interstitialLoads, 2);
    EXPECT_TRUE(Client()->isInterstialLoadFail());  // stays set
    // The three extra seconds let the load started by the refused ask finish.
    RunUntil(25.0);
    ads.ShowInterstial();
    EXPECT_TRUE(dr::AdSdk::AdvertShown());
}

TEST_F(AdsTest, RewardedRequestsAskForNonPersonalisedAdvertsExactlyInConsentStateTwo) {
    struct Case {
        bool accept;
        bool npa;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.accept ? "accepted" : "declined");
        // World and stored preferences are both cleared so that the first case's state cannot leak
        // into the second.
        dr::World::Get().Reset();
        dr::Prefs::DeleteAll();
        settings.automaticConsentAccept = c.accept;
        Configure();
        StartAds();
        Frames(3);  // first rewarded request comes with the first interstitial
        ASSERT_NE(Client()->rewardedAd(), nullptr);
        // With consent state 1 the extra is absent altogether rather than present with another
        // value.
        EXPECT_EQ(Client()->rewardedAd()->request().Extra("npa") != nullptr, c.npa);
        if (c.npa) {
            EXPECT_EQ(*Client()->rewardedAd()->request().Extra("npa"), "1");
        }
        EXPECT_EQ(dr::AdxSdk::GetConsentState(), c.accept ? 1 : 2);
    }
}

TEST_F(AdsTest, ARewardedVideoDeliversItsResultOnceOnTheNextFrame) {
    struct Case {
        const char* name;
        bool watchToTheEnd;
        bool earned;
    };
    for (const Case c : {Case{"watched", true, true}, Case{"closed early", false, false}}) {
        SCOPED_TRACE(c.name);
        dr::World::Get().Reset();
        // Automatic lets the video run out and close by itself; Interactive leaves the closing to
        // the test, which is how an unearned reward is produced.
        settings.interaction =
            c.watchToTheEnd ? dr::AdInteraction::Automatic : dr::AdInteraction::Interactive;
        Configure();
        AdMobManager& ads = StartAds();
        // Interactive mode does not answer the consent dialog either, so the test does it here.
        if (!c.watchToTheEnd) dr::AdSdk::ConsentAccept();
        RunUntil(3.0);
        ASSERT_TRUE(ads.IsRewardVideoLoaded());
        std::vector<bool> results;
        // Appending instead of setting a flag makes a double delivery visible as a second entry.
        ads.ShowRewardVideo([&results](bool earned) { results.push_back(earned); }, "coins");
        EXPECT_EQ(Client()->rewardVideoTag(), "coins");
        // Game audio stays paused while the video is up and resumes together with the delivery of
        // the result.
        EXPECT_TRUE(dr::AudioListener::pause());
        if (c.watchToTheEnd) {
            while (dr::AdSdk::AdvertShown())
                Frames(1);  // closes by itself; the events reach the client at that frame's end
        } else {
            // The video opened at 3 seconds and can be closed only after the close delay; the
            // extra hundredth steps past that limit.
            RunUntil(3.0 + settings.closeDelaySeconds + 0.01);
            ASSERT_TRUE(dr::AdSdk::CloseAdvert());
            Frames(1);  // the closed event reaches the client at the end of this frame
        }
        EXPECT_TRUE(results.empty());  // the client acts in its next update
        Frames(1);
        EXPECT_EQ(results, std::vector<bool>{c.earned});
        EXPECT_FALSE(dr::AudioListener::pause());
        // Ten more frames give a repeated delivery the chance to appear.
        Frames(10);
        EXPECT_EQ(results.size(), 1u);
        EXPECT_TRUE(Client()->rewardedAd()->IsLoading());  // the next video is on its way
    }
}

TEST_F(AdsTest, AskingBeforeAnythingIsLoadedShowsNothingAndNeverCrashes) {
    AdMobManager& early = AdMobManager::instance();  // not even initialised
    early.ShowInterstial();
    // The callback fails the test if it is ever called, which covers the later frames as well as
    // this call.
    early.ShowRewardVideo([](bool) { FAIL() << "no video was loaded"; }, "tag");
    EXPECT_FALSE(early.IsRewardVideoLoaded());
    EXPECT_FALSE(early.IsNoFill());

    AdMobManager& ads = StartAds();
    ads.ShowInterstial();
    ads.ShowRewardVideo([](bool) { FAIL() << "no video was loaded"; }, "tag");
    // One second of frames, so that an ask remembered from before the load would have time to show
    // its advert.
    Frames(60);
    EXPECT_FALSE(dr::AdSdk::AdvertShown());
    dr::LogCapture log;
    // A null callback must be accepted too, and the call leaves exactly one warning.
    ads.ShowRewardVideo(nullptr, "tag");
    EXPECT_EQ(log.Count(dr::LogLevel::Warning), 1u);
}

TEST_F(AdsTest, ANoFillErrorIsKeptAndTheLoadRetriedOnTheNextQuery) {
    settings.failureRate = 1.f;
    Configure();
    AdMobManager& ads = StartAds();
    RunUntil(2.0);
    EXPECT_TRUE(ads.IsNoFill());
    // Held so that the retry can be recognised by its different advert object.
    const auto failed = Client()->rewardedAd();
    // This query has a side effect: on finding the failed load it starts another one, and it still
    // answers false for now.
    EXPECT_FALSE(ads.IsRewardVideoLoaded());  // retries
    EXPECT_NE(Client()->rewardedAd(), failed);
    EXPECT_FALSE(ads.IsNoFill());  // the new attempt's answer is not in yet
    EXPECT_EQ(dr::AdSdk::Recorded().rewardedLoads, 2);
}

TEST_F(AdsTest, TheReportCountsAsksShowingsAndTheConsent) {
    AdMobManager& ads = StartAds();
    // Just past the quiet period, so the first ask can show its advert.
    RunUntil(21.0);
    ads.ShowInterstial();
    ads.ShowInterstial();  // the one loaded is on screen: nothing more to show
    const nlohmann::ordered_json r = AdsReport();
    // Both asks are counted but only one showing. Comparing the dumped text also fixes the order
    // of the keys.
    EXPECT_EQ(r.dump(), R"({"consentState":1,"interstitialsRequested":2,"interstitialsShown":1,)"
                        R"("rewardedShown":0})");
}

TEST_F(AdsTest, TheRewardVideoButtonOnlyWritesItsLine) {
    dr::GameObject* go = dr::GameObject::Create("RewardButton");
    auto* button = go->AddComponent<RewardVideoButton>();
    button->reward = 25;
    // The text is filled from the number while the frame runs, so the reward has to be set before
    // this.
    Frames(1);
    EXPECT_EQ(button->rewardTxt, "25");
    dr::LogCapture log;
    button->ShowRewardVideo();
    button->ShowNormalAd();
    // Each of the two methods writes the same line once, and neither reaches the SDK.
    EXPECT_EQ(log.CountContaining(RewardVideoButton::NotConnectedLog), 2u);
    EXPECT_EQ(dr::AdSdk::Recorded().rewardedShown, 0);
}
