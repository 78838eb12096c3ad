/*
 * Checks the texts of the HUD: floating texts that rise, fade and then destroy themselves or go
 * back to a pool, the placing of canvas elements over world points, and the damage readout that
 * hides after a second. The tests build these from the text templates under a canvas made by the
 * fixture. Time passes in frames of a tenth of a second, so frame counts read as tenths.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/PoolContainer.hpp"
#include "game/text/FloatingText.hpp"
#include "game/text/FloatingTextMotion.hpp"
#include "game/text/HealthPercent.hpp"
#include "game/text/TextTemplates.hpp"
#include "game/text/WorldToCanvas.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Screen.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/CanvasScaler.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/TextMeasure.hpp"

namespace {

// A 1280 x 720 screen with a camera and a HUD canvas.
class HudTextTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dr::World::Get().Reset();
        dr::Screen::SetSize(1280, 720);
        // Text sizes come from the built-in estimate during the test; TearDown removes it again.
        dr::TextMeasure::SetMeasurer(&dr::TextMeasure::Estimate);
        dr::GameObject* cam = dr::GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        // Away from the world's origin, so a projection that ignores the camera's position gives a
        // wrong place.
        cam->transform().position({3.f, 1.f, -10.f});
        cam->AddComponent<dr::Camera>()->orthographicSize = 5.f;
        canvas = dr::GameObject::Create("Canvas");
        dr::RectTransform::Of(*canvas);
        canvas->AddComponent<dr::CanvasScaler>()->matchWidthOrHeight = 1.f;
        canvas->AddComponent<dr::Canvas>();
    }
    void TearDown() override {
        dr::World::Get().Reset();
        dr::Screen::ResetToDefault();
        dr::TextMeasure::SetMeasurer(nullptr);
    }
    static void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i)
            dr::World::Get().Frame(dt);
    }
    // A readout without a label gives a text that matches no expectation, so the test fails with a
    // message instead of following a null pointer.
    static std::string Shown(const HealthPercent& readout) {
        return readout.healthPercent ? readout.healthPercent->text() : "<no text>";
    }

    dr::GameObject* canvas = nullptr;
};

}  // namespace

TEST_F(HudTextTest, FloatingTextTakesTheColourAndTheText) {
    dr::GameObject* copy =
        dr::Instantiate(TextTemplates::FloatingTextTemplate(), &canvas->transform());
    auto* floating = copy->GetComponent<FloatingText>();
    ASSERT_NE(floating, nullptr);
    const dr::Color yellow{1.f, 0.92156863f, 0.015686275f, 1.f};
    floating->SetText("250", yellow);
    EXPECT_EQ(floating->floatingText->text(), "250");
    EXPECT_EQ(floating->floatingText->color, yellow);
    // A vector works as a colour too, with its fourth part as the opacity.
    floating->SetText("10", glm::vec4(0.f, 0.5f, 1.f, 0.25f));
    EXPECT_EQ(floating->floatingText->text(), "10");
    EXPECT_EQ(floating->floatingText->color, (dr::Color{0.f, 0.5f, 1.f, 0.25f}));

    // A copy without a label ignores the request.
    dr::GameObject* bare = dr::GameObject::Create("Bare", &canvas->transform());
    // There is nothing to compare; the call just has to return without a label to write to.
    bare->AddComponent<FloatingText>()->SetText("1", yellow);
}

TEST_F(HudTextTest, FloatingTextRisesFadesAndRemovesItselfAfterItsLife) {
    dr::GameObject* copy =
        dr::Instantiate(TextTemplates::FloatingTextTemplate(), &canvas->transform());
    auto* motion = copy->GetComponent<FloatingTextMotion>();
    motion->lifetime = 1.f;
    const dr::Ref<dr::GameObject> ref = copy;
    Frames(5);
    ASSERT_TRUE(ref);
    EXPECT_GT(copy->transform().localPosition().y, 0.f);
    // 0.8 of the 1 second has now passed and the text is fading. Three more frames make 1.1, clear
    // of rounding at exactly 1.
    Frames(3);
    EXPECT_LT(copy->GetComponent<dr::CanvasGroup>()->alpha(), 1.f);
    Frames(3);
    EXPECT_FALSE(ref);
}

TEST_F(HudTextTest, PooledFloatingTextGoesBackToItsPoolAndStartsAfreshWhenReused) {
    dr::GameObject* host = dr::GameObject::Create("Pools");
    // The pool starts with a single copy, so the second spawn can be served by the returned text.
    PoolContainer* pool = PoolContainer::CreatePool(
        "floating_text", *host, TextTemplates::FloatingTextTemplate(), &canvas->transform(), 1);
    dr::GameObject* first = pool->Spawn();
    ASSERT_NE(first, nullptr);
    first->GetComponent<FloatingTextMotion>()->lifetime = 0.5f;
    Frames(7);
    EXPECT_FALSE(first->activeSelf());  // back in the pool, not destroyed

    dr::GameObject* again = pool->Spawn();
    EXPECT_EQ(again, first);
    // Checked before the next frame: age and height are reset by the reuse itself, not by a later
    // update.
    EXPECT_FLOAT_EQ(again->GetComponent<FloatingTextMotion>()->age(), 0.f);
    EXPECT_FLOAT_EQ(again->transform().localPosition().y, 0.f);
    Frames(1);
    EXPECT_FLOAT_EQ(again->GetComponent<dr::CanvasGroup>()->alpha(), 1.f);
}

TEST_F(HudTextTest, FloatingTextMovedToAWorldPointShowsOverItFromItsFirstFrame) {
    dr::GameObject* copy =
        dr::Instantiate(TextTemplates::FloatingTextTemplate(), &canvas->transform());
    // A world point is written straight into the position of a canvas element. The text turns it
    // into a place on the canvas in its first frame and stays invisible until then.
    copy->transform().position({-2.f, 3.5f, 0.f});
    auto* group = copy->GetComponent<dr::CanvasGroup>();
    EXPECT_FLOAT_EQ(group->alpha(), 0.f);  // not seen in the wrong place
    Frames(1);
    const glm::vec3 expected = dr::Camera::main()->WorldToScreenPoint({-2.f, 3.5f, 0.f});
    const auto& motion = *copy->GetComponent<FloatingTextMotion>();
    auto& rect = *copy->GetComponent<dr::RectTransform>();
    // The text already rises during its first frame. The rise is in canvas units, so the canvas
    // scale turns it into pixels.
    const float rise = motion.riseSpeed * motion.age() * rect.canvasScale();
    EXPECT_NEAR(rect.ScreenCenter().x, expected.x, 0.01f);
    EXPECT_NEAR(rect.ScreenCenter().y, expected.y - rise, 0.01f);  // screen y grows down
    EXPECT_GT(group->alpha(), 0.f);
}

TEST_F(HudTextTest, ElementIsPlacedOverAPointOfTheWorld) {
    dr::GameObject* element =
        dr::Instantiate(TextTemplates::FloatingTextTemplate(), &canvas->transform());
    auto& rect = *element->GetComponent<dr::RectTransform>();
    for (glm::vec3 world : {glm::vec3(3.f, 1.f, 0.f), glm::vec3(-2.f, 3.5f, 0.f)}) {
        ASSERT_TRUE(WorldToCanvas::Place(*element, world));
        const glm::vec3 expected = dr::Camera::main()->WorldToScreenPoint(world);
        const glm::vec2 centre = rect.ScreenCenter();
        EXPECT_NEAR(centre.x, expected.x, 0.01f);
        EXPECT_NEAR(centre.y, expected.y, 0.01f);
    }
    // The point at x = -2 is 5 units left of the camera at 3. The view is 10 units high on 720
    // pixels, which gives 72 per unit and 640 - 360 = 280.
    EXPECT_NEAR(rect.ScreenCenter().x, 640.f - 5.f * 72.f, 0.01f);  // 72 pixels per world unit

    // It has no canvas above it, so there is nothing to place it on and the call says so.
    dr::GameObject* outside = dr::GameObject::Create("NoCanvas");
    EXPECT_FALSE(WorldToCanvas::Place(*outside, {0.f, 0.f, 0.f}));
}

TEST_F(HudTextTest, DamageReadoutShowsTheLastHitAndHidesOneSecondAfterTheFirst) {
    HealthPercent& readout = TextTemplates::BuildHealthPercent(*canvas);
    dr::GameObject& go = readout.gameObject();
    Frames(1);
    EXPECT_FALSE(go.activeSelf());  // hidden until needed

    readout.ShowDamage(15);
    EXPECT_TRUE(go.activeSelf());
    EXPECT_EQ(Shown(readout), "-15");
    Frames(5);  // half a second later
    readout.ShowDamage(7);
    EXPECT_EQ(Shown(readout), "-7");
    // 0.9 seconds after the first hit and 0.4 after the second. Two more frames pass the first
    // hit's second, and the readout hides although the second hit is just 0.6 old: a new hit
    // changes the text but does not extend the time.
    Frames(4);
    EXPECT_TRUE(go.activeSelf());
    Frames(2);  // one second after the first hit
    EXPECT_FALSE(go.activeSelf());
    Frames(10);  // the second hit's wait ended with the object
    EXPECT_FALSE(go.activeSelf());

    struct Case {
        int damage;
        const char* shown;
    };
    // Zero keeps its minus sign, and the largest 32-bit int is shown in full.
    const Case cases[] = {{0, "-0"}, {100, "-100"}, {2147483647, "-2147483647"}};
    for (const Case& c : cases) {
        readout.ShowDamage(c.damage);
        EXPECT_EQ(Shown(readout), c.shown);
    }
}

// The readout normally hides itself in its first frame. A hit that comes earlier must survive that
// frame and still end after its second.
TEST_F(HudTextTest, DamageBeforeTheReadoutsFirstFrameIsStillShown) {
    HealthPercent& readout = TextTemplates::BuildHealthPercent(*canvas);
    readout.ShowDamage(3);
    Frames(1);
    EXPECT_TRUE(readout.gameObject().activeSelf());
    EXPECT_EQ(Shown(readout), "-3");
    Frames(10);
    EXPECT_FALSE(readout.gameObject().activeSelf());
}
