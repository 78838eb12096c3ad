/*
 * These tests play the title intro on simulated time and count how often it reports completion.
 * Activating the title's object starts it; it then ends by itself or is skipped by tap, key or pad
 * button, and each way must report once and leave the object inactive.
 */
#include "ViewTestSupport.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/UI.hpp"
#include "ui/OverlayBuilders.hpp"
#include "ui/UITitle.hpp"

namespace {

class TitleTest : public ViewTest {
  protected:
    void SetUp() override {
        ViewTest::SetUp();
        title_ = &BuildUITitle(MakeCanvas());
        // Counting calls instead of setting a flag lets the tests catch a second completion.
        title_->onComplete = [this] { ++completed_; };
        title_->gameObject().SetActive(true);  // as the game controller does when it boots
    }
    UITitle* title_ = nullptr;
    int completed_ = 0;
};

TEST_F(TitleTest, IntroEndsOnItsOwnAfterNineSeconds) {
    // The two checks at 5.4 s and 5.6 s bracket the moment the start button becomes usable; those
    // at 8.9 s and 9.1 s below do the same for the end of the intro.
    Seconds(5.4f);
    EXPECT_FALSE(title_->startBtn->interactable());
    EXPECT_NEAR(title_->titleCanvasGroup->alpha(), 1.f, 1e-3f);
    Seconds(0.2f);
    EXPECT_TRUE(title_->startBtn->interactable());
    Seconds(3.3f);  // 8.9 s
    EXPECT_EQ(completed_, 0);
    EXPECT_TRUE(title_->gameObject().activeSelf());
    Seconds(0.2f);
    EXPECT_EQ(completed_, 1);
    EXPECT_FALSE(title_->gameObject().activeSelf());
    Seconds(2.f);
    EXPECT_EQ(completed_, 1);
}

TEST_F(TitleTest, SkipEndsTheIntroAtOnceAndOnlyOnce) {
    Seconds(1.f);
    ASSERT_TRUE(dr::UI::Tap("TitleSkip"));
    Frames();
    EXPECT_EQ(completed_, 1);
    EXPECT_FALSE(title_->gameObject().activeSelf());
    EXPECT_EQ(title_->canvasGroup->alpha(), 0.f);
    // Calls the handler directly, as the hidden button can no longer be tapped. Neither this nor
    // the ten seconds after it, longer than the whole intro, may report completion again.
    title_->OnFastClick();
    Seconds(10.f);
    EXPECT_EQ(completed_, 1);
}

TEST_F(TitleTest, AnyKeyOrPadButtonSkipsTheIntroAsATapDoes) {
    for (bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "pad" : "key");
        completed_ = 0;
        title_->gameObject().SetActive(true);
        title_->canvasGroup->alpha(1.f);
        Seconds(0.5f);
        if (pad) {
            // Press and release both arrive before the next frame, so the skip must also work for
            // a press too short to be held during any frame.
            dr::Input::InjectGamepadButton(dr::GamepadButton::Start, true);
            dr::Input::InjectGamepadButton(dr::GamepadButton::Start, false);
        } else {
            dr::Input::InjectKey("Space", true);
            dr::Input::InjectKey("Space", false);
        }
        Frames();
        EXPECT_EQ(completed_, 1);
        EXPECT_FALSE(title_->gameObject().activeSelf());
        // The skipped title is spent, so the next pass gets a new one. The callback belongs to the
        // title object and has to be attached again.
        title_ = &BuildUITitle(MakeCanvas());
        title_->onComplete = [this] { ++completed_; };
    }
}

}  // namespace
