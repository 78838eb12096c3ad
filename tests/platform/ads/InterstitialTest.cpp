/*
 * Follows an interstitial advert through loading, showing and closing, with time advanced in 60 Hz
 * frames. Loading takes a configured delay of real time and ends in a loaded advert or an error
 * code; showing uses the advert up and silences the audio until it closes. Results reach the
 * handlers as events at the end of a frame, so a test steps at least one frame before it counts
 * them. The SDK has to be initialised before a load can succeed.
 */
#include <memory>
#include <vector>

#include "platform/ads/AdxSdk.hpp"
#include "platform/ads/InterstitialAd.hpp"
#include "platform/audio/AudioListener.hpp"
#include "platform/services/Log.hpp"
#include "support/AdTestSupport.hpp"

namespace {

class InterstitialTest : public AdTest {
  protected:
    void InitSdk() {
        dr::AdxSdk::Initialize({"5f3c9a1b7d2e4f60a8b1c3d5", 0}, [](const std::string&) {});
        Frames(1);
    }
    // Returns an advert whose load time has run out, without checking that it loaded. The extra
    // 0.05 seconds are about three frames, which leaves room for the load to finish and be
    // reported.
    std::shared_ptr<dr::InterstitialAd> LoadedAd() {
        auto ad = dr::InterstitialAd::Create("8e2d4c6a0b1f3e5d7c9a2b4e");
        // Adds to the fixture's own counter, so the fixture must outlive the advert's events.
        ad->OnAdClosed = [this] { ++closed; };
        ad->Load();
        RunUntil(dr::Time::UnscaledTimeExact() + settings.loadDelaySeconds + 0.05);
        return ad;
    }
    int closed = 0;
};

}  // namespace

TEST_F(InterstitialTest, LoadsAfterTheDelayOnRealTime) {
    InitSdk();
    dr::Time::timeScale(0.f);  // a paused game does not hold up the SDK
    auto ad = dr::InterstitialAd::Create("8e2d4c6a0b1f3e5d7c9a2b4e");
    ad->Load();
    const double start = dr::Time::UnscaledTimeExact();
    // Running can overshoot its target by less than one frame, about 0.017 seconds, so a margin of
    // 0.1 still ends before the load is due.
    RunUntil(start + settings.loadDelaySeconds - 0.1);
    EXPECT_TRUE(ad->IsLoading());
    EXPECT_FALSE(ad->IsLoaded());
    RunUntil(start + settings.loadDelaySeconds + 0.02);
    EXPECT_TRUE(ad->IsLoaded());
    EXPECT_EQ(dr::AdSdk::Recorded().interstitialLoads, 1);
}

TEST_F(InterstitialTest, FailedLoadsReportTheirErrorCode) {
    struct Case {
        const char* name;
        bool initialised;
        const char* unit;
        float failureRate;
        int code;  // 0: loads
    };
    // The cases separate the causes: a failure rate of 1 gives no fill, while an empty unit or an
    // SDK that was not started is an invalid request even at a rate of 0.
    const Case cases[] = {
        {"no fill", true, "8e2d4c6a0b1f3e5d7c9a2b4e", 1.f, dr::InterstitialAd::kErrorNoFill},
        {"no unit", true, "", 0.f, dr::InterstitialAd::kErrorInvalidRequest},
        {"SDK not started", false, "8e2d4c6a0b1f3e5d7c9a2b4e", 0.f,
         dr::InterstitialAd::kErrorInvalidRequest},
        {"fills", true, "8e2d4c6a0b1f3e5d7c9a2b4e", 0.f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case with an SDK that is not initialised and with counters at zero. The "not
        // started" case depends on the first, and the check for exactly one failure on the second.
        Restart();
        settings.failureRate = c.failureRate;
        Configure();
        if (c.initialised) InitSdk();
        auto ad = dr::InterstitialAd::Create(c.unit);
        std::vector<int> codes;
        ad->OnAdFailedToLoad = [&codes](int code) { codes.push_back(code); };
        ad->Load();
        RunUntil(dr::Time::UnscaledTimeExact() + settings.loadDelaySeconds + 0.05);
        if (c.code == 0) {
            EXPECT_TRUE(codes.empty());
            EXPECT_TRUE(ad->IsLoaded());
        } else {
            EXPECT_EQ(codes, std::vector<int>{c.code});
            EXPECT_FALSE(ad->IsLoaded());
            EXPECT_EQ(dr::AdSdk::Recorded().interstitialLoadFailures, 1);
        }
    }
}

TEST_F(InterstitialTest, TheFailureRateIsDrawnFromTheGamesGenerator) {
    settings.failureRate = 0.5f;
    Configure();
    InitSdk();
    // Holds on to every advert until the end, because one that is dropped while loading reports
    // nothing and would be missing from the count.
    std::vector<std::shared_ptr<dr::InterstitialAd>> ads;
    for (int i = 0; i < 200; ++i) {
        ads.push_back(dr::InterstitialAd::Create("8e2d4c6a0b1f3e5d7c9a2b4e"));
        ads.back()->Load();
    }
    RunUntil(settings.loadDelaySeconds + 0.1);
    const int failures = dr::AdSdk::Recorded().interstitialLoadFailures;
    // With 200 loads at a rate of 0.5, about 100 should fail, give or take 7. The bounds lie 40
    // away on either side, so they catch a rate that is ignored without depending on the exact
    // sequence drawn.
    EXPECT_GT(failures, 60);
    EXPECT_LT(failures, 140);
}

TEST_F(InterstitialTest, TheCloseButtonAppearsAfterThreeSecondsAndTheCloseComesAsAnEvent) {
    settings.interaction = dr::AdInteraction::Interactive;
    Configure();
    InitSdk();
    auto ad = LoadedAd();
    ASSERT_TRUE(ad->IsLoaded());
    ad->Show();
    ASSERT_TRUE(dr::AdSdk::AdvertShown());
    EXPECT_EQ(dr::AdSdk::AdvertKind(), dr::AdKind::Interstitial);
    EXPECT_FALSE(ad->IsLoaded());  // one showing per advert
    EXPECT_TRUE(dr::AudioListener::pause());
    const double shownAt = dr::Time::UnscaledTimeExact();

    // At most one frame past 2.95 is about 2.967, so the button cannot be due yet.
    RunUntil(shownAt + 2.95);
    EXPECT_FALSE(dr::AdSdk::CloseAvailable());
    EXPECT_FALSE(dr::AdSdk::CloseAdvert());
    RunUntil(shownAt + 3.0);
    EXPECT_TRUE(dr::AdSdk::CloseAvailable());
    RunUntil(shownAt + 30.0);  // a player may look at it as long as they like
    EXPECT_TRUE(dr::AdSdk::AdvertShown());

    EXPECT_TRUE(dr::AdSdk::CloseAdvert());
    EXPECT_FALSE(dr::AdSdk::AdvertShown());
    EXPECT_FALSE(dr::AudioListener::pause());
    EXPECT_EQ(closed, 0);  // delivered at the end of the frame
    Frames(1);
    EXPECT_EQ(closed, 1);
    // The close must be reported once, not again on later frames.
    Frames(5);
    EXPECT_EQ(closed, 1);
}

TEST_F(InterstitialTest, HeadlessTheAdvertClosesItself) {
    InitSdk();
    auto ad = LoadedAd();
    ad->Show();
    const double shownAt = dr::Time::UnscaledTimeExact();
    // Both margins are wider than a frame, so the advert is seen just before and just after its
    // automatic close.
    RunUntil(shownAt + settings.autoCloseSeconds - 0.05);
    EXPECT_TRUE(dr::AdSdk::AdvertShown());
    RunUntil(shownAt + settings.autoCloseSeconds + 0.05);
    EXPECT_FALSE(dr::AdSdk::AdvertShown());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(dr::AdSdk::Recorded().interstitialsShown, 1);
    EXPECT_EQ(dr::AdSdk::Recorded().interstitialsClosed, 1);
}

TEST_F(InterstitialTest, AClosedHandlerMayReplaceTheAdvertItBelongsTo) {
    InitSdk();
    std::shared_ptr<dr::InterstitialAd> current = LoadedAd();
    // The handler captures the test's own pointer by reference and lets go of the advert whose
    // event is being delivered. The SDK therefore has to keep that advert alive until the handler
    // returns.
    current->OnAdClosed = [&current] {
        current->Destroy();
        current = dr::InterstitialAd::Create("8e2d4c6a0b1f3e5d7c9a2b4e");
        current->Load();
    };
    // A weak pointer watches the first advert without owning it. A shared one would keep it alive,
    // and the expiry check below could never pass.
    std::weak_ptr<dr::InterstitialAd> first = current;
    current->Show();
    RunUntil(dr::Time::UnscaledTimeExact() + settings.autoCloseSeconds + 0.1);
    EXPECT_TRUE(first.expired());
    EXPECT_TRUE(current->IsLoading());
}

TEST_F(InterstitialTest, ShowingBeforeItIsLoadedDoesNothing) {
    InitSdk();
    auto ad = dr::InterstitialAd::Create("8e2d4c6a0b1f3e5d7c9a2b4e");
    int closed = 0;
    ad->OnAdClosed = [&closed] { ++closed; };
    dr::LogCapture log;
    ad->Show();  // never loaded
    ad->Load();
    ad->Show();  // still loading
    EXPECT_FALSE(dr::AdSdk::AdvertShown());
    // One warning for each refused call: the first before any load, the second during it.
    EXPECT_EQ(log.Count(dr::LogLevel::Warning), 2u);
    Frames(10);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(dr::AdSdk::Recorded().interstitialsShown, 0);
}

TEST_F(InterstitialTest, ADestroyedOrDroppedAdvertReportsNothing) {
    InitSdk();
    int events = 0;
    auto destroyed = dr::InterstitialAd::Create("8e2d4c6a0b1f3e5d7c9a2b4e");
    destroyed->OnAdFailedToLoad = [&events](int) { ++events; };
    destroyed->Load();
    destroyed->Destroy();
    auto dropped = dr::InterstitialAd::Create("");
    dropped->OnAdFailedToLoad = [&events](int) { ++events; };
    // The empty unit would end in an error event if the advert were kept, so silence here shows
    // that dropping it cancels the report.
    dropped->Load();
    dropped.reset();
    // Runs past the moment when both loads would have been settled.
    RunUntil(settings.loadDelaySeconds + 0.1);
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(destroyed->IsLoaded());
}
