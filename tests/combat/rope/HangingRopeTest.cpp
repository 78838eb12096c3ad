#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "combat/rope/HangingRope.hpp"
#include "platform/core/Engine.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/Sprites.hpp"

namespace {

// Moves its object left at a steady speed, as the world carries a power-up.
class Drift : public dr::Behaviour {
  public:
    float speed = 0.f;
    void Update() override { transform().Translate({-speed * dr::Time::deltaTime(), 0.f, 0.f}); }
};

class HangingRopeTest : public ::testing::Test {
  protected:
    void SetUp() override { dr::World::Get().Reset(); }
    void TearDown() override { dr::World::Get().Reset(); }

    // A power-up: the root drifts, its picture is a child.
    static HangingRope& MakePowerUp(glm::vec3 at, bool withPicture = true) {
        dr::GameObject* root = dr::GameObject::Create("PowerUpGun");
        root->transform().position(at);
        root->AddComponent<Drift>();
        if (withPicture) {
            dr::GameObject* picture = dr::GameObject::Create("Picture", &root->transform());
            picture->AddComponent<dr::SpriteRenderer>(dr::Sprites::CreateFallback())->sortingOrder =
                5;
        }
        HangingRope& rope = HangingRope::Attach(*root);
        rope.swayAmplitude = 0.f;
        return rope;
    }
    static void Steps(int n) {
        for (int i = 0; i < n; ++i)
            dr::World::Get().Frame(dr::Time::kFixedDelta);
    }
    static float ChainLength(const HangingRope& rope) {
        const auto& p = rope.composite().particles;
        float total = 0.f;
        for (std::size_t i = 1; i < p.size(); ++i)
            total += glm::length(p[i]->pos - p[i - 1]->pos);
        return total;
    }
    static dr::Transform& Picture(HangingRope& rope) { return *rope.hanging.Get(); }
};

}  // namespace

TEST_F(HangingRopeTest, AtRestThePictureHangsOnTheObjectUnderItsPin) {
    HangingRope& rope = MakePowerUp({4.f, 2.f, 0.f});
    ASSERT_TRUE(rope.hanging);
    // The picture rides in the rope's end node, keeping its own local placement (its bob).
    dr::Transform* picture = rope.transform().Find("RopeEnd/Picture");
    ASSERT_NE(picture, nullptr);
    picture->localPosition({0.f, 0.08f, 0.f});
    Steps(100);
    EXPECT_EQ(picture->localPosition(), glm::vec3(0.f, 0.08f, 0.f));

    const float built = rope.linkLength * static_cast<float>(rope.links);
    EXPECT_NEAR(ChainLength(rope), built, built * 0.01f);
    EXPECT_EQ(rope.composite().particles.front()->pos, rope.AnchorPosition());
    EXPECT_NEAR(Picture(rope).position().x, 4.f, 1e-3f);
    EXPECT_NEAR(Picture(rope).position().y, 2.f, built * 0.01f);
    EXPECT_NEAR(Picture(rope).eulerAngles().z, 0.f, 0.5f);

    // The line: one thin segment per link, drawn just behind the picture.
    std::vector<dr::SpriteRenderer*> sprites;
    rope.gameObject().GetComponentsInChildren(sprites);
    int segments = 0;
    for (dr::SpriteRenderer* s : sprites) {
        if (s->gameObject().name != "RopeSegment") continue;
        ++segments;
        EXPECT_EQ(s->sortingOrder, 4);
        EXPECT_NEAR(s->transform().lossyScale().x, rope.linkLength, rope.linkLength * 0.02f);
        EXPECT_FLOAT_EQ(s->transform().lossyScale().y, rope.lineWidth);
    }
    EXPECT_EQ(segments, rope.links);
}

TEST_F(HangingRopeTest, DriftingMakesThePictureTrailAndSwingBack) {
    HangingRope& rope = MakePowerUp({0.f, 0.f, 0.f});
    Steps(20);
    rope.GetComponent<Drift>()->speed = 5.f;
    Steps(400);
    // Carried along, the water holds the picture back: it trails behind the pin, tilted.
    EXPECT_GT(Picture(rope).position().x - rope.AnchorPosition().x, 0.05f);
    EXPECT_GT(Picture(rope).eulerAngles().z, 5.f);
    EXPECT_LT(Picture(rope).eulerAngles().z, 30.f);

    // Stopped, it swings past the straight line before it calms down.
    rope.GetComponent<Drift>()->speed = 0.f;
    float furthestAhead = 0.f;
    for (int i = 0; i < 300; ++i) {
        Steps(1);
        furthestAhead =
            std::min(furthestAhead, Picture(rope).position().x - rope.AnchorPosition().x);
    }
    EXPECT_LT(furthestAhead, -0.05f);
    const float built = rope.linkLength * static_cast<float>(rope.links);
    EXPECT_NEAR(ChainLength(rope), built, built * 0.01f);
    for (const auto& p : rope.composite().particles)
        EXPECT_TRUE(std::isfinite(p->pos.x) && std::isfinite(p->pos.y));
}

TEST_F(HangingRopeTest, PlacedFarAwayTheChainSettlesInsteadOfWhipping) {
    HangingRope& rope = MakePowerUp({0.f, 0.f, 0.f});
    Steps(10);
    rope.gameObject().SetActive(false);
    rope.transform().position({30.f, -3.f, 0.f});
    rope.gameObject().SetActive(true);
    Steps(1);
    EXPECT_NEAR(Picture(rope).position().x, 30.f, 1e-3f);

    // Moved while active, as a pool reuses a copy after enabling it.
    rope.transform().position({-12.f, 1.f, 0.f});
    Steps(1);
    EXPECT_NEAR(Picture(rope).position().x, -12.f, 1e-3f);
    EXPECT_NEAR(Picture(rope).position().y, 1.f, 0.05f);
}

TEST_F(HangingRopeTest, WithoutAPictureTheChainTethersTheObject) {
    HangingRope& rope = MakePowerUp({1.f, 1.f, 0.f}, false);
    EXPECT_FALSE(rope.hanging);
    rope.GetComponent<Drift>()->speed = 3.f;
    Steps(60);
    // Both ends are pinned where the object was at the last physics step, one frame of drift
    // ago.
    const float frameDrift = 3.f * dr::Time::kFixedDelta;
    EXPECT_NEAR(glm::length(rope.EndPosition() - rope.transform().position()), frameDrift, 1e-4f);
    EXPECT_NEAR(glm::length(rope.composite().particles.front()->pos - rope.AnchorPosition()),
                frameDrift, 1e-4f);
}

TEST_F(HangingRopeTest, InATemplateTheChainIsReadyAsSoonAsTheCopyExists) {
    const dr::Template powerUp{
        "PowerUpGun", [](dr::GameObject& root) {
            dr::GameObject* picture = dr::GameObject::Create("Capsule", &root.transform());
            picture->AddComponent<dr::SpriteRenderer>(dr::Sprites::CreateFallback());
            HangingRope::Attach(root);
        }};
    dr::GameObject* copy = dr::Instantiate(powerUp, {2.f, 1.f, 0.f}, glm::quat(1.f, 0.f, 0.f, 0.f));
    auto* rope = copy->GetComponent<HangingRope>();
    ASSERT_NE(rope, nullptr);
    // Built while the copy woke, before any frame: a pool's first spawn makes nothing new.
    EXPECT_EQ(rope->composite().particles.size(), static_cast<std::size_t>(rope->links + 1));
    ASSERT_NE(copy->transform().Find("RopeEnd/Capsule"), nullptr);
    Steps(30);
    // Hanging on the copy, give or take the slow sway of the current.
    EXPECT_NEAR(rope->hanging->position().x, 2.f, rope->swayAmplitude * 1.5f);
    EXPECT_NEAR(rope->hanging->position().y, 1.f, 0.02f);
}
