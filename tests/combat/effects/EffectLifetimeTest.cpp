// Short-lived effects: pooled ones go back to their pool, others are destroyed; spinning
// decorations turn in place; all of them follow the game clock.
#include <gtest/gtest.h>

#include <cmath>

#include "../AllocationCounter.hpp"
#include "combat/effects/AutoDestroy.hpp"
#include "combat/effects/AutoRecycle.hpp"
#include "combat/effects/AutoRotate.hpp"
#include "combat/effects/EffectFX.hpp"
#include "core/PoolContainer.hpp"
#include "platform/core/Engine.hpp"

namespace {

// Frames of exactly 0.02 s, so times land on whole frames.
constexpr float kDt = 0.02f;

// The tests compare against absolute clock times, so they count on each Reset starting the game
// clock again from zero. Every step is a whole kDt frame, driven by hand, which keeps the results
// independent of real time.
class EffectLifetime : public ::testing::Test {
  protected:
    void SetUp() override { dr::World::Get().Reset(); }
    void TearDown() override {
        // At scale 0 the game clock stands still and the loop in RunUntil would never end, so the
        // scale goes back to 1 here even if a test stops halfway.
        dr::Time::timeScale(1.f);
        dr::World::Get().Reset();
    }
    // Runs frames until the game clock reaches `seconds` (just past it, against rounding).
    static void RunUntil(float seconds) {
        // The half frame absorbs float error in the summed clock. For a target of 1 s the loop
        // stops once the clock reaches 0.99, so frame 50 is the last even if the sum reads
        // 0.99999. A target already reached runs no frame.
        while (dr::Time::time() < seconds - kDt * 0.5f)
            dr::World::Get().Frame(kDt);
    }
    // No lifetime is set here, so the tests see EffectFX's own two seconds.
    static dr::Template Explosion() {
        return {"Explosion", [](dr::GameObject& root) { root.AddComponent<EffectFX>(); }};
    }
    // The lambda captures the lifetime by value because the template outlives this call, and a
    // pool may build copies from it later.
    static dr::Template Spark(float lifetime) {
        return {"Spark", [lifetime](dr::GameObject& root) {
                    root.AddComponent<AutoRecycle>()->lifetime = lifetime;
                }};
    }
};

}  // namespace

// Two takes of the same copy show that the countdown starts afresh each time and isn't left over
// from the pool's creation or from the first take.
TEST_F(EffectLifetime, PooledEffectGoesBackToItsPoolTwoSecondsAfterEachTake) {
    dr::GameObject* host = dr::GameObject::Create("Pools");
    PoolContainer* pool =
        PoolContainer::CreatePool("rocket_explision", *host, Explosion(), nullptr, 1);
    // One copy is built up front. The same count at the end shows that the second take built no
    // other.
    ASSERT_EQ(pool->Stores().size(), 1u);
    // Idle in the pool: no countdown runs while it is inactive.
    RunUntil(3.f);
    dr::GameObject* fx = pool->Spawn();
    ASSERT_NE(fx, nullptr);
    // Later times are offsets from this moment, since the clock already stands at about 3 s when
    // the copy is taken.
    const float t = dr::Time::time();

    struct Check {
        float at;
        bool active;
    };
    // The effect should end at t + 2, so the checks fall five frames before that and one frame
    // after it.
    const Check first[] = {{t + 1.9f, true}, {t + 2.02f, false}};
    for (const Check& c : first) {
        RunUntil(c.at);
        EXPECT_EQ(fx->activeSelf(), c.active) << "at +" << c.at - t;
    }
    // Being inactive isn't enough: the copy must also hang under the pool's root again.
    EXPECT_EQ(fx->transform().parent(), pool->Root());

    RunUntil(t + 2.5f);
    ASSERT_EQ(pool->Spawn(), fx);  // the same copy, not a new one
    // The second take happens at t + 2.5 and so ends at t + 4.5. The checks sit two frames before
    // and one frame after.
    const Check second[] = {{t + 4.46f, true}, {t + 4.52f, false}};
    for (const Check& c : second) {
        RunUntil(c.at);
        EXPECT_EQ(fx->activeSelf(), c.active) << "at +" << c.at - t;
    }
    EXPECT_EQ(pool->Stores().size(), 1u);
}

// The copy is returned by hand halfway and taken again at once. A countdown that survived the
// return would cut the second use short.
TEST_F(EffectLifetime, EffectTakenBackEarlyIsNotReturnedByTheOldCountdown) {
    dr::GameObject* host = dr::GameObject::Create("Pools");
    PoolContainer* pool = PoolContainer::CreatePool("coin_fx", *host, Explosion(), nullptr, 1);
    dr::GameObject* fx = pool->Spawn();
    RunUntil(1.f);
    pool->Despawn(fx->GetComponent<PoolObject>());
    ASSERT_EQ(pool->Spawn(), fx);  // taken again at 1 s
    // 2.5 s lies between the old end at 2 s and the new one at 1 + 2 = 3 s, so only a stale
    // countdown could have switched the copy off by now.
    RunUntil(2.5f);                // the first countdown would have ended at 2 s
    EXPECT_TRUE(fx->activeSelf());
    RunUntil(3.04f);
    EXPECT_FALSE(fx->activeSelf());
}

// A PoolObject alone doesn't prove that there is a pool to go back to. With none, the effect has
// to end by destruction or it would stay in the world.
TEST_F(EffectLifetime, EffectWithAMarkerButNoPoolIsDestroyed) {
    const dr::Template orphan{"Orphan", [](dr::GameObject& root) {
                                  root.AddComponent<EffectFX>();
                                  root.AddComponent<PoolObject>();  // no pool took it in
                              }};
    // The Ref turns false once its object is destroyed. A plain pointer would dangle and couldn't
    // be tested afterwards.
    const dr::Ref<dr::GameObject> fx(dr::Instantiate(orphan));
    RunUntil(2.04f);
    EXPECT_FALSE(fx);
}

TEST_F(EffectLifetime, UnpooledEffectsAreDestroyedOnTime) {
    struct Case {
        const char* name;
        bool effectFX;
        float destroyAfterTime;  // AutoDestroy's setting, when not an EffectFX
        float lifetime;
    };
    const Case cases[] = {
        {"EffectFX without a pool marker", true, 0.f, 2.f},
        {"AutoDestroy by default", false, 3.f, 3.f},
        {"AutoDestroy set shorter", false, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a clock at zero, because the times below are the bare lifetimes and not
        // offsets from a start.
        dr::World::Get().Reset();
        const dr::Template tmpl{"Burst", [c](dr::GameObject& root) {
                                    if (c.effectFX) {
                                        root.AddComponent<EffectFX>();
                                    } else {
                                        root.AddComponent<AutoDestroy>()->destroyAfterTime =
                                            c.destroyAfterTime;
                                    }
                                }};
        const dr::Ref<dr::GameObject> fx(dr::Instantiate(tmpl));
        // Two frames of margin on either side leave room for rounding: the 0.5 s case is checked
        // at 0.46 s and at 0.54 s.
        RunUntil(c.lifetime - 0.04f);
        EXPECT_TRUE(fx);
        RunUntil(c.lifetime + 0.04f);
        EXPECT_FALSE(fx);
    }
}

TEST_F(EffectLifetime, RecycledEffectLeavesInTheSameFrameAsADestroyedOne) {
    // What the player sees must not depend on whether the effect came from a pool: a pooled
    // copy, a one-off copy of the same effect and an AutoDestroy copy all last the same frames.
    dr::GameObject* host = dr::GameObject::Create("Pools");
    PoolContainer* pool = PoolContainer::CreatePool("shield_fx", *host, Spark(1.f), nullptr, 1);
    // The pooled copy idles for half a second first, so a countdown begun at the pool's creation
    // would end it 25 frames too early.
    RunUntil(0.5f);
    const dr::Template destroyed{"Spark", [](dr::GameObject& root) {
                                     root.AddComponent<AutoDestroy>()->destroyAfterTime = 1.f;
                                 }};
    // All three copies start with no frame run between them, so their countdowns begin at the same
    // clock time and can be compared frame by frame.
    const dr::Ref<dr::GameObject> reference(dr::Instantiate(destroyed));
    const dr::Ref<dr::GameObject> oneOff(dr::Instantiate(Spark(1.f)));
    dr::GameObject* pooled = pool->Spawn();
    ASSERT_NE(pooled, nullptr);
    int frames = 0;
    // The cap ends the loop if the reference is never destroyed; the frame count below then fails
    // the test.
    while (reference && frames < 200) {
        dr::World::Get().Frame(kDt);
        ++frames;
        // Checked after every frame and fatal, so the message names the first frame in which the
        // copies part ways.
        ASSERT_EQ(static_cast<bool>(oneOff), static_cast<bool>(reference)) << "frame " << frames;
        ASSERT_EQ(pooled->activeSelf(), static_cast<bool>(reference)) << "frame " << frames;
    }
    EXPECT_NEAR(frames, 50, 1);  // one second of 0.02 s frames, give or take rounding
    EXPECT_EQ(pooled->transform().parent(), pool->Root());
    EXPECT_EQ(pool->Stores().size(), 1u);
}

// Same idea as the early return of an EffectFX above, but for AutoRecycle and with idle time
// between the two takes.
TEST_F(EffectLifetime, RecycledEffectLivesItsWholeTimeFromEachTake) {
    dr::GameObject* host = dr::GameObject::Create("Pools");
    PoolContainer* pool = PoolContainer::CreatePool("shield_fx", *host, Spark(1.f), nullptr, 1);
    dr::GameObject* fx = pool->Spawn();
    RunUntil(0.5f);
    pool->Despawn(fx->GetComponent<PoolObject>());  // taken back early
    RunUntil(0.6f);
    ASSERT_EQ(pool->Spawn(), fx);
    struct Check {
        float at;
        bool active;
    };
    // The first take would have ended at 1 s; this one ends at 1.6 s.
    const Check checks[] = {{1.1f, true}, {1.56f, true}, {1.64f, false}};
    // 1.1 s is past the old end, so surviving it rules out the first countdown. 1.56 s and 1.64 s
    // then bracket the new end by two frames each.
    for (const Check& c : checks) {
        RunUntil(c.at);
        EXPECT_EQ(fx->activeSelf(), c.active) << "at " << c.at;
    }
    EXPECT_TRUE(fx);  // back in the pool, not destroyed
}

// Two effects with different ends and a spinner share one pause. Afterwards each effect must still
// have exactly the time it had left.
TEST_F(EffectLifetime, PausedGameClockFreezesEffectsAndSpin) {
    const dr::Ref<dr::GameObject> fx(dr::Instantiate(Explosion()));
    const dr::Template shortLived{"Spark", [](dr::GameObject& root) {
                                      root.AddComponent<AutoDestroy>()->destroyAfterTime = 1.5f;
                                  }};
    const dr::Ref<dr::GameObject> spark(dr::Instantiate(shortLived));
    auto* spinner = dr::GameObject::Create("Gear")->AddComponent<AutoRotate>();
    RunUntil(1.f);
    // Taken at 1 s, when the gear has already turned, so the comparison after the pause is against
    // a real angle and not the starting one.
    const glm::quat turned = spinner->transform().rotation();
    dr::Time::timeScale(0.f);
    // 300 frames of 0.02 s would be 6 s at normal speed, far more than the 0.5 s and 1 s the two
    // effects have left.
    for (int i = 0; i < 300; ++i)
        dr::World::Get().Frame(kDt);
    EXPECT_TRUE(fx);
    EXPECT_TRUE(spark);
    EXPECT_EQ(spinner->transform().rotation(), turned);
    dr::Time::timeScale(1.f);
    // The pause added nothing to the clock, so the spark still ends at 1.5 s and the explosion at
    // 2 s.
    RunUntil(1.54f);
    EXPECT_FALSE(spark);
    EXPECT_TRUE(fx);
    RunUntil(2.04f);
    EXPECT_FALSE(fx);
}

TEST_F(EffectLifetime, AutoRotateTurnsInPlaceAtItsSpeed) {
    struct Case {
        float speed;
        int frames;
        float degrees;  // expected z angle, counter-clockwise
    };
    // The expected angle is speed × frames × 0.02 s: 100 × 25 × 0.02 = 50 degrees, and −90 over 50
    // frames gives −90, a clockwise turn.
    const Case cases[] = {{100.f, 1, 2.f}, {100.f, 25, 50.f}, {-90.f, 50, -90.f}, {0.f, 10, 0.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        dr::World::Get().Reset();
        auto* go = dr::GameObject::Create("Gear");
        // Away from the origin, so that turning around the world's centre instead of the object's
        // own would show up as a changed position.
        go->transform().position({4.f, -1.f, 2.f});
        auto* spin = go->AddComponent<AutoRotate>();
        spin->speed = c.speed;
        for (int i = 0; i < c.frames; ++i)
            dr::World::Get().Frame(kDt);
        // The turned x axis gives the angle through atan2, which covers −180 to 180 degrees; a
        // case turning further would need its expected value wrapped. Its z part staying at zero
        // shows that the axis never leaves the plane.
        const glm::vec3 x = go->transform().rotation() * glm::vec3(1.f, 0.f, 0.f);
        EXPECT_NEAR(glm::degrees(std::atan2(x.y, x.x)), c.degrees, 1e-3f);
        EXPECT_NEAR(x.z, 0.f, 1e-6f);
        EXPECT_EQ(go->transform().position(), glm::vec3(4.f, -1.f, 2.f));
    }
}

TEST_F(EffectLifetime, PooledEffectsAllocateNothingOnceWarm) {
    SKIP_ALLOCATION_COUNT_UNDER_ASAN();
    dr::GameObject* host = dr::GameObject::Create("Pools");
    // Four copies for three takes per cycle: neither pool runs dry, so no cycle has to build a new
    // copy.
    PoolContainer* pool = PoolContainer::CreatePool("coin_fx", *host, Explosion(), nullptr, 4);
    PoolContainer* sparks = PoolContainer::CreatePool("shield_fx", *host, Spark(1.f), nullptr, 4);
    dr::GameObject::Create("Gear")->AddComponent<AutoRotate>();
    // 2.1 s outlasts both lifetimes, so every copy is back before the next cycle takes it.
    const auto cycle = [&] {
        for (int i = 0; i < 3; ++i) {
            pool->Spawn();
            sparks->Spawn();
        }
        RunUntil(dr::Time::time() + 2.1f);
    };
    // The first round may allocate, for example when containers grow to their working size. Only
    // the two rounds after the reading must add nothing.
    cycle();
    const long long before = alloc_test::Allocations();
    cycle();
    cycle();
    EXPECT_EQ(alloc_test::Allocations() - before, 0);
}
