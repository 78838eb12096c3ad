/*
 * Checks a camera that trails a target inside a bounds box. The limit calculation is tested alone
 * through a static function, the movement through whole frames of one physics step each. The
 * fixture builds camera, follower and target in an empty world but leaves the bounds out, so a
 * test has to give them before its first step, which is the one that starts the follower.
 */
#include <gtest/gtest.h>

#include "game/camera/CameraBoundsFixture.hpp"
#include "game/camera/CameraFollow.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Screen.hpp"
#include "platform/services/Log.hpp"

namespace {

// A 1280 x 720 screen and a camera of half-height 5: the view is 8.89 x 5 on each side.
class CameraFollowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dr::World::Get().Reset();
        dr::Screen::SetSize(1280, 720);
        dr::GameObject* cam = dr::GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform().position({0.f, 0.f, -10.f});
        cam->AddComponent<dr::Camera>()->orthographicSize = 5.f;
        follow = cam->AddComponent<CameraFollow>();
        dr::GameObject* t = dr::GameObject::Create("Target");
        target = &t->transform();
        follow->target = target;
    }
    // World and screen size are shared by the whole process, so both are put back for the next
    // test.
    void TearDown() override {
        dr::World::Get().Reset();
        dr::Screen::ResetToDefault();
    }
    // One frame holding exactly one physics step.
    static void Steps(int n) {
        for (int i = 0; i < n; ++i)
            dr::World::Get().Frame(dr::Time::kFixedDelta);
    }
    glm::vec3 CameraPos() const { return follow->transform().position(); }

    CameraFollow* follow = nullptr;
    dr::Transform* target = nullptr;
    static constexpr float kHalfWidth = 5.f * 1280.f / 720.f;
};

}  // namespace

TEST(CameraFollowGoal, LimitsAreAppliedLowerFirst) {
    struct Case {
        const char* name;
        glm::vec2 target, min, max, expected;
    };
    // View half-size (4, 2). The narrow box (x from -1 to 1) gives a lower x limit of 3 and an
    // upper one of -3.
    const Case cases[] = {
        {"inside", {1.f, 1.f}, {-10.f, -10.f}, {10.f, 10.f}, {1.f, 1.f}},
        {"below both", {-20.f, -20.f}, {-10.f, -10.f}, {10.f, 10.f}, {-6.f, -8.f}},
        {"above both", {20.f, 20.f}, {-10.f, -10.f}, {10.f, 10.f}, {6.f, 8.f}},
        {"narrow box, target below the lower limit",
         {2.f, 0.f},
         {-1.f, -10.f},
         {1.f, 10.f},
         {3.f, 0.f}},
        {"narrow box, target past the lower limit",
         {3.5f, 0.f},
         {-1.f, -10.f},
         {1.f, 10.f},
         {-3.f, 0.f}},
        {"narrow box, target far left", {-50.f, 0.f}, {-1.f, -10.f}, {1.f, 10.f}, {3.f, 0.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The limits are the box edges moved inwards by half the view: x from -10 + 4 = -6 to 6, y
        // from -8 to 8. In the narrow box a target at 2 is below the lower limit 3 and ends there,
        // without then being cut to -3. A target at 3.5 passes the lower limit, is above the upper
        // one and ends at -3.
        const glm::vec2 goal = CameraFollow::Goal(c.target, c.min, c.max, 4.f, 2.f);
        EXPECT_FLOAT_EQ(goal.x, c.expected.x);
        EXPECT_FLOAT_EQ(goal.y, c.expected.y);
    }
}

TEST_F(CameraFollowTest, ClosesATenthOfTheGapPerPhysicsStepAndKeepsItsDepth) {
    camera_test::GiveBounds(*follow, {0.f, 0.f}, {100.f, 100.f});
    // The target's depth of 3 differs from the camera's -10, so a copied z would show.
    target->position({10.f, -4.f, 3.f});
    Steps(1);  // the first frame starts the follower
    ASSERT_TRUE(follow->isFollowing());
    EXPECT_FLOAT_EQ(follow->_min.x, -50.f);
    EXPECT_FLOAT_EQ(follow->_max.y, 50.f);
    // Taken after the starting frame, so the check covers exactly one step. From x = 1, for
    // example, the gap of 9 would shrink by 0.9 and leave the camera at 1.9.
    const glm::vec3 before = CameraPos();
    Steps(1);
    EXPECT_NEAR(CameraPos().x, before.x + (10.f - before.x) * 0.1f, 1e-5f);
    EXPECT_NEAR(CameraPos().y, before.y + (-4.f - before.y) * 0.1f, 1e-5f);
    EXPECT_FLOAT_EQ(CameraPos().z, -10.f);
}

TEST_F(CameraFollowTest, SmoothOfOneOrLessLandsOnTheGoalAtOnce) {
    camera_test::GiveBounds(*follow, {0.f, 0.f}, {100.f, 100.f});
    for (float smooth : {1.f, 0.5f}) {
        SCOPED_TRACE(smooth);
        follow->smooth = smooth;
        target->position({7.f, 3.f, 0.f});
        // Two steps, because in the first round the first one also starts the follower. Later
        // moves need a single step.
        Steps(2);
        EXPECT_FLOAT_EQ(CameraPos().x, 7.f);
        EXPECT_FLOAT_EQ(CameraPos().y, 3.f);
        target->position({-2.f, 1.f, 0.f});
        Steps(1);
        EXPECT_FLOAT_EQ(CameraPos().x, -2.f);
    }
}

TEST_F(CameraFollowTest, FarTargetLeavesTheViewAtTheEdgeOfTheBounds) {
    camera_test::GiveBounds(*follow, {0.f, 0.f}, {40.f, 20.f});
    target->position({500.f, -300.f, 0.f});
    // The gap shrinks by a tenth per step, so the 11.1 units to the x limit fall below 0.001 after
    // about 90 steps; 400 leave plenty of room.
    Steps(400);
    EXPECT_NEAR(CameraPos().x, 20.f - kHalfWidth, 1e-3f);
    EXPECT_NEAR(CameraPos().y, -10.f + 5.f, 1e-3f);
}

TEST_F(CameraFollowTest, BoxNarrowerThanTheViewPinsTheCameraToOneLimit) {
    // 10 wide: the lower x limit is -5 + 8.89, the upper one 5 - 8.89.
    camera_test::GiveBounds(*follow, {0.f, 0.f}, {10.f, 100.f});
    // Without smoothing the camera stands on the limit itself after a step, so the jump between
    // the two limits can be checked directly.
    follow->smooth = 1.f;
    target->position({0.f, 0.f, 0.f});
    Steps(2);
    EXPECT_NEAR(CameraPos().x, -5.f + kHalfWidth, 1e-4f);
    // 6 is not below the lower limit of 3.89 but is above the upper one of -3.89, so the camera
    // switches sides.
    target->position({6.f, 0.f, 0.f});
    Steps(1);
    EXPECT_NEAR(CameraPos().x, 5.f - kHalfWidth, 1e-4f);
}

TEST_F(CameraFollowTest, WithoutBoundsItAsksForThemAndNeverMoves) {
    // Has to exist before the first step to catch the message. Twenty steps must still give a
    // single error, not one per step.
    dr::LogCapture log;
    target->position({30.f, 30.f, 0.f});
    Steps(20);
    EXPECT_FALSE(follow->isFollowing());
    EXPECT_EQ(log.Count(dr::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("BoxCollider2D"));
    EXPECT_TRUE(log.Contains("Main Camera"));
    EXPECT_EQ(CameraPos(), glm::vec3(0.f, 0.f, -10.f));
}
