// The spark where an enemy meets the raised shield: taken from a pool, played afresh on every
// take, back in the pool at the end of its life; a missing or broken effect never stops a hit.
#include <stdexcept>

#include "CombatFixture.hpp"
#include "combat/Enemy.hpp"
#include "combat/Shield.hpp"
#include "core/PoolManager.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/SpriteAnimator.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "scene/templates/TemplateFamilies.hpp"

namespace combat_test {
namespace {

class ShieldFX : public CombatTest {
  protected:
    Shield& RaiseShield(const dr::Template& fx) {
        Play();
        player_->rig->gravityScale(0.f);
        Shield* shield = player_->Shield->GetComponent<Shield>();
        shield->colliderFX = fx;
        player_->shieldEnegry(100.f);
        player_->UseShield();
        Frames(1);
        return *shield;
    }
    // A bomb right on the shield; the hit lands in the next physics step.
    Enemy* HitWithBomb() {
        const glm::vec2 sub = SubPosition();
        Enemy* bomb = Spawn(combat_templates::Bomb(), {sub.x, sub.y + 1.1f})->GetComponent<Enemy>();
        Frames(2);
        return bomb;
    }
    PoolContainer* FXPool() const {
        PoolManager* pools = gm_->poolManager();
        return pools ? pools->Find(Shield::FXPoolId) : nullptr;
    }
    static dr::GameObject* ActiveCopy(const PoolContainer& pool) {
        dr::GameObject* found = nullptr;
        for (const auto& item : pool.Stores()) {
            if (item && item->gameObject().activeSelf()) {
                EXPECT_EQ(found, nullptr) << "more than one spark for one hit";
                found = &item->gameObject();
            }
        }
        return found;
    }
    // The spark's look a few frames into a take: its clip and its bubbles started afresh.
    static void ExpectPlayingFromTheStart(dr::GameObject& fx) {
        auto* anim = fx.GetComponent<dr::SpriteAnimator>();
        ASSERT_NE(anim, nullptr);
        EXPECT_TRUE(anim->IsInState("spark"));
        EXPECT_LT(anim->stateTime(), 0.1f);
        auto* sprite = fx.GetComponent<dr::SpriteRenderer>();
        ASSERT_NE(sprite, nullptr);
        EXPECT_GT(sprite->color.a, 0.5f);
        auto* bubbles = fx.GetComponentInChildren<dr::ParticleSystem>();
        ASSERT_NE(bubbles, nullptr);
        EXPECT_GT(bubbles->particleCount(), 0);
        for (const auto& p : bubbles->particles())
            EXPECT_LT(p.age, 0.1f);
    }
};

TEST_F(ShieldFX, AHitTakesASparkFromThePoolThatReplaysOnEveryTakeAndGoesBack) {
    RaiseShield(combat_templates::ShieldHitFX());
    PoolContainer* pool = FXPool();
    ASSERT_NE(pool, nullptr);  // made when the shield first rose
    ASSERT_EQ(pool->Stores().size(), static_cast<std::size_t>(Shield::FXPoolSize));
    EXPECT_EQ(ActiveCopy(*pool), nullptr);

    Enemy* first = HitWithBomb();
    EXPECT_TRUE(first->m_isDead);
    EXPECT_EQ(Sounds("shield_protect"), 1);
    const dr::Ref<dr::GameObject> fx(ActiveCopy(*pool));
    ASSERT_TRUE(fx);
    const glm::vec3 bombAt = first->transform().position();
    EXPECT_NEAR(fx->transform().position().x, bombAt.x, 0.3f);
    EXPECT_NEAR(fx->transform().position().y, bombAt.y, 0.3f);
    ExpectPlayingFromTheStart(*fx);

    Seconds(1.05f);
    ASSERT_TRUE(fx);  // back in the pool, not destroyed
    EXPECT_FALSE(fx->activeSelf());
    EXPECT_EQ(fx->transform().parent(), pool->Root());

    // The next hit gets the same copy back, played from its first frame again.
    HitWithBomb();
    EXPECT_EQ(ActiveCopy(*pool), fx.Get());
    ExpectPlayingFromTheStart(*fx);
    Seconds(1.05f);
    EXPECT_FALSE(fx->activeSelf());
    EXPECT_EQ(pool->Stores().size(), static_cast<std::size_t>(Shield::FXPoolSize));
}

TEST_F(ShieldFX, WithoutAnEffectAHitStillDestroysTheEnemy) {
    RaiseShield(dr::Template{});
    Enemy* bomb = HitWithBomb();
    EXPECT_TRUE(bomb->m_isDead);
    EXPECT_EQ(Sounds("shield_protect"), 1);
    EXPECT_EQ(FXPool(), nullptr);
}

TEST_F(ShieldFX, AnEffectThatFailsToBuildIsLoggedAndTheHitsGoOn) {
    dr::LogCapture log;
    RaiseShield(dr::Template{"BrokenSpark",
                             [](dr::GameObject&) { throw std::runtime_error("no sprite"); }});
    EXPECT_TRUE(log.Contains("building BrokenSpark failed: no sprite"));
    for (int hit = 1; hit <= 2; ++hit) {
        SCOPED_TRACE(hit);
        Enemy* bomb = HitWithBomb();
        EXPECT_TRUE(bomb->m_isDead);
        EXPECT_EQ(Sounds("shield_protect"), hit);
    }
    EXPECT_TRUE(player_->Shield->activeSelf());
}

}  // namespace
}  // namespace combat_test
