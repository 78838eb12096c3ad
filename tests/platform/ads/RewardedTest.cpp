/*
 * Runs rewarded adverts from load to close and records every event as text in one list, so that
 * the order is checked along with the content. Staying to the end gives the reward and then the
 * close, leaving early gives the close alone, and failures arrive as messages. Unlike the
 * interstitial tests, nothing here initialises the consent SDK first.
 */
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/RewardedAd.hpp"
#include "platform/audio/AudioListener.hpp"
#include "support/AdTestSupport.hpp"

namespace {

class RewardedTest : public AdTest {
  protected:
    // The handlers are attached before loading, so a failed load is recorded too. The advert is
    // returned whether or not it loaded.
    std::shared_ptr<dr::RewardedAd> LoadedVideo() {
        auto ad = dr::RewardedAd::Create("ca-app-pub-3940256099942544/5224354917");
        ad->OnUserEarnedReward = [this](const dr::AdReward&) { events.push_back("earned"); };
        ad->OnAdClosed = [this] { events.push_back("closed"); };
        ad->OnAdFailedToShow = [this](const std::string& e) { events.push_back("show: " + e); };
        ad->OnAdFailedToLoad = [this](const std::string& e) { events.push_back("load: " + e); };
        ad->LoadAd(dr::AdRequest().AddExtra("npa", "1"));
        RunUntil(dr::Time::UnscaledTimeExact() + settings.loadDelaySeconds + 0.05);
        return ad;
    }
    std::vector<std::string> events;
};

}  // namespace

TEST_F(RewardedTest, WatchedToTheEndEarnsTheRewardThenCloses) {
    auto ad = LoadedVideo();
    ASSERT_TRUE(ad->IsLoaded());
    const std::string* npa = dr::AdSdk::Recorded().lastRewardedRequest.Extra("npa");
    ASSERT_NE(npa, nullptr);
    EXPECT_EQ(*npa, "1");
    ad->Show();
    EXPECT_EQ(dr::AdSdk::AdvertKind(), dr::AdKind::Rewarded);
    // Nobody closes the advert here: in automatic mode, reaching the reward time both earns and
    // closes.
    RunUntil(dr::Time::UnscaledTimeExact() + settings.rewardSeconds + 0.05);
    EXPECT_EQ(events, (std::vector<std::string>{"earned", "closed"}));
    EXPECT_EQ(dr::AdSdk::Recorded().rewardsEarned, 1);
    EXPECT_EQ(dr::AdSdk::Recorded().rewardedShown, 1);
}

TEST_F(RewardedTest, ClosedEarlyEarnsNothing) {
    settings.interaction = dr::AdInteraction::Interactive;
    Configure();
    auto ad = LoadedVideo();
    ad->Show();
    // Long enough for the close button, but it has to be shorter than the reward time for this
    // case to mean anything.
    RunUntil(dr::Time::UnscaledTimeExact() + settings.closeDelaySeconds + 0.05);
    EXPECT_TRUE(dr::AdSdk::CloseAdvert());
    Frames(1);
    EXPECT_EQ(events, std::vector<std::string>{"closed"});
}

TEST_F(RewardedTest, FailuresArriveAsEvents) {
    settings.failureRate = 1.f;
    Configure();
    auto ad = LoadedVideo();
    EXPECT_FALSE(ad->IsLoaded());
    // Showing an advert that failed to load must leave the screen and the sound alone, and report
    // the refusal through its own event.
    ad->Show();
    EXPECT_FALSE(dr::AdSdk::AdvertShown());
    EXPECT_FALSE(dr::AudioListener::pause());
    Frames(1);
    // The load error was delivered while waiting in LoadedVideo, so it stands before the show
    // error, which needed one more frame.
    EXPECT_EQ(events,
              (std::vector<std::string>{std::string("load: ") + dr::RewardedAd::kErrorNoFill,
                                        std::string("show: ") + dr::RewardedAd::kErrorNotReady}));
}
