/*
 * These tests check the in-run controls and the top bar for several screen sizes and both hands.
 * The fixture sets the size and the preferred hand, builds both views on one canvas, shows them
 * and waits out their entry animations, so each test measures elements at rest. Rectangles are
 * read back in screen pixels by element name and compared with the screen edges and with one
 * another. A separate test feeds heights straight to the depth arrow's angle function and needs no
 * scene.
 */
#include <ostream>
#include <string>
#include <vector>

#include "ViewTestSupport.hpp"
#include "platform/render/RectF.hpp"
#include "platform/ui/UI.hpp"
#include "profile/DataManager.hpp"
#include "ui/HudBuilders.hpp"
#include "ui/UIGamePlay.hpp"
#include "ui/UITop.hpp"

namespace {

// The right and bottom edges get half a pixel of slack for float rounding; the left and top get
// none. On a 1440 wide screen a right edge at 1440.4 passes and one at 1440.6 fails.
bool Inside(const dr::RectF& inner, float w, float h) {
    return inner.x >= 0.f && inner.y >= 0.f && inner.x + inner.w <= w + 0.5f &&
           inner.y + inner.h <= h + 0.5f;
}
// The comparisons are strict, so rectangles that only share an edge do not overlap: one spanning x
// 0 to 100 and one starting at x 100 give 100 < 100, which is false.
bool Overlap(const dr::RectF& a, const dr::RectF& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

struct HandCase {
    int width, height;
    bool rightHanded;
};
// GoogleTest finds this by argument-dependent lookup to print the parameter of a failing case, so
// it has to stay in the same namespace as HandCase.
void PrintTo(const HandCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height << (c.rightHanded ? " right-handed" : " left-handed");
}

class GamePlayLayoutTest : public ViewTest, public ::testing::WithParamInterface<HandCase> {
  protected:
    void SetUp() override {
        ViewTest::SetUp();
        const HandCase c = GetParam();
        dr::Screen::SetSize(c.width, c.height);
        // The hand is stored before the view is built and pushed, so the layout that comes up is
        // already the one for this case.
        DataManager::instance().user().isRightHandUI = c.rightHanded;
        dr::GameObject& canvas = MakeCanvas();
        manager_ = canvas.AddComponent<UIManager>();
        view_ = &BuildUIGamePlay(canvas);
        manager_->RegisterView(*view_);
        top_ = &BuildUITop(canvas);
        manager_->topUI = top_;
        // The top bar is hidden on its first frame, so that frame has to pass before ShowUI; the
        // other way round the bar could be hidden again.
        Frames();
        manager_->PushView<UIGamePlay>();
        top_->ShowUI();
        Seconds(0.6f);  // entry animations done
    }
    // The active element of that name (both layouts use the same names).
    dr::RectF RectOf(const char* name) {
        dr::GameObject* go = dr::World::Get().Find(name);
        EXPECT_NE(go, nullptr) << name;
        // EXPECT_NE does not stop the test, so a missing element yields an empty rectangle here
        // instead of a null dereference, and the failure above carries its name.
        return go ? dr::RectTransform::Of(*go).ScreenRect() : dr::RectF{};
    }
    UIManager* manager_ = nullptr;
    UIGamePlay* view_ = nullptr;
    UITop* top_ = nullptr;
};

TEST_P(GamePlayLayoutTest, HandednessPicksTheLayoutAndItsShieldButton) {
    const bool right = GetParam().rightHanded;
    EXPECT_EQ(view_->rightHandUis[0]->activeSelf(), right);
    EXPECT_EQ(view_->leftHandUis[0]->activeSelf(), !right);
    view_->ShowShield();
    EXPECT_EQ(view_->rightShield->activeSelf(), right);
    EXPECT_EQ(view_->leftShield->activeSelf(), !right);
    view_->HideShield();
    EXPECT_FALSE(view_->rightShield->activeSelf());
    EXPECT_FALSE(view_->leftShield->activeSelf());

    // Weapons sit on the side of the preferred hand, climbing on the other.
    view_->ShowShield();
    Frames();
    const float mid = static_cast<float>(GetParam().width) * 0.5f;
    const dr::RectF climb = RectOf("ClimbButton"), gun = RectOf("GunButton");
    // One comparison serves both hands, because its result must equal the flag. Only the left edge
    // is compared: at 1440 wide the middle is 720, so a right-handed gun button must start beyond
    // 720 and a left-handed one at or before it.
    EXPECT_EQ(gun.x > mid, right);
    EXPECT_EQ(climb.x > mid, !right);
}

TEST_P(GamePlayLayoutTest, EveryControlIsOnScreenAndClearOfTheOthers) {
    view_->ShowShield();
    top_->enabled(false);  // keeps the "full" hint up without a submarine
    top_->fullCanTouch->SetActive(true);
    Frames();
    const float w = static_cast<float>(GetParam().width), h = static_cast<float>(GetParam().height);
    const char* names[] = {"ClimbButton", "GunButton",   "RocketButton",    "ShieldButton",
                           "PauseButton", "TopBarPlate", "TopShieldButton", "ShieldFullHint"};
    std::vector<dr::RectF> rects;
    for (const char* name : names) {
        const dr::RectF r = RectOf(name);
        EXPECT_TRUE(Inside(r, w, h)) << name;
        rects.push_back(r);
    }
    for (std::size_t i = 0; i < rects.size(); ++i) {
        // Starting at i + 1 visits each pair once and never compares an element with itself; eight
        // names make 28 pairs.
        for (std::size_t j = i + 1; j < rects.size(); ++j) {
            EXPECT_FALSE(Overlap(rects[i], rects[j])) << names[i] << " / " << names[j];
        }
    }
}

TEST_P(GamePlayLayoutTest, ClimbAndGunAreHeldAtOnceByTwoPointers) {
    ASSERT_TRUE(dr::UI::Hold("ClimbButton"));
    ASSERT_TRUE(dr::UI::Hold("GunButton"));
    Frames();
    EXPECT_TRUE(view_->isMoveUp);
    EXPECT_TRUE(view_->isFire);
    // Five more frames without new input show that a hold is a lasting state and not a single
    // pulse on the frame of the press.
    Frames(5);
    EXPECT_TRUE(view_->isMoveUp && view_->isFire);

    // The pointers are let go one at a time, to show that ending one hold leaves the other
    // control's flag alone.
    ASSERT_TRUE(dr::UI::Release("ClimbButton"));
    Frames();
    EXPECT_FALSE(view_->isMoveUp);
    EXPECT_TRUE(view_->isFire);
    ASSERT_TRUE(dr::UI::Release("GunButton"));
    Frames();
    EXPECT_FALSE(view_->isFire);
}

INSTANTIATE_TEST_SUITE_P(FourThreeToTwentyOneNine, GamePlayLayoutTest,
                         ::testing::Values(HandCase{1440, 1080, true}, HandCase{1440, 1080, false},
                                           HandCase{1920, 1080, true}, HandCase{1920, 1080, false},
                                           HandCase{2520, 1080, true}, HandCase{2520, 1080, false},
                                           HandCase{1280, 720, true}),
                         [](const ::testing::TestParamInfo<HandCase>& info) {
                             // The result becomes part of the test name, such as 1440x1080Right.
                             // GoogleTest needs these names to be unique and made of letters,
                             // digits and underscores, so the text from PrintTo, with its space
                             // and hyphen, would not do.
                             const HandCase& c = info.param;
                             return std::to_string(c.width) + "x" + std::to_string(c.height) +
                                    (c.rightHanded ? "Right" : "Left");
                         });

TEST(DepthArrow, AngleFollowsTheSubmarinesHeight) {
    struct Case {
        float y, degrees;
    };
    // The angle grows by 11.25 degrees per unit of height, so 2 gives 22.5, and it stops at 45
    // either way: heights of 4 and 10 both give 45, and -4 and -10 both give -45.
    for (const Case c : {Case{-10.f, -45.f}, Case{-4.f, -45.f}, Case{0.f, 0.f}, Case{2.f, 22.5f},
                         Case{4.f, 45.f}, Case{10.f, 45.f}}) {
        EXPECT_FLOAT_EQ(UITop::DepthArrowAngle(c.y), c.degrees) << c.y;
    }
}

}  // namespace
