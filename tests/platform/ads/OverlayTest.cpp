/*
 * Checks what the advert overlay draws and how it reacts to a pointer. A painter that only records
 * stands in for the screen, so a test can ask which texts were drawn, while clicks go through the
 * normal input path in real frames. The rectangles the SDK reports for its buttons are the link
 * between the two: the tests click where the overlay says a button is, not at fixed coordinates.
 */
#include <string>
#include <vector>

#include "platform/ads/AdxSdk.hpp"
#include "platform/ads/InterstitialAd.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/render/Screen.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/EventSystem.hpp"
#include "support/AdTestSupport.hpp"

namespace {

// Keeps the texts drawn and counts the rectangles.
class RecordingPainter : public dr::Painter {
  public:
    // Images and clipping are accepted and ignored; the checks rest on texts and filled rectangles
    // alone.
    void DrawSprite(const dr::Sprite&, const dr::RectF&, dr::Color, float) override {}
    void DrawSpriteFilled(const dr::Sprite&, const dr::RectF&, dr::Color, dr::FillMethod,
                          float) override {}
    void FillRect(const dr::RectF&, dr::Color) override { ++rects; }
    void DrawText(std::string_view utf8, const dr::TextStyle&, const dr::RectF&,
                  dr::Color) override {
        texts.emplace_back(utf8);
    }
    void PushClip(const dr::RectF&) override {}
    void PopClip() override {}
    // Compares whole strings, so "3" is not found inside a longer text. Texts pile up over draws,
    // which is why each moment to be checked gets a painter of its own.
    bool Drew(std::string_view text) const {
        for (const auto& t : texts)
            if (t == text) return true;
        return false;
    }

    int rects = 0;
    std::vector<std::string> texts;
};

class OverlayTest : public AdTest {
  protected:
    void SetUp() override {
        AdTest::SetUp();
        // Comes after the base set-up, which resets the world and would take away an input system
        // created earlier.
        dr::InputSystem::Ensure();
        dr::Screen::ResetToDefault();
        settings.interaction = dr::AdInteraction::Interactive;
        Configure();
    }
    void TearDown() override {
        dr::Input::Reset();
        AdTest::TearDown();
    }
    static void Click(const dr::RectF& r) {
        // Button rectangles are in drawable pixels, but pointers are injected in window units.
        // Converting (1, 1) gives the scale: at 2 drawable pixels per unit, a button at x 100 with
        // width 40 is clicked at 120 / 2 = 60.
        const glm::vec2 drawable = dr::Screen::WindowToDrawable({1.f, 1.f});
        const float x = (r.x + r.w / 2) / drawable.x, y = (r.y + r.h / 2) / drawable.y;
        dr::Input::InjectPointer(dr::kMousePointerId, x, y, true);
        // Press and release need a frame each, so that the press is seen as held before it ends. A
        // click therefore moves time on by two frames.
        Frames(1);
        dr::Input::InjectPointer(dr::kMousePointerId, x, y, false);
        Frames(1);
    }
};

}  // namespace

TEST_F(OverlayTest, NothingIsDrawnWhenNothingIsUp) {
    RecordingPainter painter;
    dr::AdSdk::Draw(painter);
    EXPECT_EQ(painter.rects, 0);
    EXPECT_TRUE(painter.texts.empty());
    // With no advert up, the button's rectangle is the default one, not the place where it was
    // last shown.
    EXPECT_EQ(dr::AdSdk::CloseButtonRect(), dr::RectF{});
}

TEST_F(OverlayTest, TheConsentDialogIsAnsweredByAClickOnItsButton) {
    dr::AdxSdk::Initialize({"5f3c9a1b7d2e4f60a8b1c3d5", 1}, [](const std::string&) {});
    RecordingPainter painter;
    // No frame has run since initialising, so the dialog must be ready to draw at once.
    dr::AdSdk::Draw(painter);
    EXPECT_TRUE(painter.Drew("Accept"));
    EXPECT_TRUE(painter.Drew("Decline"));
    Click(dr::AdSdk::DeclineButtonRect());
    EXPECT_FALSE(dr::AdSdk::ConsentDialogShown());
    EXPECT_EQ(dr::AdxSdk::GetConsentState(), 2);
}

// A finger that answers the dialog makes a pointer player: the next screen's default control
// takes the focus without the keyboard's focus box.
TEST_F(OverlayTest, AClickOnTheDialogHidesTheFocusOfTheScreenAfterIt) {
    dr::EventSystem& events = dr::EventSystem::Get();  // as in the game, there from the start
    dr::AdxSdk::Initialize({"5f3c9a1b7d2e4f60a8b1c3d5", 1}, [](const std::string&) {});
    Frames(1);  // the dialog is up at the start of the frame the click comes in
    Click(dr::AdSdk::AcceptButtonRect());
    ASSERT_FALSE(dr::AdSdk::ConsentDialogShown());
    // Created only after the click, so the hidden focus box must come from the pointer use
    // remembered from the dialog, not from a click on this button.
    auto* button = dr::GameObject::Create("Start")->AddComponent<dr::Button>();
    events.SetDefaultSelected(button);
    EXPECT_EQ(events.selected(), button);
    EXPECT_FALSE(events.focusVisible());
}

TEST_F(OverlayTest, TheHouseAdvertShowsItsCloseButtonOnlyOnceItWorks) {
    dr::AdxSdk::Initialize({"5f3c9a1b7d2e4f60a8b1c3d5", 0}, [](const std::string&) {});
    auto ad = dr::InterstitialAd::Create("8e2d4c6a0b1f3e5d7c9a2b4e");
    ad->Load();
    RunUntil(settings.loadDelaySeconds + 0.1);
    ad->Show();
    // Taken before the early click, whose two frames then count towards the delay and do not
    // lengthen the wait.
    const double shownAt = dr::Time::UnscaledTimeExact();

    RecordingPainter early;
    dr::AdSdk::Draw(early);
    EXPECT_TRUE(early.Drew(settings.houseTitle));
    EXPECT_TRUE(early.Drew("3"));  // the countdown to the close button
    EXPECT_FALSE(early.Drew("X"));
    Click(dr::AdSdk::CloseButtonRect());  // too early: nothing happens
    EXPECT_TRUE(dr::AdSdk::AdvertShown());

    RunUntil(shownAt + settings.closeDelaySeconds);
    RecordingPainter later;
    dr::AdSdk::Draw(later);
    EXPECT_TRUE(later.Drew("X"));
    Click(dr::AdSdk::CloseButtonRect());
    EXPECT_FALSE(dr::AdSdk::AdvertShown());
}
