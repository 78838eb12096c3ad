// Coins, the magnet and the power-ups: what each adds to the profile, the missions it reports,
// and what reaches the save file.
#include <ostream>

#include "CombatFixture.hpp"
#include "combat/Coin.hpp"
#include "combat/Magnet.hpp"
#include "combat/MoveToPlayer.hpp"
#include "combat/PowerUp.hpp"
#include "core/PoolObject.hpp"

namespace combat_test {
namespace {

using Pickups = CombatTest;

TEST_F(Pickups, ATouchedCoinAddsOneCoinThatIsSavedAtOnce) {
    Play();
    // Without gravity the submarine keeps its height, so a coin placed level with it stays within
    // reach.
    player_->rig->gravityScale(0.f);
    const int coins = GlobalValue::Coin();
    dr::GameObject* go = Spawn(combat_templates::Coin(), {kSubX + 0.3f, SubPosition().y});
    Frames(3);
    // The pickup switches the coin off and does not destroy it, which is why the pointer can still
    // be read here.
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(GlobalValue::Coin(), coins + 1);
    EXPECT_EQ(Sounds("coin_pickup_1"), 1);
    // A fresh start reads the coin back from the save file.
    DataManager::instance().ForceDestroy();
    DataManager::instance().Init();
    EXPECT_EQ(GlobalValue::Coin(), coins + 1);
}

TEST_F(Pickups, CoinsCountWhileBlinkingOrShieldedButNotAfterDeath) {
    Play();
    player_->rig->gravityScale(0.f);
    const int coins = GlobalValue::Coin();
    player_->Damage(1);
    Spawn(combat_templates::Coin(), {kSubX + 0.3f, SubPosition().y});
    Frames(2);
    EXPECT_EQ(GlobalValue::Coin(), coins + 1);
    // Passing all the health that is left makes the hit deadly whatever the submarine started
    // with.
    player_->Damage(player_->health);
    // This coin lies right on the submarine, closer than the first one, so distance cannot be why
    // it goes uncollected.
    dr::GameObject* late = Spawn(combat_templates::Coin(), {kSubX, SubPosition().y});
    Frames(2);
    EXPECT_EQ(GlobalValue::Coin(), coins + 1);
    EXPECT_TRUE(late->activeSelf());
}

TEST_F(Pickups, AShownCoinReturnsToItsPlaceAndStopsFlying) {
    dr::GameObject* go = Spawn(combat_templates::Coin(), {4.f, 2.f});
    Coin* coin = go->GetComponent<Coin>();
    go->GetComponent<MoveToPlayer>()->enabled(true);  // caught by a magnet
    go->transform().position({1.f, 1.f, 0.f});
    go->SetActive(false);
    // No frame runs between this call and the checks, so Show itself has to restore the spawn
    // position (4, 2), not the (1, 1) the coin was moved to.
    coin->Show();
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(go->transform().position(), glm::vec3(4.f, 2.f, 0.f));
    EXPECT_FALSE(go->GetComponent<MoveToPlayer>()->enabled());
}

TEST_F(Pickups, TheMagnetPullsCoinsForItsTimeAndARepickRestartsIt) {
    Play();
    player_->rig->gravityScale(0.f);
    player_->timeMagnet = 7.f;
    const int coins = GlobalValue::Coin();
    dr::GameObject* coin = Spawn(combat_templates::Coin(), {kSubX + 1.5f, SubPosition().y + 0.6f});
    // The coin carries its pull from the start, switched off until a magnet catches it.
    auto* pull = coin->GetComponent<MoveToPlayer>();
    ASSERT_TRUE(pull);
    EXPECT_FALSE(pull->enabled());
    player_->UseMagnet();
    Frames(2);
    std::vector<MoveToPlayer*> pulls;
    // Counts every pull on the coin: the magnet must switch on the one already there, not add a
    // second.
    coin->GetComponents(pulls);
    EXPECT_EQ(pulls.size(), 1u);
    EXPECT_TRUE(pull->enabled());
    Seconds(0.5f);
    EXPECT_EQ(GlobalValue::Coin(), coins + 1);

    Seconds(4.5f);
    player_->UseMagnet();  // at 5 s: on until 12 s
    // About 11.5 s in, past the 7 s of the first pickup, so only the second can keep the magnet
    // on. At 12.1 s it must be off; had the times added up, it would last until 14 s.
    Seconds(6.5f);
    EXPECT_TRUE(player_->Magnet->gameObject().activeSelf());
    Seconds(0.6f);
    EXPECT_FALSE(player_->Magnet->gameObject().activeSelf());
}

TEST_F(Pickups, ACoinPulledWhenTheMagnetRunsOutStillArrives) {
    Play();
    player_->rig->gravityScale(0.f);
    // Far shorter than the second simulated below, so the magnet ends while the coin is still on
    // its way and the pull has to finish without it.
    player_->timeMagnet = 0.1f;
    const int coins = GlobalValue::Coin();
    Spawn(combat_templates::Coin(), {kSubX + 1.6f, SubPosition().y});
    player_->UseMagnet();
    Seconds(1.f);
    EXPECT_FALSE(player_->Magnet->gameObject().activeSelf());
    EXPECT_EQ(GlobalValue::Coin(), coins + 1);
}

// The name serves as pool id, as test name suffix and as the key for the extra checks in the test
// body, so all three must agree. The template is held as a function and built only when the test
// runs.
struct PowerUpCase {
    const char* name;
    dr::Template (*make)();
    int mission;
    int powerupSounds;
};
// GoogleTest finds this by argument lookup, so it must stay in the namespace of PowerUpCase;
// without it a failure prints the struct as raw bytes.
void PrintTo(const PowerUpCase& c, std::ostream* os) {
    *os << c.name;
}

class PowerUps : public CombatTest, public ::testing::WithParamInterface<PowerUpCase> {};

TEST_P(PowerUps, CollectedByTheSubmarineTheyApplyReportAndGoBackToTheirPool) {
    const PowerUpCase& c = GetParam();
    Play();
    player_->rig->gravityScale(0.f);
    // A known start: the gun case expects 25 afterwards, a gain of 20.
    GlobalValue::Bullet(5);
    player_->shieldEnegry(30.f);
    gm_->CreatePool(c.name, c.make(), 1, nullptr);
    dr::GameObject* go = gm_->poolManager()->Spawn(c.name);
    ASSERT_TRUE(go);
    // Placed ahead and out of contact, so the pickup happens through the world's own movement.
    go->transform().position({kSubX + 3.f, SubPosition().y, 0.f});
    Seconds(1.f);  // drifts in with the world
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(Mission(c.mission), 1);
    EXPECT_EQ(Sounds("powerup"), c.powerupSounds);
    // Compared as a std::string, since == on the raw pointers would compare addresses.
    const std::string name = c.name;
    if (name == "PowerUpGun") {
        EXPECT_EQ(GlobalValue::Bullet(), 25);
    }
    if (name == "PowerUpMagnet") {
        EXPECT_TRUE(player_->Magnet->gameObject().activeSelf());
    }
    // The shield is heard through its own sound, hence the 0 for "powerup" in its case, and it
    // reports two missions: collected and used.
    if (name == "PowerUpShield") {
        EXPECT_TRUE(player_->isUsingShield);
        EXPECT_EQ(Sounds("shield_begin"), 1);
        EXPECT_EQ(Mission(UseShieldMission), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Each, PowerUps,
    ::testing::Values(
        PowerUpCase{"PowerUpGun", &combat_templates::PowerUpGun, CollectBullet, 1},
        PowerUpCase{"PowerUpMagnet", &combat_templates::PowerUpMagnet, CollectMagnet, 1},
        PowerUpCase{"PowerUpShield", &combat_templates::PowerUpShield, CollectShield, 0}),
    [](const ::testing::TestParamInfo<PowerUpCase>& info) { return std::string(info.param.name); });

TEST_F(Pickups, AShieldPowerUpWhileShieldedDoesNotLengthenIt) {
    Play();
    player_->shieldEnegry(100.f);
    player_->UseShield();
    Seconds(2.5f);
    // The level after 2.5 s of draining is the mark to stay under: if the refill to 100 below took
    // hold, the energy one frame later would be above it.
    const float energy = player_->shieldEnegry();
    player_->shieldEnegry(100.f);
    player_->UseShield();
    Frames(1);
    EXPECT_LT(player_->shieldEnegry(), energy);
    // Still one start sound, so the second call did not raise the shield anew.
    EXPECT_EQ(Sounds("shield_begin"), 1);
}

}  // namespace
}  // namespace combat_test
