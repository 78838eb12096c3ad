/*
 * Checks that a camera follower left without a target picks up the submarine's transform by itself
 * within one frame; the game is booted first so that the submarine already exists.
 */
#include <gtest/gtest.h>

#include "combat/Player.hpp"
#include "game/camera/CameraBoundsFixture.hpp"
#include "game/camera/CameraFollow.hpp"
#include "platform/render/Camera.hpp"
#include "support/GameFixture.hpp"

namespace {

class CameraFollowPlayer : public game_test::GameFixture {};

}  // namespace

TEST_F(CameraFollowPlayer, WithoutATargetItFollowsTheSubmarine) {
    GameManager& gm = Boot({game_test::Stage(0, 5.f, {"Block"})}, true);
    Frames(2);
    ASSERT_NE(gm.Player(), nullptr);

    dr::GameObject* cam = dr::GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<dr::Camera>();
    auto* follow = cam->AddComponent<CameraFollow>();
    // The box reaches 100 units each way from the origin.
    camera_test::GiveBounds(*follow, {0.f, 0.f}, {200.f, 200.f});
    Frames(1);
    EXPECT_EQ(follow->target.Get(), &gm.Player()->transform());
    EXPECT_TRUE(follow->isFollowing());
}
