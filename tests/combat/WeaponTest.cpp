// Firing: bullets on the gun's rate, rockets with their cooldown and radar, the automatic shot,
// hits on enemies, and firing that allocates nothing once the pools are warm.
#include <limits>

#include "AllocationCounter.hpp"
#include "CombatFixture.hpp"
#include "combat/Rocket.hpp"
#include "combat/Shark.hpp"
#include "core/PoolContainer.hpp"
#include "platform/render/SpriteAnimator.hpp"
#include "profile/Projectile.hpp"

namespace combat_test {
namespace {

using Weapons = CombatTest;

// Counts the copies of a pool that are in play. Stores also holds the parked ones, which are
// inactive, and may hold empty entries, which are skipped. A pool that does not exist counts as 0,
// so a zero does not prove that the pool was made.
int LiveInPool(GameManager& gm, const char* id) {
    PoolContainer* pool = gm.poolManager() ? gm.poolManager()->Find(id) : nullptr;
    int live = 0;
    if (pool) {
        for (const auto& item : pool->Stores()) {
            if (item && item->gameObject().activeSelf()) ++live;
        }
    }
    return live;
}

TEST_F(Weapons, HoldingTheGunFiresOnItsRateUsesBulletsAndKicksTheGun) {
    Play();
    GlobalValue::Bullet(10);
    Seconds(0.5f);  // gun ready
    player_->fireBulletRate = 0.2f;
    player_->timeToFireBullet = 0.2f;
    // The count is taken before the key goes down, and the check below uses the difference, so
    // earlier triggers do not matter.
    const int kicks = player_->GunSpawnPoint->TimesTriggered("Fire");
    Key("A", true);
    Frames(60);
    Key("A", false);
    // Sixty frames are one second, and at one shot per 0.2 s that makes 5 shots, taking the
    // bullets from 10 to 5.
    EXPECT_EQ(GlobalValue::Bullet(), 5);
    EXPECT_EQ(Sounds("fire_bullet"), 5);
    EXPECT_EQ(player_->GunSpawnPoint->TimesTriggered("Fire") - kicks, 5);
}

TEST_F(Weapons, WithoutAmmunitionNothingIsFiredOrPlayed) {
    Play();
    GlobalValue::Bullet(0);
    GlobalValue::Rocket(0);
    // Lets both weapons become ready, so that empty ammunition is the one thing left to hold them
    // back.
    Seconds(1.f);
    Key("A", true);
    Key("F", true);
    Frames(30);
    EXPECT_EQ(Sounds("fire_bullet") + Sounds("missile"), 0);
    EXPECT_EQ(LiveInPool(*gm_, Player::BulletPoolId) + LiveInPool(*gm_, Player::RocketPoolId), 0);
}

TEST_F(Weapons, ARocketPressDuringTheCooldownDoesNothing) {
    Play();
    GlobalValue::Rocket(3);
    Seconds(1.f);
    player_->Fire();
    // Comes in the same frame as the first press, so it must cost no rocket, play no sound and
    // report no mission.
    player_->Fire();
    EXPECT_EQ(GlobalValue::Rocket(), 2);
    EXPECT_EQ(Sounds("missile"), 1);
    EXPECT_EQ(Mission(UseRocket), 1);
    // The small extra keeps rounding in the summed frame times from leaving the cooldown just
    // short of its end.
    Seconds(player_->fireRate + 0.05f);
    player_->Fire();
    EXPECT_EQ(GlobalValue::Rocket(), 1);
    EXPECT_EQ(Mission(UseRocket), 2);
}

TEST_F(Weapons, AMissingProjectileTemplateWarnsAndSpendsNothing) {
    Play();
    GlobalValue::Bullet(5);
    GlobalValue::Rocket(5);
    Seconds(1.f);
    player_->Bullet = {};
    player_->Rocket = {};
    dr::LogCapture log;
    player_->FireBullet();
    player_->Fire();
    player_->Fire();
    EXPECT_EQ(log.CountContaining("There is no Bullet on this Submarine, please add one"), 1u);
    // Two calls give two warnings, so a failed shot must not start the cooldown; otherwise the
    // second call would have been silently dropped.
    EXPECT_EQ(log.CountContaining("There is no Rocket on this Submarine, please add one"), 2u);
    EXPECT_EQ(GlobalValue::Bullet(), 5);
    EXPECT_EQ(GlobalValue::Rocket(), 5);
}

TEST_F(Weapons, BulletsKillASharkOnTheThirdHitAndScoreOnce) {
    Play();
    player_->rig->gravityScale(0.f);
    GlobalValue::Bullet(20);
    // The shark is placed at the height of the muzzle, and gravity is off, so every bullet flies
    // straight into it.
    const float muzzleY = player_->GunSpawnPoint->transform().position().y;
    dr::GameObject* go = Spawn(combat_templates::SharkSmall(), {0.f, muzzleY});
    Shark* shark = go->GetComponent<Shark>();
    shark->health = 50;
    shark->m_originalHealth = 50;
    shark->Show();
    // Set after Show so that nothing done there can change it; the shark then waits in the line of
    // fire.
    shark->speed = 0.f;
    const int score = gm_->Score();
    Frames(1);
    Key("A", true);
    int frames = 0;
    // The limit of 240 frames, 4 seconds, ends the test with a failure instead of a hang if the
    // shark never dies.
    while (!shark->isDead && frames < 240) {
        Frames(1);
        ++frames;
    }
    Key("A", false);
    ASSERT_TRUE(shark->isDead);
    // Each bullet takes 20, so health goes 50, 30, 10, -10. It is not stopped at zero, and the
    // exact value proves that there were three hits.
    EXPECT_EQ(shark->health, -10);
    EXPECT_EQ(gm_->Score(), score + shark->score);
    EXPECT_EQ(Mission(KillShark), 1);
    EXPECT_EQ(Sounds("explosion"), 3);
    // A late blow of any size on the dead shark scores nothing more.
    shark->Hit(std::numeric_limits<int>::max());
    EXPECT_LT(shark->health, 0);
    EXPECT_EQ(gm_->Score(), score + shark->score);
    // The shark flinched twice, then falls out of the sea and goes back where it came from.
    EXPECT_TRUE(shark->animation->IsInState("struggle"));
    const float y = go->transform().position().y;
    Seconds(0.5f);
    EXPECT_LT(go->transform().position().y, y);
}

TEST_F(Weapons, ARocketHomesOnASharkAboveItsPath) {
    Play();
    GlobalValue::Rocket(1);
    dr::GameObject* go = Spawn(combat_templates::SharkBig(), {2.f, SubPosition().y + 3.f});
    Shark* shark = go->GetComponent<Shark>();
    shark->Show();
    shark->speed = 0.f;
    Seconds(1.f);
    player_->rig->gravityScale(0.f);
    // The submarine has been sinking for a second. Turning gravity off only stops it from gaining
    // speed, so the speed is cleared as well.
    player_->rig->velocity({0.f, 0.f});
    const int health = shark->health;
    player_->Fire();
    Seconds(2.f);
    // The shark hangs at least 3 units above the muzzle's path, so losing 50 health shows that the
    // rocket steered up to it.
    EXPECT_EQ(shark->health, health - 50);
    EXPECT_EQ(LiveInPool(*gm_, Player::RocketPoolId), 0);
}

TEST_F(Weapons, RadarSearchesAgainWhenTheTargetDies) {
    Play();
    // Both sharks are equally far from the shot at the origin, so either may be picked first; the
    // test remembers which and makes no guess.
    dr::GameObject* a = Spawn(combat_templates::SharkSmall(), {3.f, 2.f});
    dr::GameObject* b = Spawn(combat_templates::SharkSmall(), {3.f, -2.f});
    for (dr::GameObject* go : {a, b}) {
        go->GetComponent<Shark>()->Show();
        go->GetComponent<Shark>()->speed = 0.f;
    }
    dr::GameObject* shot = gm_->poolManager()->Spawn(Player::AutoPoolId);
    ASSERT_TRUE(shot);
    shot->transform().position({0.f, 0.f, 0.f});
    auto* rocket = shot->GetComponent<Rocket>();
    rocket->Shot();
    // Slow enough that the shot cannot reach a shark during these few frames, which would end it
    // before the second search.
    rocket->speed = 0.5f;
    Frames(1);
    ASSERT_TRUE(rocket->isDetect);
    dr::Transform* first = rocket->target;
    first->gameObject().GetComponent<Shark>()->Die();
    Frames(1);
    // The loss of the target is noticed within one frame, and the search is armed again. The new
    // target is looked for only a few frames later.
    EXPECT_FALSE(rocket->isDetect);
    EXPECT_TRUE(rocket->detectSharkFirst);
    Frames(3);
    ASSERT_TRUE(rocket->isDetect);
    EXPECT_NE(rocket->target.Get(), first);
}

TEST_F(Weapons, OneAutomaticChargeFiresOnItsRateForTheWholeRunAndIsUsedByTheRunsEnd) {
    DataManager::instance().user().AddProjectile(Projectile::AutoFireId, 1);
    player_->autoFireRate = 3.f;
    Play();
    Seconds(20.f);
    // At one shot every 3 s, 20 s hold 6 full intervals. All of them run on a single charge, which
    // is still in the profile until the run ends.
    EXPECT_EQ(Sounds("missile"), 6);
    EXPECT_EQ(DataManager::instance().user().GetProjectileAmount(Projectile::AutoFireId), 1);
    player_->Damage(player_->health);
    // The charge is taken when the submarine dies, not with the first shot.
    EXPECT_EQ(DataManager::instance().user().GetProjectileAmount(Projectile::AutoFireId), 0);
}

TEST_F(Weapons, NoAutomaticFireWithoutACharge) {
    Play();
    Seconds(7.f);
    EXPECT_EQ(Sounds("missile"), 0);
    EXPECT_EQ(LiveInPool(*gm_, Player::AutoPoolId), 0);
}

TEST_F(Weapons, FiringAndHittingAllocateNothingOnceThePoolsAreWarm) {
    SKIP_ALLOCATION_COUNT_UNDER_ASAN();
    Play();
    player_->rig->gravityScale(0.f);
    // Enough ammunition that neither weapon can run dry while allocations are being counted.
    GlobalValue::Bullet(100000);
    GlobalValue::Rocket(100000);
    player_->fireBulletRate = 0.05f;
    player_->fireRate = 0.1f;
    // A shark that never dies takes every shot.
    const float muzzleY = player_->GunSpawnPoint->transform().position().y;
    Shark* shark = Spawn(combat_templates::SharkBig(), {0.f, muzzleY})->GetComponent<Shark>();
    // Both health values are raised together so that hits never kill the shark, which keeps death
    // and respawning out of the measurement.
    shark->health = shark->m_originalHealth = 1000000000;
    shark->Show();
    shark->speed = 0.f;
    Key("A", true);
    Key("F", true);
    Seconds(3.f);  // warm: the explosion pool has grown to what this rate keeps alive
    const int health = shark->health;
    const long long before = alloc_test::Allocations();
    Seconds(2.f);
    // The counter covers the whole program, so only the difference matters. It is read before the
    // keys are released, which keeps that work out of the count.
    const long long during = alloc_test::Allocations() - before;
    Key("A", false);
    Key("F", false);
    // Proves that shots really landed in the measured 2 seconds; without it, a count of zero could
    // just mean that nothing was fired.
    EXPECT_LT(shark->health, health);
    EXPECT_EQ(during, 0);
}

}  // namespace
}  // namespace combat_test
