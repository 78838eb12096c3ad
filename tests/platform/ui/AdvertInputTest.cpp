// With a player there, the consent dialog and adverts sit over the interface: what is under
// them cannot be pressed, and the click that closes one does not also land on the button below.
#include <memory>

#include "UIFixture.hpp"
#include "platform/ads/AdSdk.hpp"
#include "platform/ads/AdxSdk.hpp"
#include "platform/ads/InterstitialAd.hpp"

namespace {

class AdvertInputTest : public UITest {
  protected:
    void TearDown() override {
        ad_.reset();
        dr::AdSdk::Configure(dr::AdSdkSettings{});
        UITest::TearDown();
    }
    // A full-screen button under an interstitial that is on screen.
    void ShowAdvertOver(dr::AdInteraction interaction) {
        dr::AdSdkSettings settings;
        settings.failureRate = 0.f;
        settings.interaction = interaction;
        dr::AdSdk::Configure(settings);
        dr::GameObject* canvas = MakeCanvas("Canvas");
        clicks_.Watch(MakeButton("Under", canvas, {960.f, 540.f}, {1920.f, 1080.f}));
        dr::AdxSdk::Initialize({"5f3c9a1b7d2e4f60a8b1c3d5", 0}, [](const std::string&) {});
        ad_ = dr::InterstitialAd::Create("8e2d4c6a0b1f3e5d7c9a2b4e");
        ad_->Load();
        Frames(static_cast<int>(settings.loadDelaySeconds * 60.f) + 5);
        ad_->Show();
        Frames();
        ASSERT_TRUE(dr::AdSdk::AdvertShown());
    }

    ClickCounter clicks_;
    std::shared_ptr<dr::InterstitialAd> ad_;
};

TEST_F(AdvertInputTest, ThePlayerCannotPressThroughAnAdvertNorThroughTheClickThatClosesIt) {
    ShowAdvertOver(dr::AdInteraction::Interactive);
    TapAt(At({960.f, 540.f}));
    EXPECT_EQ(clicks_.downs, 0);

    Frames(static_cast<int>(dr::AdSdk::Settings().closeDelaySeconds * 60.f) + 5);
    ASSERT_TRUE(dr::AdSdk::CloseAvailable());
    const dr::RectF close = dr::AdSdk::CloseButtonRect();
    TapAt({close.x + close.w / 2, close.y + close.h / 2});
    EXPECT_FALSE(dr::AdSdk::AdvertShown());
    EXPECT_EQ(clicks_.downs, 0) << "the closing click fell through";

    TapAt(At({960.f, 540.f}));
    EXPECT_EQ(clicks_.clicks, 1);
}

TEST_F(AdvertInputTest, ScriptedRunsWithNobodyThereGoOnUnderAnAdvert) {
    ShowAdvertOver(dr::AdInteraction::Automatic);
    TapAt(At({960.f, 540.f}));
    EXPECT_EQ(clicks_.clicks, 1);
}

}  // namespace
