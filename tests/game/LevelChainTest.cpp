// The chain of level blocks: stage choice by distance, pooling, movement, hand-over and return.
#include <algorithm>

#include "support/GameFixture.hpp"

namespace {

using game_test::Block;
using game_test::GameFixture;
using game_test::Stage;

class LevelChain : public GameFixture {
  protected:
    // Returns -1 for a missing pool to keep it apart from a pool with nothing in use, which gives
    // 0.
    static int ActiveIn(GameManager& gm, const std::string& pool) {
        PoolContainer* container = gm.poolManager()->Find(pool);
        if (!container) return -1;
        int n = 0;
        for (const auto& item : container->Stores()) {
            if (item && item->gameObject().activeSelf()) ++n;
        }
        return n;
    }
};

TEST_F(LevelChain, TheStageOfANewBlockIsTheFurthestOneTheDistanceHasReached) {
    GameManager& gm = Boot({Stage(0, 3.f, {"a"}), Stage(100, 4.f, {"b"}), Stage(200, 6.f, {"c"})});
    UntilMenu(gm);
    ASSERT_EQ(LiveNames(gm), std::vector<std::string>{"a"});
    EXPECT_EQ(gm.Speed(), 3.f);

    struct Case {
        float distance;
        const char* block;
        float speed;
    };
    // The limit is inclusive: 99.9 still gives "a" and 100 gives "b". The final case drops from
    // 5000 back to 0 and expects "a" again, so the choice follows the current distance and not the
    // furthest stage used so far.
    for (const Case& c : {Case{99.9f, "a", 3.f}, Case{100.f, "b", 4.f}, Case{150.f, "b", 4.f},
                          Case{200.f, "c", 6.f}, Case{5000.f, "c", 6.f}, Case{0.f, "a", 3.f}}) {
        SCOPED_TRACE(c.distance);
        gm.distance = c.distance;
        // No frames run between the cases, so no block moves or leaves and the count may rise only
        // through the spawn below.
        const int before = ActiveIn(gm, c.block);
        gm.SpawnLevelBlock();
        EXPECT_EQ(ActiveIn(gm, c.block), before + 1);
        EXPECT_EQ(gm.Speed(), c.speed);
    }
}

TEST_F(LevelChain, OfTwoStagesWithTheSameReachTheLaterOneIsChosen) {
    GameManager& gm = Boot({Stage(0, 3.f, {"a"}), Stage(0, 7.f, {"b"})});
    UntilMenu(gm);
    for (int i = 0; i < 4; ++i)
        gm.SpawnLevelBlock();
    EXPECT_EQ(ActiveIn(gm, "a"), 0);
    // Five is the block placed during boot plus the four spawned here. The tie goes to the later
    // stage each time, without alternating.
    EXPECT_EQ(ActiveIn(gm, "b"), 5);
    EXPECT_EQ(gm.Speed(), 7.f);
}

TEST_F(LevelChain, WithoutAStageForTheDistanceNoBlockIsPlacedAndTheSpeedStays) {
    // The run stands at distance 0 and the only stage begins at 10, so none qualifies. Boot must
    // still reach the menu.
    GameManager& gm = Boot({Stage(10, 3.f, {"a"})});
    UntilMenu(gm);
    EXPECT_TRUE(LiveBlocks(gm).empty());
    EXPECT_EQ(gm.Speed(), GameManager::kStartSpeed);
}

TEST_F(LevelChain, ATemplateListedTwiceIsPooledOnceWithTwoCopies) {
    GameManager& gm = Boot({Stage(0, 3.f, {"a", "a"}), Stage(50, 4.f, {"a", "b"})});
    UntilMenu(gm);
    ASSERT_NE(gm.poolManager(), nullptr);
    EXPECT_EQ(gm.poolManager()->poolContainers.size(), 2u);
    // "a" is listed three times over both stages, yet it has one pool with two copies: the size
    // does not follow the number of listings.
    EXPECT_EQ(gm.poolManager()->Find("a")->Stores().size(), 2u);
    // A third copy in use makes the pool grow.
    for (int i = 0; i < 2; ++i)
        gm.SpawnLevelBlock();
    EXPECT_EQ(gm.poolManager()->Find("a")->Stores().size(), 3u);
}

TEST_F(LevelChain, BlocksMoveOnlyWhilePlayingAndAskForOneSuccessorAtTheMiddle) {
    GameManager& gm = Boot({Stage(0, 6.f, {"a"})});
    UntilMenu(gm);
    dr::GameObject* first = LiveBlocks(gm).at(0);
    EXPECT_EQ(first->transform().position().x, 20.f);
    Frames(30);
    EXPECT_EQ(first->transform().position().x, 20.f) << "no movement in Menu";

    gm.Play();
    Frames(60);
    EXPECT_NEAR(first->transform().position().x, 14.f, 1e-3f);
    EXPECT_NEAR(gm.distance, 6.f, 1e-3f);

    gm.State(GameState::Pause);
    Frames(60);
    EXPECT_NEAR(first->transform().position().x, 14.f, 1e-3f);
    EXPECT_NEAR(gm.distance, 6.f, 1e-3f);

    // Crossing x = 0 places the successor at x = 20, once.
    gm.State(GameState::Playing);
    // The block has 14 units left at 6 units per second, about 140 frames. The cap of 600 only
    // keeps a block that fails to move from hanging the test.
    for (int i = 0; i < 600 && first->transform().position().x > 0.f; ++i)
        Frames(1);
    ASSERT_EQ(LiveBlocks(gm).size(), 2u);
    gm.State(GameState::Pause);
    // The first block now stays past the middle, both paused and moving. Were the request tied to
    // position alone, each of these frames could add another successor.
    Frames(30);
    EXPECT_EQ(LiveBlocks(gm).size(), 2u);
    gm.State(GameState::Playing);
    Frames(30);
    EXPECT_EQ(LiveBlocks(gm).size(), 2u);

    // At x = -20 the block goes back to its pool (and may be taken again at once for the
    // next block, which stands at x = 20 then).
    const dr::Ref<dr::GameObject> ref = first;
    float lowest = first->transform().position().x;
    bool returned = false;
    for (int i = 0; i < 600 && !returned; ++i) {
        Frames(1);
        const float x = first->transform().position().x;
        // The return shows in one of two ways: the block is inactive, or it was reused within the
        // same frame and its x jumped up to 20. Watching the active flag alone would miss the
        // second.
        returned = !first->activeSelf() || x > lowest;
        lowest = std::min(lowest, x);
    }
    ASSERT_TRUE(returned);
    ASSERT_TRUE(ref);
    EXPECT_EQ(first->transform().parent(), gm.levelPoolParent.Get());
    // A frame moves the block 0.1 units, so the margin of 0.2 allows two frames around the edge.
    EXPECT_LE(lowest, -20.f + 0.2f);
    EXPECT_GT(lowest, -20.f - 0.2f);
    // Blocks stand 20 units apart, so the successor reaches the middle about when the first one
    // reaches -20. If it asks before the first is back, the pool grows to three; otherwise the
    // first is reused. Both are accepted.
    EXPECT_LE(gm.poolManager()->Find("a")->Stores().size(), 3u);
}

TEST_F(LevelChain, ABlockWithoutAPoolMarkerIsDestroyedWhereItLeaves) {
    GameManager& gm = Boot({Stage(0, 6.f, {"a"})});
    UntilMenu(gm);
    dr::GameObject* loose = dr::Instantiate(Block("loose"));
    // The block is put exactly on the exit edge while the game is still in Menu. Leaving is
    // therefore checked outside a run too, although movement is not.
    loose->transform().position({-20.f, 0.f, 0.f});
    const dr::Ref<dr::GameObject> ref = loose;
    Frames(1);
    EXPECT_FALSE(ref);
}

}  // namespace
