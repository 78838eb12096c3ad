// Tweens: every kind reaches its end, easing, delays, loops, clocks, completion and kills.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.hpp"
#include "platform/services/Log.hpp"
#include "platform/tween/Tweens.hpp"

namespace {

// A property holder like a canvas group or a material.
class Faded : public dr::Behaviour {
  public:
    // This getter and setter pair shares one name, and DOFade is tested through this component.
    // The starting alpha of 1 gives the fades to 0 a distance to cover.
    float alpha() const { return alpha_; }
    void alpha(float a) { alpha_ = a; }
    glm::vec4 tiling{1, 1, 0, 0};

  private:
    float alpha_ = 1.f;
};

// The world and the time scale are shared by the whole process, so both are put back after each
// test. A time scale left at zero would freeze the scaled tweens of the next test.
class TweenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dr::World::Get().Reset();
        go = dr::GameObject::Create("view");
        t = &go->transform();
    }
    void TearDown() override {
        dr::Time::timeScale(1.f);
        dr::World::Get().Reset();
    }
    // Steps whole frames until the requested time is covered. The 1e-4 slack absorbs rounding in
    // the running sum: ten steps of 0.05 may add up to slightly under 0.5, and an eleventh frame
    // would then shift the mid-tween checks.
    static void Run(float seconds, float dt = 1.f / 60) {
        for (float s = 0; s < seconds - 1e-4f; s += dt)
            dr::World::Get().Frame(dt);
    }
    dr::GameObject* go = nullptr;
    dr::Transform* t = nullptr;
};

void ExpectNear(glm::vec3 a, glm::vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

}  // namespace

TEST_F(TweenTest, EveryKindReachesItsEndValue) {
    dr::GameObject* parent = dr::GameObject::Create("parent");
    parent->transform().position({100, 0, 0});
    t->SetParent(&parent->transform(), false);
    // Under a parent at x = 100 this local position is world (101, 2, 3), so the move in y has to
    // end at (101, 7, 3).
    t->localPosition({1, 2, 3});
    auto* faded = go->AddComponent<Faded>();

    dr::DOMoveY(*t, 7.f, 0.5f);
    Run(0.6f);
    ExpectNear(t->position(), {101, 7, 3}, "move y keeps x and z");

    dr::DOMove(*t, {5, 6, 0}, 0.5f);
    Run(0.6f);
    ExpectNear(t->position(), {5, 6, 0}, "world move");
    // The world target is converted through the parent: 5 - 100 = -95 in local x.
    ExpectNear(t->localPosition(), {-95, 6, 0}, "world move through the parent");

    dr::DOLocalMove(*t, {1, 1, 1}, 0.5f);
    Run(0.6f);
    ExpectNear(t->localPosition(), {1, 1, 1}, "local move");

    dr::DOLocalJump(*t, {0, 10, 0}, 80.f, 1, 0.15f);
    Run(0.2f);
    ExpectNear(t->localPosition(), {0, 10, 0}, "jump lands");

    dr::DOScale(*t, 1.06f, 0.1f);
    Run(0.2f);
    ExpectNear(t->localScale(), glm::vec3(1.06f), "scale");

    dr::DOFade(*faded, 0.f, 0.45f);
    // A property without a ready-made tween is reached through a getter and a setter, with the
    // component passed as the target. The lambdas hold a raw pointer, so the component has to
    // outlive the tween.
    dr::DOVector(
        dr::Ref<dr::Object>(faded), [faded] { return faded->tiling; },
        [faded](glm::vec4 v) { faded->tiling = v; }, glm::vec4(1, 1, -1, 0), 0.5f);
    Run(0.6f);
    EXPECT_FLOAT_EQ(faded->alpha(), 0.f);
    EXPECT_FLOAT_EQ(faded->tiling.z, -1.f);
    EXPECT_EQ(dr::Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, JumpRisesAboveTheStraightPath) {
    t->localPosition({0, 0, 0});
    // Start and end are the same point, so any height comes from the jump alone. With linear
    // easing, two jumps in 60 frames take 30 frames each and peak near frames 15 and 45.
    dr::DOLocalJump(*t, {0, 0, 0}, 2.f, 2, 1.f).SetEase(dr::Ease::Linear);
    float highest = 0;
    int peaks = 0;
    float last = 0, lastRise = 0;
    for (int i = 0; i < 60; ++i) {
        dr::World::Get().Frame(1.f / 60);
        const float y = t->localPosition().y;
        highest = std::max(highest, y);
        // A peak is a rise followed by a fall. The landing between the jumps is a fall followed by
        // a rise, so it is not counted.
        if (lastRise > 0 && y < last) ++peaks;
        lastRise = y - last;
        last = y;
    }
    EXPECT_NEAR(highest, 2.f, 0.01f);
    EXPECT_EQ(peaks, 2);
}

TEST_F(TweenTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Casting the index covers each easing only while the enum values run from 0 to kEaseCount - 1
    // without gaps.
    for (int i = 0; i < dr::kEaseCount; ++i) {
        const auto e = static_cast<dr::Ease>(i);
        EXPECT_NEAR(dr::Evaluate(e, 0.f), 0.f, 1e-5f) << i;
        EXPECT_NEAR(dr::Evaluate(e, 1.f), 1.f, 1e-5f) << i;
        EXPECT_NEAR(dr::Evaluate(e, -1.f), 0.f, 1e-5f) << i;  // clamped
        EXPECT_NEAR(dr::Evaluate(e, 2.f), 1.f, 1e-5f) << i;
    }
    EXPECT_FLOAT_EQ(dr::Evaluate(dr::Ease::Linear, 0.25f), 0.25f);
    // OutQuad at 0.5 is 1 - (1 - 0.5)^2 = 0.75, and InQuad is 0.5^2 = 0.25.
    EXPECT_FLOAT_EQ(dr::Evaluate(dr::Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(dr::Evaluate(dr::Ease::InQuad, 0.5f), 0.25f);
    EXPECT_LT(dr::Evaluate(dr::Ease::InBack, 0.2f), 0.f);  // pulls back first
    // Overshoot past 1 has to survive, so clamping applies to the input time and not to the
    // result.
    EXPECT_GT(dr::Evaluate(dr::Ease::OutBack, 0.8f), 1.f);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    EXPECT_EQ(dr::kDefaultEase, dr::Ease::OutQuad);
    dr::DOMoveY(*t, 1.f, 1.f);
    Run(0.5f);
    // Half the time gives 0.75 with OutQuad, where linear easing would give 0.5. The curve moves
    // about 0.017 per frame here, so the tolerance allows one frame of difference.
    EXPECT_NEAR(t->position().y, 0.75f, 0.02f);
}

TEST_F(TweenTest, DelayHoldsTheStartAndTheStartValueIsReadAfterIt) {
    dr::DOLocalMove(*t, {10, 0, 0}, 1.f).SetEase(dr::Ease::Linear).SetDelay(0.5f);
    Run(0.25f);
    t->localPosition({4, 0, 0});  // moved by someone else during the delay
    Run(0.25f);
    EXPECT_NEAR(t->localPosition().x, 4.f, 1e-4f);
    Run(0.5f);
    // Half of the way from 4 to 10 is 7. A start value read when the tween was created would give
    // 5 instead.
    EXPECT_NEAR(t->localPosition().x, 7.f, 0.15f);
}

TEST_F(TweenTest, FromAppliesTheStartValueAtOnce) {
    dr::DOMoveY(*t, 0.f, 0.3f).From(-30.f).SetEase(dr::Ease::Linear);
    EXPECT_FLOAT_EQ(t->position().y, -30.f);
    Run(0.15f);
    // Nine frames are half of 0.3 s, so y is halfway from -30 to 0. One frame moves about 1.67,
    // more than the tolerance, so a lost frame would show.
    EXPECT_NEAR(t->position().y, -15.f, 0.6f);
    Run(0.2f);
    EXPECT_FLOAT_EQ(t->position().y, 0.f);
}

TEST_F(TweenTest, EndlessRestartLoopStartsEachCycleFromTheStart) {
    auto* faded = go->AddComponent<Faded>();
    faded->tiling = {1, 1, 0, 0};
    const dr::Tween tween =
        dr::DOVector(
            dr::Ref<dr::Object>(faded), [faded] { return faded->tiling; },
            [faded](glm::vec4 v) { faded->tiling = v; }, glm::vec4(1, 1, -1, 0), 1.f)
            .SetEase(dr::Ease::Linear)
            .SetLoops(-1, dr::LoopType::Restart);
    // Each cycle is 20 frames of 0.05 s. The check sits mid-cycle because at the boundary the
    // value jumps from -1 back to 0, and rounding would decide which one is seen. The tight
    // tolerance also shows that no time is lost from cycle to cycle.
    for (int cycle = 0; cycle < 5; ++cycle) {
        Run(0.5f, 0.05f);
        EXPECT_NEAR(faded->tiling.z, -0.5f, 1e-3f) << cycle;
        Run(0.5f, 0.05f);
    }
    EXPECT_TRUE(tween.IsActive());
}

TEST_F(TweenTest, YoyoRunsEveryOtherCycleBackwards) {
    bool done = false;
    dr::DOLocalMove(*t, {1, 0, 0}, 1.f)
        .SetEase(dr::Ease::Linear)
        .SetLoops(2, dr::LoopType::Yoyo)
        .OnComplete([&] { done = true; });
    Run(1.5f, 0.05f);
    // The loop count covers both directions, so the tween lasts 2 s. At 1.5 s it is halfway
    // through the backward cycle.
    EXPECT_NEAR(t->localPosition().x, 0.5f, 1e-3f);
    Run(0.6f, 0.05f);
    EXPECT_TRUE(done);
    EXPECT_NEAR(t->localPosition().x, 0.f, 1e-4f);  // an even number of yoyo cycles ends home
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensOnly) {
    dr::GameObject* other = dr::GameObject::Create("other");
    dr::DOLocalMove(*t, {1, 0, 0}, 0.5f);
    dr::DOLocalMove(other->transform(), {1, 0, 0}, 0.5f).SetUpdate(true);
    dr::Time::timeScale(0.f);
    Run(1.f);
    EXPECT_FLOAT_EQ(t->localPosition().x, 0.f);
    EXPECT_FLOAT_EQ(other->transform().localPosition().x, 1.f);
    dr::Time::timeScale(1.f);
    // The frames that passed at scale zero count for nothing, so the scaled tween still needs its
    // full 0.5 s.
    Run(0.6f);
    EXPECT_FLOAT_EQ(t->localPosition().x, 1.f);
}

TEST_F(TweenTest, CompletionCallbackRunsOnceAndMayStartAnotherTween) {
    int calls = 0;
    // The callback starts a tween while tweens are being updated, and on the same transform, so
    // the update has to tolerate additions.
    dr::DOScale(*t, 2.f, 0.2f).OnComplete([&] {
        ++calls;
        dr::DOScale(*t, 1.f, 0.2f).SetEase(dr::Ease::Linear);
    });
    Run(0.25f);
    EXPECT_EQ(calls, 1);
    // The first tween ends after about 12 of 15 frames. The second has then run for about 3 of its
    // 12, which puts the scale near 1.75.
    EXPECT_NEAR(t->localScale().x, 2.f, 0.3f);
    Run(0.5f);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(t->localScale().x, 1.f);
}

TEST_F(TweenTest, KillStopsWhereTheTweenIsUnlessAskedToComplete) {
    int calls = 0;
    dr::Tween a = dr::DOLocalMove(*t, {10, 0, 0}, 1.f).OnComplete([&] { ++calls; });
    Run(0.5f);
    const float x = t->localPosition().x;
    a.Kill();
    Run(1.f);
    EXPECT_FLOAT_EQ(t->localPosition().x, x);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(a.IsActive());
    a.SetEase(dr::Ease::Linear).Kill(true);  // a stale handle does nothing
    EXPECT_EQ(calls, 0);

    dr::Tween b = dr::DOLocalMove(*t, {-3, 0, 0}, 1.f).OnComplete([&] { ++calls; });
    // No frame has run yet, so completing has to jump straight to the end value and still call the
    // callback.
    b.Kill(true);
    EXPECT_FLOAT_EQ(t->localPosition().x, -3.f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, KillByTargetEndsAllItsTweensAndSparesOthers) {
    auto* faded = go->AddComponent<Faded>();
    dr::GameObject* other = dr::GameObject::Create("other");
    int calls = 0;
    dr::DOScale(*t, 1.06f, 0.1f).OnComplete([&] { ++calls; });
    dr::DOLocalMove(*t, {1, 0, 0}, 0.1f);
    dr::DOFade(*faded, 0.f, 0.1f);
    dr::DOLocalMove(other->transform(), {1, 0, 0}, 0.1f);
    Run(0.05f);
    // The fade targets the Faded component and not the transform, so it is not counted here and
    // runs on although both belong to one object.
    EXPECT_EQ(dr::Tweens::Kill(*t), 2);
    EXPECT_FALSE(dr::Tweens::IsTweening(*t));
    Run(0.2f);
    EXPECT_EQ(calls, 0);
    EXPECT_LT(t->localScale().x, 1.06f);
    EXPECT_FLOAT_EQ(faded->alpha(), 0.f);
    EXPECT_FLOAT_EQ(other->transform().localPosition().x, 1.f);
}

TEST_F(TweenTest, DestroyedTargetEndsSilently) {
    int calls = 0;
    dr::Tween tween = dr::DOLocalMove(*t, {1, 0, 0}, 1.f).OnComplete([&] { ++calls; });
    Run(0.2f);
    // Once the object is gone t points to nothing usable, so the checks below use only the handle
    // and the counters.
    dr::Destroy(go);
    Run(1.5f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(dr::Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, PauseHoldsAndPlayResumes) {
    dr::Tween tween = dr::DOLocalMove(*t, {1, 0, 0}, 0.5f).SetEase(dr::Ease::Linear);
    tween.Pause();
    // The pause is longer than the whole tween, so paused time that counted would show as a jump
    // to the end.
    Run(1.f);
    EXPECT_FLOAT_EQ(t->localPosition().x, 0.f);
    EXPECT_FALSE(tween.IsPlaying());
    tween.Play();
    Run(0.6f);
    EXPECT_FLOAT_EQ(t->localPosition().x, 1.f);
}

TEST_F(TweenTest, SlotsAreReusedOnceWarm) {
    dr::Tween first = dr::DOLocalMove(*t, {1, 0, 0}, 0.1f);
    first.Kill();
    dr::Tween second = dr::DOLocalMove(*t, {1, 0, 0}, 0.1f);
    // Without the generation check the old handle would answer for the second tween, and killing
    // it again would stop the wrong one.
    EXPECT_FALSE(first.IsActive());  // same slot, new generation
    EXPECT_TRUE(second.IsActive());
    EXPECT_EQ(dr::Tweens::ActiveCount(), 1);
}

TEST_F(TweenTest, ThrowingSetterIsLoggedOnceAndEndsOnlyItsTween) {
    int calls = 0;
    dr::LogCapture log;
    dr::Tween bad = dr::DOFloat(
        nullptr, [] { return 0.f; }, [](float) { throw std::runtime_error("bad"); }, 1.f, 0.5f);
    dr::Tween good = dr::DOFloat(
        nullptr, [] { return 0.f; }, [&](float) { ++calls; }, 1.f, 0.5f);
    EXPECT_NO_THROW(Run(0.2f));
    // The setter throws on its first call. A count of one after 12 frames shows that the tween was
    // ended and not tried again each frame.
    EXPECT_EQ(log.CountContaining("tween setter failed: bad"), 1u);
    EXPECT_FALSE(bad.IsActive());
    EXPECT_TRUE(good.IsActive());
    EXPECT_GT(calls, 5);
}
