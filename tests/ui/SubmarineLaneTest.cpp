/*
 * These tests check that the run's controls stay out of the vertical strip of screen in which the
 * submarine flies, on screens from 4:3 to 21:9 and for both hands. The fixture recreates the
 * camera and canvas scaling, then freezes the controller and the submarine so that only the layout
 * is at work. One test converts the submarine's width from world units to pixels and compares it
 * with each control's rectangle; the other changes the window's shape and back and expects the gun
 * button to return to its place.
 */
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "ViewTestSupport.hpp"
#include "combat/Player.hpp"
#include "game/GameManager.hpp"
#include "game/scripts/AutoReferenceResolutionMatch.hpp"
#include "platform/render/Camera.hpp"
#include "platform/services/Files.hpp"
#include "platform/services/Prefs.hpp"
#include "profile/DataManager.hpp"
#include "ui/HudBuilders.hpp"
#include "ui/UIGamePlay.hpp"
#include "ui/UITop.hpp"

namespace {

struct LaneCase {
    int width, height;
    bool rightHanded;
};
// Gives failing cases a readable parameter; GoogleTest finds it through the namespace of LaneCase.
void PrintTo(const LaneCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height << (c.rightHanded ? " right-handed" : " left-handed");
}

// The run's controls on the game's canvas, with the game's camera (5 units above and below its
// centre) and the submarine held at x = -5.
class SubmarineLaneTest : public ViewTest, public ::testing::WithParamInterface<LaneCase> {
  protected:
    void SetUp() override {
        ViewTest::SetUp();
        // The profile is redirected before the first use of DataManager in this fixture, so the
        // hand chosen below belongs to the private folder.
        data_.emplace("lane");

        const LaneCase c = GetParam();
        dr::Screen::SetSize(c.width, c.height);
        dr::GameObject& cameraGo = *dr::GameObject::Create("Main Camera");
        cameraGo.tag = "MainCamera";
        cameraGo.transform().position({0.f, 0.f, -10.f});
        cameraGo.AddComponent<dr::Camera>()->orthographicSize = 5.f;

        dr::GameObject& canvas = MakeCanvas();
        // MakeCanvas leaves the scaler's mode and reference size alone, so they are set here. With
        // ScaleWithScreenSize, element sizes are given for a 1920 x 1080 reference and scaled to
        // the real screen.
        canvas.GetComponent<dr::CanvasScaler>()->uiScaleMode =
            dr::CanvasScaler::Mode::ScaleWithScreenSize;
        canvas.GetComponent<dr::CanvasScaler>()->referenceResolution = {1920.f, 1080.f};
        canvas.AddComponent<AutoReferenceResolutionMatch>();
        manager_ = canvas.AddComponent<UIManager>();
        view_ = &BuildUIGamePlay(canvas);
        manager_->RegisterView(*view_);
        top_ = &BuildUITop(canvas);
        manager_->topUI = top_;
        auto* gm = dr::GameObject::Create("GameManager")->AddComponent<GameManager>();
        player_ = dr::GameObject::Create("Submarine")->AddComponent<Player>();
        player_->transform().position({-5.f, 0.3f, 0.f});
        gm->Player(player_);
        // One frame runs with everything enabled, so the components get their start-up done before
        // two of them are switched off.
        Frames();
        // Only the submarine's place matters here; the controller's menu does not run.
        gm->enabled(false);
        player_->enabled(false);
        // The position is set again because the frame above ran with the submarine still enabled
        // and may have moved it. From here on it stays at x = -5.
        player_->transform().position({-5.f, 0.3f, 0.f});
        DataManager::instance().user().isRightHandUI = c.rightHanded;
        manager_->PushView<UIGamePlay>();
        top_->ShowUI();
        player_->shieldEnegry(100.f);
        Seconds(0.6f);  // entry animation done
    }
    void TearDown() override {
        ViewTest::TearDown();
        // The folder goes last, after the world and the objects that may use it.
        data_.reset();
    }
    std::optional<PrivateDataFolder> data_;
    UIManager* manager_ = nullptr;
    UIGamePlay* view_ = nullptr;
    UITop* top_ = nullptr;
    Player* player_ = nullptr;
};

TEST_P(SubmarineLaneTest, NothingOfTheRunsInterfaceCoversTheColumnTheSubmarineFliesIn) {
    const LaneCase c = GetParam();
    const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
    // The raised shield (2.7 units wide, centred 0.09 ahead of the pivot) is the widest the
    // submarine gets; it flies from the sea floor to the surface.
    const float halfView = 5.f * w / h;
    // Maps world x from -halfView..halfView to 0..w pixels, which holds because the camera sits at
    // x = 0. The scale works out at h / 10, or 108 pixels per unit on a 1080 high screen of any
    // width.
    auto toPixels = [&](float x) { return (x + halfView) / (2.f * halfView) * w; };
    // At 1920 x 1080 the strip runs from world -6.26 to -3.56, which is about pixel 284 to 576. At
    // 1440 x 1080 it is about 44 to 336, leaving almost no room to the left of the submarine, so
    // narrow screens are the hard cases.
    const float laneLeft = toPixels(-5.f + 0.09f - 1.35f);
    const float laneRight = toPixels(-5.f + 0.09f + 1.35f);
    const char* names[] = {"ClimbButton", "GunButton",   "RocketButton",   "ShieldButton",
                           "PauseButton", "TopBarPlate", "TopShieldButton"};
    std::vector<dr::RectF> rects;
    for (const char* name : names) {
        dr::GameObject* go = dr::World::Get().Find(name);
        // An assertion that ends the test is needed here, since the pointer is dereferenced just
        // below.
        ASSERT_NE(go, nullptr) << name;
        const dr::RectF r = dr::RectTransform::Of(*go).ScreenRect();
        // A control passes when it lies wholly to one side of the strip; touching its edge is
        // allowed. Height is ignored because the submarine may be at any depth.
        EXPECT_TRUE(r.x + r.w <= laneLeft || r.x >= laneRight)
            << name << " spans " << r.x << ".." << r.x + r.w << ", the submarine " << laneLeft
            << ".." << laneRight;
        EXPECT_TRUE(r.x >= 0.f && r.y >= 0.f && r.x + r.w <= w + 0.5f && r.y + r.h <= h + 0.5f)
            << name << " leaves the screen " << r.x << "," << r.y << " " << r.w << "x" << r.h;
        rects.push_back(r);
    }
    // Moved aside, they still keep clear of one another.
    for (std::size_t i = 0; i < rects.size(); ++i) {
        for (std::size_t j = i + 1; j < rects.size(); ++j) {
            const dr::RectF& a = rects[i];
            const dr::RectF& b = rects[j];
            // Both axes must overlap for a clash, and shared edges do not count.
            EXPECT_FALSE(a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h)
                << names[i] << " / " << names[j];
        }
    }
}

TEST_P(SubmarineLaneTest, ControlsFollowAWindowThatChangesShape) {
    // From this shape to 4:3 and back: the column moves past the submarine and home again.
    const LaneCase c = GetParam();
    dr::GameObject* gun = dr::World::Get().Find("GunButton");
    ASSERT_NE(gun, nullptr);
    const dr::RectF before = dr::RectTransform::Of(*gun).ScreenRect();
    // For the two 1440 x 1080 cases this changes nothing, and the test then only shows that the
    // button stays put.
    dr::Screen::SetSize(1440, 1080);
    Frames(2);
    dr::Screen::SetSize(c.width, c.height);
    Frames(2);  // the canvas follows the screen one frame, the column the next
    const dr::RectF after = dr::RectTransform::Of(*gun).ScreenRect();
    // Half a pixel allows for rounding in the two rescales. A column that moved aside and did not
    // come back would be off by far more.
    EXPECT_NEAR(after.x, before.x, 0.5f);
    EXPECT_NEAR(after.y, before.y, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(FourThreeToTwentyOneNine, SubmarineLaneTest,
                         ::testing::Values(LaneCase{1440, 1080, true}, LaneCase{1440, 1080, false},
                                           LaneCase{1024, 768, false}, LaneCase{1920, 1200, false},
                                           LaneCase{1920, 1080, true}, LaneCase{1920, 1080, false},
                                           LaneCase{1280, 720, false}, LaneCase{2400, 1080, false},
                                           LaneCase{2520, 1080, true}, LaneCase{2520, 1080, false}),
                         [](const ::testing::TestParamInfo<LaneCase>& info) {
                             // Builds names such as 1024x768Left, unique within the list and free
                             // of characters GoogleTest rejects.
                             const LaneCase& c = info.param;
                             return std::to_string(c.width) + "x" + std::to_string(c.height) +
                                    (c.rightHanded ? "Right" : "Left");
                         });

}  // namespace
