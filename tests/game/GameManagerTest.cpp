// The game controller: boot, state machine, distance, the end of a run and the restart.
#include "support/GameFixture.hpp"

#include "combat/Player.hpp"
#include "profile/DataManager.hpp"
#include "profile/Projectile.hpp"
#include "profile/SaveFile.hpp"

namespace {

using game_test::GameFixture;
using game_test::Stage;

class Controller : public GameFixture {};

TEST_F(Controller, IntroLastsUntilTheLevelPoolsAreReadyThenTheMenuShowsTheSubmarine) {
    GameManager& gm = Boot({Stage(0, 4.f, {"a", "b"}), Stage(50, 5.f, {"c"})}, true);
    EXPECT_EQ(gm.State(), GameState::Intro);
    EXPECT_TRUE(gm.IsIntroComplete()) << "without a title there is no sequence to wait for";
    EXPECT_FALSE(gm.IsPoolCreate());
    Frames(1);
    EXPECT_EQ(gm.State(), GameState::Intro);
    UntilMenu(gm);
    EXPECT_TRUE(gm.IsPoolCreate());
    EXPECT_EQ(gm.Speed(), 4.f) << "the first block's stage";
    // The boot built the profile and the selected model's submarine under the controller.
    ASSERT_NE(gm.Player(), nullptr);
    EXPECT_EQ(gm.Player()->transform().parent(), &gm.transform());
    EXPECT_TRUE(dr::Files::Exists(SaveFile::ForGame().Path()));
    // It glides to the start position within a second.
    Frames(70);
    EXPECT_NEAR(gm.Player()->transform().position().y, 0.3f, 1e-3f);
}

TEST_F(Controller, DistanceGrowsWithTheSpeedOnlyWhilePlaying) {
    GameManager& gm = Boot({Stage(0, 5.f, {"a"})}, true);
    UntilMenu(gm);
    gm.Score(12);
    gm.distance = 40.f;
    gm.Play();
    EXPECT_EQ(gm.State(), GameState::Playing);
    EXPECT_EQ(gm.distance, 0.f);
    EXPECT_EQ(gm.Score(), 12) << "Play leaves the kill points";
    Frames(60);
    EXPECT_NEAR(gm.distance, 5.f, 1e-3f);
    gm.State(GameState::Pause);
    Frames(60);
    EXPECT_NEAR(gm.distance, 5.f, 1e-3f);
}

TEST_F(Controller, GameOverStoresTheScoresUsesAnAutoFireChargeAndSaves) {
    struct Case {
        float best;
        int autoFire;
        float expectBest;
        int expectAutoFire;
    };
    for (const Case& c : {Case{0.f, 2, 5.f, 1}, Case{80.f, 0, 80.f, 0}}) {
        SCOPED_TRACE(c.best);
        TearDown();
        SetUp();
        GameManager& gm = Boot({Stage(0, 5.f, {"a"})}, true);
        UntilMenu(gm);
        User& user = DataManager::instance().user();
        user.stagePlay.bestScore = c.best;
        user.SetProjectileAmount(Projectile::AutoFireId, c.autoFire);
        gm.Play();
        Frames(60);
        gm.GameOver();
        EXPECT_EQ(gm.State(), GameState::GameOver);
        EXPECT_EQ(gm.Speed(), 0.f);
        EXPECT_EQ(gm.RunsFinished(), 1);
        EXPECT_TRUE(gm.Player()->isDead);

        const SaveFile::LoadResult saved = SaveFile::ForGame().Load();
        ASSERT_EQ(saved.status, SaveFile::LoadStatus::Loaded);
        EXPECT_NEAR(saved.user.stagePlay.lastScore, 5.f, 1e-3f);
        EXPECT_NEAR(saved.user.stagePlay.bestScore, c.expectBest, 1e-3f);
        EXPECT_EQ(saved.user.GetProjectileAmount(Projectile::AutoFireId), c.expectAutoFire);
    }
}

TEST_F(Controller, RestartReturnsEveryBlockAndComesBackToTheMenuAtTheStartSpeed) {
    GameManager& gm = Boot({Stage(0, 5.f, {"a"}), Stage(20, 9.f, {"far"})}, true);
    UntilMenu(gm);
    gm.Play();
    // Far enough for the next stage and for several blocks to be out.
    while (gm.distance < 30.f)
        Frames(1);
    ASSERT_GE(LiveBlocks(gm).size(), 2u);
    const dr::Ref<Player> old = gm.Player();
    gm.GameOver();
    Frames(150);
    const float runDistance = gm.distance;
    gm.GameRestart();
    gm.GameRestart();  // a second press while the first load is under way changes nothing
    for (int i = 0; i < 3; ++i)
        Frames(1);

    EXPECT_EQ(gm.State(), GameState::Menu);
    EXPECT_EQ(gm.Speed(), GameManager::kStartSpeed);
    EXPECT_EQ(gm.distance, runDistance);
    EXPECT_EQ(gm.RunsFinished(), 1);
    // One new block from the stage the last run reached, waiting at x = 20.
    const auto live = LiveBlocks(gm);
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0]->name, "far");
    EXPECT_EQ(live[0]->transform().position().x, 20.f);
    // A new submarine of the selected model waits at the start position.
    EXPECT_FALSE(old);
    ASSERT_NE(gm.Player(), nullptr);
    EXPECT_FALSE(gm.Player()->isDead);
    EXPECT_NEAR(gm.Player()->transform().position().y, 0.3f, 1e-3f);

    // The next run starts from the menu as the first one did.
    gm.Play();
    Frames(60);
    EXPECT_GT(gm.distance, 0.f);
}

TEST_F(Controller, ThePickedSubmarineIsTheFirstTemplateWhoseNameHoldsTheSelectedId) {
    dr::GameObject* go = dr::GameObject::Create("Holder");
    auto* holder = go->AddComponent<CharacterHolder>();
    EXPECT_EQ(holder->PickFor(1), nullptr) << "no templates";
    for (const char* name : {"SubA", "Sub2", "Sub3x", "Sub22"}) {
        holder->Characters.push_back(dr::Template{name, [](dr::GameObject&) {}});
    }
    struct Case {
        int id;
        const char* expect;
    };
    for (const Case& c : {Case{0, "SubA"}, Case{1, "SubA"}, Case{2, "Sub2"}, Case{3, "Sub3x"}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(holder->PickFor(c.id)->name, c.expect);
    }
}

}  // namespace
