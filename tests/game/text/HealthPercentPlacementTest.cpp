/*
 * Checks where the damage readout appears on screen. A submarine is moved to known world
 * positions, damage is shown, and the centre of the readout is compared with the camera's
 * projection of position plus offset. The camera and canvas are built by hand after the game has
 * booted.
 */
#include <gtest/gtest.h>

#include "combat/Player.hpp"
#include "game/text/HealthPercent.hpp"
#include "game/text/TextTemplates.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Screen.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasScaler.hpp"
#include "platform/ui/RectTransform.hpp"
#include "support/GameFixture.hpp"

namespace {

class HealthPercentPlacement : public game_test::GameFixture {};

// Needs a main camera to exist, since the pointer is used unchecked. The depth of the projected
// point is dropped.
glm::vec2 ScreenOf(glm::vec3 world) {
    const glm::vec3 s = dr::Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
}

}  // namespace

TEST_F(HealthPercentPlacement, ReadoutStandsBesideTheSubmarineAsItWasWhenHit) {
    GameManager& gm = Boot({game_test::Stage(0, 5.f, {"Block"})}, true);
    Frames(2);
    ::Player* submarine = gm.Player();
    ASSERT_NE(submarine, nullptr);

    dr::GameObject* cam = dr::GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<dr::Camera>();
    dr::GameObject* canvas = dr::GameObject::Create("Canvas");
    dr::RectTransform::Of(*canvas);
    canvas->AddComponent<dr::CanvasScaler>()->matchWidthOrHeight = 1.f;
    canvas->AddComponent<dr::Canvas>();
    HealthPercent& readout = TextTemplates::BuildHealthPercent(*canvas);
    readout.offset = {0.5f, 1.f};
    Frames(1);
    auto& rect = *readout.GetComponent<dr::RectTransform>();

    // No frame runs between the call and the checks, so ShowDamage itself must place the readout.
    // The second height shows that each hit places it anew.
    for (glm::vec3 at : {glm::vec3(-5.f, 0.3f, 0.f), glm::vec3(-5.f, -2.f, 0.f)}) {
        submarine->transform().position(at);
        readout.ShowDamage(4);
        const glm::vec2 expected = ScreenOf(at + glm::vec3(0.5f, 1.f, 0.f));
        EXPECT_NEAR(rect.ScreenCenter().x, expected.x, 0.01f);
        EXPECT_NEAR(rect.ScreenCenter().y, expected.y, 0.01f);
    }
    // It does not follow the submarine afterwards.
    const glm::vec2 shown = rect.ScreenCenter();
    submarine->transform().position({-5.f, 3.f, 0.f});
    // Compared exactly, without a tolerance: nothing may have moved it at all.
    Frames(3);
    EXPECT_EQ(rect.ScreenCenter(), shown);
}
