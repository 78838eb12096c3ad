// Every combat template registers, builds without a complaint and carries the parts the game
// and the other objects rely on.
#include <string>

#include "CombatFixture.hpp"
#include "combat/Coin.hpp"
#include "combat/Enemy.hpp"
#include "combat/Magnet.hpp"
#include "combat/PowerUp.hpp"
#include "combat/Rocket.hpp"
#include "combat/Shark.hpp"
#include "combat/Shield.hpp"
#include "core/TemplateLibrary.hpp"
#include "platform/render/SpriteAnimator.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "scene/templates/Templates.hpp"

namespace combat_test {
namespace {

using Templates = CombatTest;

// Kept by hand: a template that is registered but not listed here is not checked by the test
// below. Each entry is both the key in the library and the name the built object must carry.
const char* const kAll[] = {
    CombatTemplates::Submarine1,    CombatTemplates::Submarine2,    CombatTemplates::Submarine3,
    CombatTemplates::SharkSmall,    CombatTemplates::SharkBig,      CombatTemplates::Bomb,
    CombatTemplates::BombChained,   CombatTemplates::Coin,          CombatTemplates::PowerUpGun,
    CombatTemplates::PowerUpMagnet, CombatTemplates::PowerUpShield, CombatTemplates::Bullet,
    CombatTemplates::Rocket,        CombatTemplates::AutoFire,      CombatTemplates::Explosion,
    CombatTemplates::BigExplosion,  CombatTemplates::CoinFX,        CombatTemplates::ShieldHitFX};

TEST_F(Templates, EveryTemplateIsRegisteredAndBuildsCleanly) {
    // Starts from an empty library, so a name can be found only if RegisterCombatTemplates put it
    // there.
    TemplateLibrary::Clear();
    RegisterCombatTemplates();
    for (const char* name : kAll) {
        const dr::Template* t = TemplateLibrary::Find(name);
        ASSERT_TRUE(t) << name;
        // A new capture for each template keeps the counts apart, so a warning is blamed on the
        // name being built.
        dr::LogCapture log;
        // Far from the submarine, so the object meets nothing during its frame and only its own
        // building and first update can complain.
        dr::GameObject* go = Spawn(*t, {30.f, 30.f});
        EXPECT_EQ(go->name, name);
        Frames(1);
        EXPECT_EQ(log.Count(dr::LogLevel::Warning) + log.Count(dr::LogLevel::Error), 0u) << name;
        // Each object is removed before the next is spawned, so that two templates never share the
        // scene and affect each other's log.
        dr::Destroy(go);
        Frames(1);
    }
    // The library is shared by the whole program, so it is emptied again for the tests that
    // follow.
    TemplateLibrary::Clear();
}

TEST_F(Templates, EachSubmarineHasItsOwnLookAndEveryPart) {
    // Collects the hull sprite names in order, so the single comparison at the end proves that the
    // three differ and that each id got its own.
    std::string hulls;
    for (int id = 1; id <= 3; ++id) {
        dr::GameObject* go = Spawn(combat_templates::Submarine(id), {0.f, 3.f});
        EXPECT_NE(go->name.find(std::to_string(id)), std::string::npos);
        Player* p = go->GetComponent<Player>();
        // The sprite is read on the next line, so a missing one has to end the test here.
        ASSERT_TRUE(p->submarineSprite && p->submarineSprite->sprite);
        hulls += p->submarineSprite->sprite->name + " ";
        ASSERT_TRUE(p->Shield);
        EXPECT_TRUE(p->Shield->GetComponent<Shield>());
        ASSERT_TRUE(p->Magnet);
        EXPECT_TRUE(p->transform().Find("EngineFX"));
        ASSERT_TRUE(p->GunSpawnPoint);
        EXPECT_TRUE(p->GunSpawnPoint->HasClip("Fire"));
        // On death the gun is hidden by switching off this parent, so a gun without one would
        // break that step.
        EXPECT_TRUE(p->GunSpawnPoint->transform().parent());
        EXPECT_TRUE(p->hpBar && p->hpBar->hpRenderer);
        EXPECT_TRUE(p->damageEffect);
        // An empty template counts as false. With an empty Bullet or Rocket the submarine only
        // logs a warning when told to fire.
        EXPECT_TRUE(p->explisonFX && p->Bullet && p->Rocket && p->autoFire);
        dr::Destroy(go);
        Frames(1);
    }
    EXPECT_EQ(hulls, "submarine1 submarine2 submarine3 ");
}

TEST_F(Templates, SharksAreAFastSmallOneAndASlowBigOneWithTheirClips) {
    Shark* small = Spawn(combat_templates::SharkSmall(), {30.f, 0.f})->GetComponent<Shark>();
    Shark* big = Spawn(combat_templates::SharkBig(), {30.f, 5.f})->GetComponent<Shark>();
    // Comparing the slowest small shark with the fastest big one shows that the two speed ranges
    // do not overlap.
    EXPECT_GT(small->speedMin, big->speedMax);
    EXPECT_GT(big->health, small->health);
    for (Shark* s : {small, big}) {
        ASSERT_TRUE(s->animation);
        // A missing clip would show only when the shark is hit, so the clips are looked for by
        // name here.
        EXPECT_TRUE(s->animation->HasClip("struggle"));
        EXPECT_TRUE(s->animation->HasClip("move_slow"));
        EXPECT_TRUE(s->renderer);
    }
}

TEST_F(Templates, ProjectilesDifferInRadarAndPickupsCarryTheirTags) {
    // Bullets, rockets and automatic shots all carry the same Rocket component and differ only in
    // its settings. Each call spawns a new copy, so no check sees state from another.
    auto shot = [&](dr::Template t) { return Spawn(t, {30.f, 0.f})->GetComponent<Rocket>(); };
    EXPECT_FALSE(shot(combat_templates::Bullet())->isUseRadar);
    EXPECT_EQ(shot(combat_templates::Bullet())->rocketType, Rocket::RocketType::Bullet);
    EXPECT_TRUE(shot(combat_templates::Rocket())->isUseRadar);
    // The radar needs something to look for, so a zero here would leave the rocket flying
    // straight.
    EXPECT_NE(shot(combat_templates::Rocket())->targetLayer, 0u);
    EXPECT_TRUE(shot(combat_templates::AutoFire())->isUseRadar);
    EXPECT_EQ(Spawn(combat_templates::Bomb(), {30.f, 0.f})->tag, "Bomb");
    // Both kinds of bomb share one tag, so code that asks for the tag treats them alike.
    EXPECT_EQ(Spawn(combat_templates::BombChained(), {30.f, 0.f})->tag, "Bomb");
    EXPECT_EQ(Spawn(combat_templates::Coin(), {30.f, 0.f})->tag, "Coin");
}

}  // namespace
}  // namespace combat_test
