// The built-in pilot steers clear of a mine ahead (also one that comes back into play, and one
// whose collider sits far from its object's origin) and starts a run from the start screen; it
// goes for a coin that moves into reach.
#include "support/GameFixture.hpp"

#include <cmath>
#include <ostream>
#include <string>

#include "combat/Coin.hpp"
#include "combat/Enemy.hpp"
#include "combat/Player.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/Collider2D.hpp"
#include "scene/autopilot/Autopilot.hpp"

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

class Pilot : public GameFixture {
  protected:
    // Boots a stage of this one block and flies until the pilot has started the run.
    Autopilot& StartRun(dr::Template block) {
        LevelBlocks stage;
        stage.levelSpeed = 5.f;
        stage.Levels.push_back(std::move(block));
        GameManager& gm = Boot({stage}, true);
        UntilMenu(gm);
        auto* pilot = dr::GameObject::Create("Pilot")->AddComponent<Autopilot>();
        pilot->attentionLapses = false;
        pilot->reactionSeconds = 0.f;
        for (int i = 0; i < 300 && gm.State() == GameState::Menu; ++i)
            Frames(1);
        EXPECT_EQ(gm.State(), GameState::Playing)
            << "without a start screen it starts the run itself";
        return *pilot;
    }
};

TEST_F(Pilot, StartsARunAndSteersAroundAMineAtItsHeight) {
    Autopilot* pilot = &StartRun(MinedBlock());
    GameManager& gm = GameManager::instance();
    ASSERT_EQ(gm.State(), GameState::Playing);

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

// Where the collider sits relative to the mine's object: every case puts its centre 5 units
// behind the object's origin, so the origin is out of the pilot's reach while the mine is not.
struct OffsetCase {
    const char* name;
    glm::vec2 offset;
    float degrees;
    float scale;
};
void PrintTo(const OffsetCase& c, std::ostream* os) {
    *os << c.name;
}

class PilotOffsetMine : public Pilot, public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(PilotOffsetMine, SteersAroundAMineWhoseColliderSitsAwayFromItsObject) {
    const OffsetCase c = GetParam();
    dr::Template block{"offset mine", [c](dr::GameObject& root) {
                           root.AddComponent<Level>();
                           dr::GameObject* mine = dr::GameObject::Create("mine", &root.transform());
                           mine->tag = "Bomb";
                           mine->transform().localPosition({-8.f, 0.f, 0.f});
                           mine->transform().localEulerAngles({0.f, 0.f, c.degrees});
                           mine->transform().localScale({c.scale, c.scale, 1.f});
                           auto* circle = mine->AddComponent<dr::CircleCollider2D>();
                           circle->radius = 0.45f;
                           circle->offset = c.offset;
                           mine->AddComponent<Enemy>();
                       }};
    Autopilot& pilot = StartRun(std::move(block));
    GameManager& gm = GameManager::instance();
    dr::GameObject* placed = LiveBlocks(gm).at(0);
    const glm::vec3 sub = gm.Player()->transform().position();
    placed->transform().position({sub.x + 0.8f + 2.f + 8.f + 5.f, sub.y, 0.f});
    Frames(10);
    const dr::Bounds box = placed->GetComponentInChildren<dr::Collider2D>()->bounds();
    const float ahead = box.center.x - (gm.Player()->transform().position().x + 0.8f);
    ASSERT_GT(ahead, 0.f);
    ASSERT_LT(ahead, 4.f);
    EXPECT_GE(std::fabs(pilot.TargetY() - box.center.y), 0.75f)
        << "target " << pilot.TargetY() << " mine " << box.center.y;
}

INSTANTIATE_TEST_SUITE_P(Colliders, PilotOffsetMine,
                         ::testing::Values(OffsetCase{"Offset", {-5.f, 0.f}, 0.f, 1.f},
                                           OffsetCase{"TurnedObject", {0.f, 5.f}, 90.f, 1.f},
                                           OffsetCase{"ScaledObject", {-2.5f, 0.f}, 0.f, 2.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Pilot, GoesForACoinThatMovesIntoReach) {
    dr::Template block{"coin", [](dr::GameObject& root) {
                           root.AddComponent<Level>();
                           dr::GameObject* coin = dr::GameObject::Create("coin", &root.transform());
                           coin->transform().localPosition({9.f, 0.f, 0.f});
                           coin->AddComponent<Coin>();
                       }};
    Autopilot& pilot = StartRun(std::move(block));
    GameManager& gm = GameManager::instance();
    dr::GameObject* placed = LiveBlocks(gm).at(0);
    const glm::vec3 sub = gm.Player()->transform().position();
    placed->transform().position({sub.x + 0.8f, 0.f, 0.f});
    Frames(10);
    const float before = pilot.TargetY();
    EXPECT_LT(std::fabs(before - gm.Player()->transform().position().y), 0.5f)
        << "a coin out of reach does not pull";

    // The coin moves within its block to 1.5 ahead of the nose, 1.5 above or below the target.
    dr::Transform& coin = *placed->transform().GetChild(0);
    const float coinY = before > 1.f ? before - 1.5f : before + 1.5f;
    const float blockX = placed->transform().position().x;
    const float nose = gm.Player()->transform().position().x + 0.8f;
    coin.localPosition({nose + 1.5f - blockX, coinY, 0.f});
    Frames(2);
    EXPECT_LT(std::fabs(pilot.TargetY() - coinY), 0.2f)
        << "target " << pilot.TargetY() << " coin " << coinY;
}

}  // namespace
