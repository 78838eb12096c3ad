// The submarine in a run: climbing, sinking and tilt, hits, blinking, death, the shield's
// energy cycle and the table values it takes.
#include <cmath>

#include "CombatFixture.hpp"
#include "combat/HpBar.hpp"
#include "combat/Magnet.hpp"
#include "combat/Shield.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "tables/TBSubmarine.hpp"

namespace combat_test {
namespace {

using Submarine = CombatTest;

// Euler angles come back as 0 to 360, so a nose-down tilt of -10 reads as 350. Values above 180
// are moved down by a full turn to give a signed angle that can be compared with the limits.
float TiltOf(const Player& p) {
    float z = p.transform().eulerAngles().z;
    return z > 180.f ? z - 360.f : z;
}

TEST_F(Submarine, HangsStillUntilTheRunStartsAndIgnoresTheKeysOutsideIt) {
    gm_->State(GameState::Menu);
    const glm::vec2 start = SubPosition();
    Key("Space", true);
    Frames(30);
    Key("Space", false);
    // Neither gravity nor the held key may move the submarine in the menu, and the shield must not
    // charge there either.
    EXPECT_FLOAT_EQ(SubPosition().y, start.y);
    EXPECT_FLOAT_EQ(player_->shieldEnegry(), 0.f);
}

TEST_F(Submarine, ClimbsWhileSpaceIsHeldSinksOtherwiseAndTiltsWithItsSpeed) {
    Play();
    const float y0 = SubPosition().y;
    Key("Space", true);
    Frames(20);
    EXPECT_GT(SubPosition().y, y0);
    EXPECT_GT(player_->rig->velocity().y, 0.f);
    // Tilt is speed times rotationSpeed, capped at rotationMaxAngle. Only the upper cap is needed
    // here because the line above has shown that the speed is positive.
    EXPECT_NEAR(
        TiltOf(*player_),
        std::min(player_->rotationMaxAngle, player_->rotationSpeed * player_->rig->velocity().y),
        1e-3f);
    Key("Space", false);
    Frames(60);
    EXPECT_LT(player_->rig->velocity().y, 0.f);
    EXPECT_GE(TiltOf(*player_), -player_->rotationMaxAngle - 1e-3f);
    // Held at its x whatever pushes it, and never below the floor.
    EXPECT_FLOAT_EQ(SubPosition().x, kSubX);
    Frames(180);
    // Three more seconds of sinking are long enough to reach the bottom, so this shows that
    // something stops the fall.
    EXPECT_GT(SubPosition().y, -5.5f);
}

TEST_F(Submarine, TiltFollowsVerticalSpeedUpToTheLimit) {
    Play();
    struct Case {
        float vy, tilt;
    };
    // Tilt is twice the vertical speed, limited to 10 degrees each way: 3 gives 6, while 10 would
    // give 20 and is cut to 10.
    for (const Case& c : {Case{3.f, 6.f}, Case{10.f, 10.f}, Case{-10.f, -10.f}, Case{0.f, 0.f}}) {
        // With gravity on, the step would change the speed just set and the expected tilt would be
        // off.
        player_->rig->gravityScale(0.f);
        player_->rig->velocity({0.f, c.vy});
        Frames(1);
        EXPECT_NEAR(TiltOf(*player_), c.tilt, 0.05f) << c.vy;
    }
}

TEST_F(Submarine, TakesTheBalanceRowOfItsModel) {
    const TBSubmarine* row = TBManager::instance().GetSubmarine(1);
    ASSERT_TRUE(row);
    dr::GameObject* go = Spawn(combat_templates::Submarine(2), {0.f, 2.f});
    Player* p = go->GetComponent<Player>();
    // Init overwrites what the template set, and the frame after it shows that the row's values
    // last beyond the first update. Health and MaxHealth must both take the 80, so the submarine
    // starts full.
    p->Init(*row);
    Frames(1);
    EXPECT_EQ(p->health, 80);
    EXPECT_EQ(p->MaxHealth(), 80);
    EXPECT_FLOAT_EQ(p->timeRecharge, 12.f);
    EXPECT_FLOAT_EQ(p->timeUseShield, 4.f);
    EXPECT_FLOAT_EQ(p->timeMagnet, 6.f);
    EXPECT_FLOAT_EQ(p->fireBulletRate, 0.25f);
    EXPECT_FLOAT_EQ(p->fireRate, 0.5f);
    EXPECT_FLOAT_EQ(p->autoFireRate, 2.5f);
}

TEST_F(Submarine, ANonLethalHitBlinksShakesVibratesAndProtectsForTheBlinkTime) {
    Play();
    player_->Damage(30);
    EXPECT_EQ(player_->health, 70);
    EXPECT_TRUE(player_->godMode);
    EXPECT_EQ(Sounds("missile_warning"), 1);
    EXPECT_EQ(dr::Haptics::Recorded().vibrations, 1);
    // The bar is scaled by the share of health left: 70 of 100 gives 0.7.
    EXPECT_NEAR(player_->hpBar->hpRenderer->transform().localScale().x, 0.7f, 1e-5f);
    EXPECT_EQ(player_->submarineSprite->color, player_->m_blinkColor);
    EXPECT_TRUE(player_->damageEffect->activeSelf());
    // The blink and its protection are over by 2.1 s, but the damage effect runs a little longer
    // and is checked separately at 2.7 s.
    Seconds(2.1f);
    EXPECT_FALSE(player_->godMode);
    EXPECT_EQ(player_->submarineSprite->color, dr::Color::White());
    Seconds(0.6f);
    EXPECT_FALSE(player_->damageEffect->activeSelf());
    EXPECT_EQ(gm_->State(), GameState::Playing);
}

TEST_F(Submarine, ALethalHitEndsTheRunOnceAndBurstsTheHull) {
    Play();
    // Capturing starts before the hit, so errors raised while parts are being switched off are
    // counted too.
    dr::LogCapture log;
    player_->Damage(100);
    EXPECT_EQ(player_->health, 0);
    EXPECT_TRUE(player_->isDead);
    EXPECT_EQ(gm_->State(), GameState::GameOver);
    EXPECT_FALSE(player_->godMode);  // no blink on the killing hit
    EXPECT_EQ(Sounds("missile_warning"), 0);
    EXPECT_EQ(Sounds("gameover"), 1);
    EXPECT_NEAR(player_->hpBar->hpRenderer->transform().localScale().x, 0.f, 1e-6f);
    EXPECT_FALSE(player_->hpBar->gameObject().activeSelf());
    EXPECT_FALSE(player_->transform().Find("EngineFX")->gameObject().activeSelf());
    // The gun is hidden through its parent, so GunSpawnPoint must stay under a parent that can be
    // switched off alone.
    EXPECT_FALSE(player_->GunSpawnPoint->transform().parent()->gameObject().activeSelf());
    EXPECT_EQ(dr::Haptics::Recorded().vibrations, 1);
    // Dead: nothing more lands.
    player_->Damage(50);
    // Health stays at 0 instead of falling to -50, and the run is not finished a second time.
    EXPECT_EQ(player_->health, 0);
    EXPECT_EQ(gm_->RunsFinished(), 1);
    Frames(5);
    EXPECT_EQ(log.Count(dr::LogLevel::Error), 0u);
}

TEST_F(Submarine, ShieldChargesOverTheRechargeTimeLastsItsUseTimeAndChargesAgain) {
    Play();
    Seconds(7.5f);
    // A full charge takes 15 s, so half that time gives 50.
    EXPECT_NEAR(player_->shieldEnegry(), 50.f, 0.5f);
    player_->UseShield();  // not full yet
    EXPECT_FALSE(player_->isUsingShield);
    Seconds(7.5f);
    // Charging stops at exactly 100, which is what IsShieldReady and UseShield wait for.
    EXPECT_FLOAT_EQ(player_->shieldEnegry(), 100.f);
    EXPECT_TRUE(player_->IsShieldReady());

    Key("S", true);
    Frames(1);
    Key("S", false);
    EXPECT_TRUE(player_->isUsingShield);
    EXPECT_TRUE(player_->Shield->activeSelf());
    EXPECT_EQ(Sounds("shield_begin"), 1);
    EXPECT_EQ(Mission(UseShieldMission), 1);

    Seconds(2.5f);
    // The use time is 5 s, so after 2.5 s half of the energy is gone.
    EXPECT_NEAR(player_->shieldEnegry(), 50.f, 0.5f);
    Seconds(2.6f);
    EXPECT_FALSE(player_->isUsingShield);
    // The shield went down about 0.1 s ago and is already charging again, at 100 / 15 per second,
    // so the energy is near 0.7 and not exactly zero.
    EXPECT_LT(player_->shieldEnegry(), 1.f);
    // The closing animation ends by hiding the shield.
    Seconds(0.5f);
    EXPECT_FALSE(player_->Shield->activeSelf());
    // The mission counts uses, so neither closing nor recharging may report it again.
    EXPECT_EQ(Mission(UseShieldMission), 1);
}

TEST_F(Submarine, CountsAPlayedGameWhenTheRunStarts) {
    EXPECT_EQ(Mission(PlayGame), 0);
    Play();
    // The game is counted at the start of the run, not at its end, so a run that is abandoned
    // still counts.
    EXPECT_EQ(Mission(PlayGame), 1);
    EXPECT_TRUE(player_->hpBar->gameObject().activeSelf());
}

}  // namespace
}  // namespace combat_test
