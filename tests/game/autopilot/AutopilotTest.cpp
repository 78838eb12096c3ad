// The built-in pilot steers clear of a mine ahead (also one that comes back into play) and starts
// a run from the start screen.
#include "../GameFixture.hpp"

#include <cmath>

#include "combat/Enemy.hpp"
#include "combat/Player.hpp"
#include "game/autopilot/Autopilot.hpp"
#include "platform/physics/CircleCollider2D.hpp"

namespace {

using game_test::GameFixture;

// A block with one mine near its left edge.
dr::Template MinedBlock() {
    return dr::Template{"mined", [](dr::GameObject& root) {
                            root.AddComponent<Level>();
                            dr::GameObject* mine =
                                dr::GameObject::Create("mine", &root.transform());
                            mine->tag = "Bomb";
                            mine->transform().localPosition({-8.f, 0.f, 0.f});
                            mine->AddComponent<dr::CircleCollider2D>()->radius = 0.45f;
                            mine->AddComponent<Enemy>();
                        }};
}

class Pilot : public GameFixture {};

TEST_F(Pilot, StartsARunAndSteersAroundAMineAtItsHeight) {
    LevelBlocks stage;
    stage.levelSpeed = 5.f;
    stage.Levels.push_back(MinedBlock());
    GameManager& gm = Boot({stage}, true);
    UntilMenu(gm);
    auto* pilot = dr::GameObject::Create("Pilot")->AddComponent<Autopilot>();
    pilot->attentionLapses = false;
    pilot->reactionSeconds = 0.f;
    for (int i = 0; i < 300 && gm.State() == GameState::Menu; ++i)
        Frames(1);
    ASSERT_EQ(gm.State(), GameState::Playing) << "without a start screen it starts the run itself";

    // A mine 2 units ahead of the nose, at the submarine's height or a little off it.
    for (float offset : {0.f, 0.3f, -0.3f}) {
        SCOPED_TRACE(offset);
        dr::GameObject* block = LiveBlocks(gm).at(0);
        const glm::vec3 sub = gm.Player()->transform().position();
        block->transform().position({sub.x + 0.8f + 2.f + 8.f, sub.y + offset, 0.f});
        Frames(10);
        const float mineY = block->transform().position().y;
        EXPECT_GE(std::fabs(pilot->TargetY() - mineY), 0.75f)
            << "target " << pilot->TargetY() << " mine " << mineY;
    }

    // The pilot keeps what it found in the pools between frames: a block that leaves and comes
    // back must be seen again.
    dr::GameObject* block = LiveBlocks(gm).at(0);
    block->SetActive(false);
    Frames(5);
    block->SetActive(true);
    const glm::vec3 sub = gm.Player()->transform().position();
    block->transform().position({sub.x + 0.8f + 2.f + 8.f, sub.y, 0.f});
    Frames(10);
    const float mineY = block->transform().position().y;
    EXPECT_GE(std::fabs(pilot->TargetY() - mineY), 0.75f)
        << "target " << pilot->TargetY() << " mine " << mineY;
}

}  // namespace
