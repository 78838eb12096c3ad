// Colliders without a rigidbody inside a hierarchy that moves by transform: level blocks scroll
// by their root under a pool container, and their coins may move on their own as well. Contacts
// must come at the step the shapes overlap, whatever the speed, for simulated and for
// transform-driven probes.
#include "PhysicsTestSupport.hpp"

#include <cmath>
#include <ostream>

using namespace physics_test;
using dr::RigidbodyType2D;

namespace {

struct ScrollCase {
    const char* name;
    float blockStep;  // the block's move per step (to the left)
    float coinStep;   // the coin's own move per step inside the block (to the left)
    bool underContainer;
};
void PrintTo(const ScrollCase& c, std::ostream* os) {
    *os << c.name;
}

// The step (0-based) at which unit boxes, the probe at the origin and the coin starting at x0,
// first touch and first part again; -1 when they never do within `steps`. The starts are chosen
// so that no step comes within 0.01 of touching distance.
struct Expected {
    int enter = -1, exit = -1, stays = 0;
};
Expected Expect(float x0, float perStep, int steps) {
    Expected e;
    for (int k = 0; k < steps; ++k) {
        const double x = x0 - static_cast<double>(perStep) * (k + 1);
        EXPECT_GT(std::abs(std::abs(x) - 1.0), 0.01) << "knife edge at step " << k;
        const bool touching = std::abs(x) < 1.0;
        if (touching && e.enter < 0) e.enter = k;
        if (!touching && e.enter >= 0 && e.exit < 0) e.exit = k;
        if (touching) ++e.stays;
    }
    return e;
}

}  // namespace

class ScrolledHierarchy : public PhysicsTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(ScrolledHierarchy, CoinMeetsTheProbeAtTheStepTheyOverlap) {
    const ScrollCase c = GetParam();
    constexpr float kStart = 3.123f;
    for (RigidbodyType2D probeType : {RigidbodyType2D::Dynamic, RigidbodyType2D::Kinematic}) {
        dr::World::Get().Reset();
        ContactRecorder* probe = Box("probe", {0, 0});
        Body(probe, probeType);
        dr::GameObject* container = Make("pool", {0, 0});
        dr::GameObject* block = c.underContainer
                                    ? dr::GameObject::Create("block", &container->transform())
                                    : Make("block", {0, 0});
        block->transform().localPosition({10, 0, 0});
        // Scenery colliders that stay clear of the probe share the block with the coin.
        for (float y : {-3.f, 3.f}) {
            dr::GameObject* rock = dr::GameObject::Create("rock", &block->transform());
            rock->transform().localPosition({0, y, 0});
            rock->AddComponent<dr::BoxCollider2D>()->isTrigger = true;
        }
        dr::GameObject* coin = dr::GameObject::Create("coin", &block->transform());
        coin->transform().localPosition({kStart - 10.f, 0, 0});
        coin->AddComponent<dr::BoxCollider2D>()->isTrigger = true;
        ContactRecorder* coinRec = coin->AddComponent<ContactRecorder>();

        const int steps = static_cast<int>(std::ceil(5.f / (c.blockStep + c.coinStep))) + 2;
        const Expected e = Expect(kStart, c.blockStep + c.coinStep, steps);
        ASSERT_GE(e.exit, 0) << c.name;
        int enterStep = -1, exitStep = -1;
        for (int k = 0; k < steps; ++k) {
            block->transform().Translate({-c.blockStep, 0, 0});
            if (c.coinStep != 0.f) coin->transform().Translate({-c.coinStep, 0, 0});
            Step();
            if (enterStep < 0 && !probe->enters.empty()) enterStep = k;
            if (exitStep < 0 && !probe->exits.empty()) exitStep = k;
        }
        const char* type = probeType == RigidbodyType2D::Dynamic ? " dynamic" : " kinematic";
        EXPECT_EQ(enterStep, e.enter) << c.name << type;
        EXPECT_EQ(exitStep, e.exit) << c.name << type;
        EXPECT_EQ(probe->enters, std::vector<std::string>{"coin"}) << c.name << type;
        EXPECT_EQ(probe->stays, e.stays) << c.name << type;
        EXPECT_EQ(coinRec->enters, std::vector<std::string>{"probe"}) << c.name << type;
        EXPECT_EQ(coinRec->exits, std::vector<std::string>{"probe"}) << c.name << type;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Speeds, ScrolledHierarchy,
    ::testing::Values(ScrollCase{"slow block", 0.05f, 0.f, true},
                      ScrollCase{"block", 0.13f, 0.f, true},
                      ScrollCase{"fast block", 0.45f, 0.f, true},
                      ScrollCase{"block as root", 0.13f, 0.f, false},
                      ScrollCase{"coin pulled inside a block", 0.13f, 0.07f, true},
                      ScrollCase{"coin moving in a still block", 0.f, 0.11f, true}),
    CaseName{});

// A block moved far in one step (a pooled block placed again, a coin reset) lands on the probe
// and leaves it again, each in one step.
TEST_F(PhysicsTest, HierarchyMovedFarInOneStepEntersAndExits) {
    for (RigidbodyType2D probeType : {RigidbodyType2D::Dynamic, RigidbodyType2D::Kinematic}) {
        dr::World::Get().Reset();
        ContactRecorder* probe = Box("probe", {0, 0});
        Body(probe, probeType);
        dr::GameObject* container = Make("pool", {0, 0});
        dr::GameObject* block = dr::GameObject::Create("block", &container->transform());
        block->transform().localPosition({30, 0, 0});
        dr::GameObject* coin = dr::GameObject::Create("coin", &block->transform());
        coin->transform().localPosition({0.3f, 0, 0});
        coin->AddComponent<dr::BoxCollider2D>()->isTrigger = true;
        // A steady scroll first, so the broad phase expects the block to keep going that way.
        for (int k = 0; k < 10; ++k) {
            block->transform().Translate({-0.13f, 0, 0});
            Step();
        }
        ASSERT_TRUE(probe->enters.empty());
        block->transform().localPosition({-0.2f, 0, 0});  // onto the probe, against the scroll
        Step();
        EXPECT_EQ(probe->enters, std::vector<std::string>{"coin"});
        block->transform().localPosition({-40.f, 0, 0});
        Step();
        EXPECT_EQ(probe->exits, std::vector<std::string>{"coin"});
        EXPECT_EQ(probe->stays, 1);
        // Back again by the coin alone.
        block->transform().localPosition({0, 0, 0});
        coin->transform().localPosition({25.f, 0, 0});
        Step();
        coin->transform().localPosition({0.5f, 0, 0});
        Step();
        EXPECT_EQ(probe->enters.size(), 2u);
    }
}

// The hierarchy a shared body follows can come apart: a coin taken out of its block before the
// block is destroyed keeps its contacts, and a block put under another parent carries its
// coins along.
TEST_F(PhysicsTest, CollidersOutliveTheBlockTheyLeftAndFollowAReparentedBlock) {
    ContactRecorder* probe = Box("probe", {0, 0});
    Body(probe, RigidbodyType2D::Dynamic);
    dr::GameObject* block = Make("block", {5, 0});
    dr::GameObject* coin = dr::GameObject::Create("coin", &block->transform());
    coin->AddComponent<dr::BoxCollider2D>()->isTrigger = true;
    dr::GameObject* gem = dr::GameObject::Create("gem", &block->transform());
    gem->transform().localPosition({0, 4, 0});
    gem->AddComponent<dr::BoxCollider2D>()->isTrigger = true;
    for (int k = 0; k < 3; ++k) {
        block->transform().Translate({-0.1f, 0, 0});
        Step();
    }
    coin->transform().SetParent(nullptr);
    dr::DestroyImmediate(block);
    Step();
    EXPECT_TRUE(probe->enters.empty());
    coin->transform().position({0.4f, 0, 0});
    Step();
    EXPECT_EQ(probe->enters, std::vector<std::string>{"coin"});

    dr::GameObject* rack = Make("rack", {0, 0});
    dr::GameObject* block2 = Make("block2", {6, 0});
    dr::GameObject* gem2 = dr::GameObject::Create("gem2", &block2->transform());
    gem2->AddComponent<dr::BoxCollider2D>()->isTrigger = true;
    Step();
    block2->transform().SetParent(&rack->transform());
    Step();
    rack->transform().position({-6.3f, 0, 0});  // the block, and its gem, now at x = -0.3
    Step();
    EXPECT_EQ(probe->enters, (std::vector<std::string>{"coin", "gem2"}));
}
