// Level blocks built from their data: mines, coins and trigger zones where the data puts them,
// hidden mines hidden again on every pass, and blocks with missing templates left out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/Coin.hpp"
#include "combat/Enemy.hpp"
#include "combat/TriggerEnemy.hpp"
#include "core/TemplateLibrary.hpp"
#include "game/LevelBlock.hpp"
#include "platform/core/Engine.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/services/Log.hpp"
#include "platform/services/Resources.hpp"
#include "scene/LevelBlockTemplate.hpp"
#include "scene/templates/Templates.hpp"

namespace {

// The world, the resource roots and the template library are shared by the whole process, so each
// test sets them up afresh and the world and library are cleared again afterwards.
class BlockBuild : public ::testing::Test {
  protected:
    void SetUp() override {
        dr::Log::SetEcho(false);
        dr::World::Get().Reset();
        dr::Resources::SetRoots({DEEPRUN_BINARY_DIR "/assets", DEEPRUN_SOURCE_DIR "/assets"});
        // Cleared before registering, so only the combat templates are present and nothing
        // registered by an earlier test can fill a gap.
        TemplateLibrary::Clear();
        RegisterCombatTemplates();
    }
    void TearDown() override {
        dr::World::Get().Reset();
        TemplateLibrary::Clear();
    }

    // A block with a hidden floating mine revealed by a zone at its left edge, a chained mine
    // and two coins.
    static BlockData Data() {
        BlockData b;
        b.name = "test_block";
        b.file = "levels/blocks/test_block.json";
        BombData hidden;
        hidden.id = "m1";
        hidden.position = {2.f, 1.f};
        hidden.hidden = true;
        // Has no id, since no zone refers to it, and it is visible from the start.
        BombData chained;
        chained.kind = BombKind::Chained;
        chained.position = {-3.f, -1.6f};
        // The anchor lies 1.9 below the mine, so a test can tell the object's own position from
        // the place where it hurts.
        chained.anchorY = -3.5f;
        b.bombs = {hidden, chained};
        b.coins = {{0.f, 0.f}, {1.f, 0.5f}};
        TriggerZone zone;
        zone.zone.center = {-8.f, 0.f};
        zone.zone.size = {1.f, 10.f};
        // Refers to the hidden mine by its id, so the two strings must match.
        zone.reveals = {"m1"};
        b.triggers = {zone};
        return b;
    }
    // Measures the collider and not the transform, because the two differ for a chained mine.
    // Every enemy passed in must have a collider on its own object; the result is not checked for
    // null.
    static glm::vec2 HitCentre(const Enemy& e) {
        const dr::Bounds b = e.GetComponent<dr::Collider2D>()->bounds();
        return {b.center.x, b.center.y};
    }
};

TEST_F(BlockBuild, MinesCoinsAndZonesStandWhereTheDataPutsThemAroundTheSpawnPosition) {
    dr::GameObject* block = dr::Instantiate(LevelBlockTemplate::Make(Data()));
    auto* level = block->GetComponent<Level>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(block->name, "test_block");
    // A new block stands at x = 20, so each expected x below is the data value plus 20: the mines
    // at 2 and -3 come to 22 and 17, the second coin at 1 to 21, the zone at -8 to 12.
    EXPECT_EQ(block->transform().position(), glm::vec3(20.f, 0.f, 0.f));

    // The counts are asserted because the lines below index into both lists, which must follow the
    // order of the data.
    ASSERT_EQ(level->Enemies().size(), 2u);
    ASSERT_EQ(level->Coins().size(), 2u);
    for (const auto& e : level->Enemies())
        EXPECT_TRUE(e->CompareTag("Bomb"));
    for (const auto& c : level->Coins())
        EXPECT_TRUE(c->CompareTag("Coin"));
    const glm::vec2 mine = HitCentre(*level->Enemies()[0]);
    EXPECT_NEAR(mine.x, 22.f, 1e-4f);
    EXPECT_NEAR(mine.y, 1.f, 1e-4f);
    // The chained mine's object stands on its anchor; what hurts is the mine at the data height.
    const glm::vec2 chained = HitCentre(*level->Enemies()[1]);
    EXPECT_NEAR(chained.x, 17.f, 1e-4f);
    EXPECT_NEAR(chained.y, -1.6f, 1e-4f);
    EXPECT_EQ(level->Coins()[1]->transform().position(), glm::vec3(21.f, 0.5f, 0.f));

    auto* zone = block->GetComponentInChildren<TriggerEnemy>(true);
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->transform().position(), glm::vec3(12.f, 0.f, 0.f));
    ASSERT_EQ(zone->Objects.size(), 1u);
    // Compares addresses: the zone must hold the very mine object of this block, not a copy or a
    // template.
    EXPECT_EQ(zone->Objects[0].Get(), &level->Enemies()[0]->gameObject());
}

TEST_F(BlockBuild, EveryPassHidesTheRevealedMinesAgainAndMendsTheDestroyedOnes) {
    dr::GameObject* block = dr::Instantiate(LevelBlockTemplate::Make(Data()));
    auto* level = block->GetComponent<Level>();
    dr::GameObject& hidden = level->Enemies()[0]->gameObject();
    dr::GameObject& visible = level->Enemies()[1]->gameObject();
    EXPECT_FALSE(hidden.activeSelf()) << "hidden when created";

    // The second round starts from the state that the first one spoiled, so Show has to undo it
    // and not merely find a new block intact.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        level->Show();
        EXPECT_FALSE(hidden.activeSelf());
        EXPECT_TRUE(visible.activeSelf());
        // The submarine crosses the zone, then hits the visible mine.
        hidden.SetActive(true);
        level->Enemies()[1]->Hit(0);
        EXPECT_FALSE(visible.activeSelf());
        level->Coins()[0]->gameObject().SetActive(false);
    }
    // The loop checks at its start only, so one more pass is needed to see the damage of the
    // second round mended.
    level->Show();
    EXPECT_FALSE(hidden.activeSelf());
    EXPECT_TRUE(visible.activeSelf());
    EXPECT_TRUE(level->Coins()[0]->gameObject().activeSelf());
}

TEST_F(BlockBuild, ABlockWhoseTemplatesAreMissingIsLeftOutWithOneErrorNamingItsFile) {
    TemplateLibrary::Clear();
    RegisterCombatTemplates();
    // An empty template registered under the name replaces the good one and must be treated as
    // missing.
    TemplateLibrary::Register(CombatTemplates::BombChained, dr::Template{});
    BlockData plain = Data();
    plain.name = "plain";
    plain.file = "levels/blocks/plain.json";
    // Removes the chained mine, the last in the list, so this block needs no missing template and
    // must still be built.
    plain.bombs.pop_back();
    std::map<std::string, BlockData> blocks{{"test_block", Data()}, {"plain", plain}};

    // Has to exist before MakeAll runs, or the error would not be captured.
    dr::LogCapture log;
    const auto built = LevelBlockTemplate::MakeAll(blocks);
    EXPECT_EQ(built.size(), 1u);
    EXPECT_TRUE(built.count("plain"));
    ASSERT_EQ(log.Count(dr::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("levels/blocks/test_block.json: missing template \"BombChained\""));
}

}  // namespace
