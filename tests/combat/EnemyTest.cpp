// Enemies against the submarine, the shield and projectiles: bombs burst once into pieces,
// sharks hurt on contact, hidden objects appear when the submarine enters their zone.
#include "CombatFixture.hpp"
#include "combat/Enemy.hpp"
#include "combat/Shark.hpp"
#include "combat/TriggerEnemy.hpp"

namespace combat_test {
namespace {

using Enemies = CombatTest;

// The bomb first appears 1.5 units away, so its armed state, whole and with hidden pieces, can be
// checked before it is moved into contact.
TEST_F(Enemies, ABombTouchedBurstsHurtsAndCountsForTheBombMission) {
    Play();
    dr::GameObject* go = Spawn(combat_templates::Bomb(), {kSubX + 1.5f, SubPosition().y});
    Enemy* bomb = go->GetComponent<Enemy>();
    ASSERT_TRUE(bomb->m_isFragment);
    ASSERT_FALSE(bomb->m_fragments.empty());
    EXPECT_TRUE(go->activeSelf());
    for (const Enemy::Fragment& f : bomb->m_fragments)
        EXPECT_FALSE(f.target->activeSelf());

    const int health = player_->health;
    go->transform().position({kSubX + 0.5f, SubPosition().y, 0.f});
    Frames(2);
    EXPECT_EQ(player_->health, health - bomb->damage);
    EXPECT_FALSE(go->activeSelf());
    // One burst plays this clip twice, so 2 does not mean two bursts; the mission progress of 1
    // confirms it.
    EXPECT_EQ(Sounds("explosion"), 2);
    EXPECT_EQ(Mission(DestroyBomb), 1);
    for (const Enemy::Fragment& f : bomb->m_fragments) {
        EXPECT_TRUE(f.target->activeSelf());
        EXPECT_EQ(f.target->layer, dr::Layers::NameToLayer("Fragment0"));
    }
    // Pieces are put away again a moment later; the block shows the bomb again.
    Seconds(1.6f);
    for (const Enemy::Fragment& f : bomb->m_fragments)
        EXPECT_FALSE(f.target->activeSelf());
    // Showing the bomb again must also clear its dead flag, or a reused block would hold a bomb
    // that cannot burst.
    bomb->ShowEnemy();
    EXPECT_TRUE(go->activeSelf());
    EXPECT_FALSE(bomb->m_isDead);
}

TEST_F(Enemies, TwoBombsTouchedInOneStepCostHealthOnce) {
    Play();
    // Without gravity the submarine stays between the two bombs, so both keep touching it through
    // the step.
    player_->rig->gravityScale(0.f);
    const int health = player_->health;
    const glm::vec2 sub = SubPosition();
    Enemy* a = Spawn(combat_templates::Bomb(), {sub.x + 0.4f, sub.y})->GetComponent<Enemy>();
    Enemy* b = Spawn(combat_templates::Bomb(), {sub.x - 0.4f, sub.y})->GetComponent<Enemy>();
    Frames(2);
    EXPECT_EQ(player_->health, health - a->damage);
    // The blink that the first one started keeps the second one waiting, still armed.
    EXPECT_NE(a->m_isDead, b->m_isDead);
}

// Two direct hits must give the sounds and mission progress of a single burst; counting both would
// give 4 and 2.
TEST_F(Enemies, OnlyTheFirstHitCountsForABomb) {
    Play();
    Enemy* bomb = Spawn(combat_templates::Bomb(), {3.f, 3.f})->GetComponent<Enemy>();
    bomb->Hit(10);
    bomb->Hit(10);
    EXPECT_EQ(Sounds("explosion"), 2);
    EXPECT_EQ(Mission(DestroyBomb), 1);
}

// The submarine is already blinking from Damage(1), a state that holds off a bomb, yet the shark
// still takes its full damage. The shark itself survives with its health unchanged.
TEST_F(Enemies, ASharkHurtsOnContactEvenWhileTheSubmarineBlinks) {
    Play();
    player_->rig->gravityScale(0.f);
    player_->Damage(1);  // blinking
    const int health = player_->health;
    dr::GameObject* go = Spawn(combat_templates::SharkSmall(), {kSubX + 0.4f, SubPosition().y});
    Shark* shark = go->GetComponent<Shark>();
    shark->Show();
    // Set after Show(), which picks a new speed; the other way round the shark would swim off its
    // spot.
    shark->speed = 0.f;
    Frames(2);
    EXPECT_EQ(player_->health, health - shark->damage);
    EXPECT_FALSE(shark->isDead);
    EXPECT_EQ(shark->health, shark->m_originalHealth);
}

TEST_F(Enemies, TheRaisedShieldDestroysWhatTouchesIt) {
    Play();
    player_->rig->gravityScale(0.f);
    // The shield is given energy before it is raised, and the frame that follows lets it take
    // effect before anything touches it.
    player_->shieldEnegry(100.f);
    player_->UseShield();
    Frames(1);
    const int health = player_->health;
    const glm::vec2 sub = SubPosition();
    dr::GameObject* sharkGo = Spawn(combat_templates::SharkBig(), {sub.x + 2.6f, sub.y});
    Shark* shark = sharkGo->GetComponent<Shark>();
    shark->Show();
    shark->speed = 0.f;
    Enemy* bomb = Spawn(combat_templates::Bomb(), {sub.x, sub.y + 1.1f})->GetComponent<Enemy>();
    Frames(2);
    EXPECT_TRUE(shark->isDead);
    EXPECT_TRUE(bomb->m_isDead);
    // One sound for the shark and one for the bomb.
    EXPECT_EQ(Sounds("shield_protect"), 2);
    EXPECT_EQ(player_->health, health);
    EXPECT_EQ(Mission(KillShark), 1);
}

// Show() adds a random 2 to 4 to the world speed of 7, so each draw must fall between 9 and 11.
// Twenty rounds cover both the range and repeated reuse.
TEST_F(Enemies, ASharkSwimsFasterThanTheWorldAndMovesOnlyInARun) {
    gm_->Speed(7.f);
    Shark* shark = Spawn(combat_templates::SharkSmall(), {8.f, 0.f})->GetComponent<Shark>();
    shark->speedMin = 2.f;
    shark->speedMax = 4.f;
    for (int i = 0; i < 20; ++i) {
        shark->Show();
        EXPECT_GE(shark->speed, 9.f);
        EXPECT_LE(shark->speed, 11.f);
    }
    // Reuse never drifts its size away from the template's.
    EXPECT_NEAR(shark->transform().localScale().x, 1.f, 0.1f + 1e-5f);
    // Outside a run the shark must stay at x = 8 although it has a speed.
    gm_->State(GameState::Menu);
    Frames(10);
    EXPECT_FLOAT_EQ(shark->transform().position().x, 8.f);
    gm_->State(GameState::Playing);
    Frames(60);
    // Sixty frames are one second, so the shark moves left by its speed: at 10 it ends near -2.
    EXPECT_NEAR(shark->transform().position().x, 8.f - shark->speed, 0.05f);
}

TEST_F(Enemies, AHitSharkGlowsGrey) {
    Play();
    Shark* shark = Spawn(combat_templates::SharkSmall(), {3.f, 3.f})->GetComponent<Shark>();
    shark->Show();
    shark->speed = 0.f;
    shark->Hit(1);
    dr::Material* m = shark->renderer->material();
    EXPECT_TRUE(m->IsKeywordEnabled("_EMISSION"));
    // Nine frames after the hit the glow is grey; a second later the keyword must be off again.
    Seconds(0.15f);
    EXPECT_EQ(m->GetColor("_EmissionColor"), (dr::Color{0.4f, 0.4f, 0.4f, 1.f}));
    Seconds(1.f);
    EXPECT_FALSE(m->IsKeywordEnabled("_EMISSION"));
}

TEST_F(Enemies, AZoneRevealsItsHiddenObjectsWhenTheSubmarineEnters) {
    Play();
    player_->rig->gravityScale(0.f);
    dr::GameObject* hidden = Spawn(combat_templates::Bomb(), {6.f, 3.f});
    // Built like a level block: its fields are set before it wakes.
    dr::World::Get().BeginBuild();
    dr::GameObject* zone = dr::GameObject::Create("Zone");
    zone->transform().position({8.f, SubPosition().y, 0.f});
    ColliderOps::AddBox(*zone, {1.f, 4.f}, {0.f, 0.f}, true);
    zone->AddComponent<TriggerEnemy>()->Objects.emplace_back(hidden);
    dr::World::Get().EndBuild();
    // The objects are hidden as soon as the build ends, before any frame has run.
    EXPECT_FALSE(hidden->activeSelf());
    // The zone, 1 wide at x = 8, is far from the submarine at -5, so a frame must reveal nothing.
    Frames(1);
    EXPECT_FALSE(hidden->activeSelf());
    // Moving the zone onto the submarine creates the same overlap as swimming into it, without
    // steering.
    zone->transform().position({kSubX, SubPosition().y, 0.f});
    Frames(2);
    EXPECT_TRUE(hidden->activeSelf());
}

}  // namespace
}  // namespace combat_test
