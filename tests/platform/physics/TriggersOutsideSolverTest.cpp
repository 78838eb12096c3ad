// Triggers no dynamic body carries are moved and paired by the physics system itself, outside
// Box2D: kinematic bodies whose colliders are all triggers, and rigidbody-less triggers. They
// must behave exactly as if Box2D simulated them.
#include "PhysicsTestSupport.hpp"

#include <ostream>
#include <sstream>

using namespace physics_test;
using dr::RigidbodyType2D;

namespace {

constexpr int kMuted = 30;  // a layer that meets nothing

// Records each callback with the step it came in.
class StepLog : public dr::Behaviour {
  public:
    void OnTriggerEnter2D(dr::Collider2D& o) override { Note("enter", o); }
    void OnTriggerExit2D(dr::Collider2D& o) override { Note("exit", o); }
    void OnTriggerStay2D(dr::Collider2D& o) override { Note("stay", o); }
    void Note(const char* what, dr::Collider2D& o) {
        (*out) << *step << ' ' << gameObject().name << ' ' << what << ' ' << o.name() << '\n';
    }
    std::ostringstream* out = nullptr;
    const int* step = nullptr;
};

class OutsideSolver : public PhysicsTest {
  protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        for (int l = 0; l < 32; ++l)
            dr::Physics2D::IgnoreLayerCollision(kMuted, l);
    }

    // A kinematic trigger box; `inSolver` adds a solid collider that meets nothing, which keeps
    // the body inside Box2D without changing what it touches.
    dr::Rigidbody2D* Mover(const std::string& name, glm::vec2 at, bool inSolver) {
        dr::GameObject* go = Make(name, at);
        go->AddComponent<dr::BoxCollider2D>()->isTrigger = true;
        Listen(*go);
        if (inSolver) {
            dr::GameObject* keel = dr::GameObject::Create(name + " keel");
            keel->layer = kMuted;
            keel->transform().SetParent(&go->transform(), false);
            keel->AddComponent<dr::CircleCollider2D>()->radius = 0.05f;
        }
        auto* rb = go->AddComponent<dr::Rigidbody2D>();
        rb->bodyType(RigidbodyType2D::Kinematic);
        return rb;
    }
    void Listen(dr::GameObject& go) {
        auto* log = go.AddComponent<StepLog>();
        log->out = &log_;
        log->step = &step_;
    }
    void Run(int steps) {
        for (int i = 0; i < steps; ++i, ++step_)
            Step();
    }

    std::ostringstream log_;
    int step_ = 0;
};

struct Motion {
    const char* name;
    glm::vec2 velocity;
    float degreesPerSecond;
};
void PrintTo(const Motion& c, std::ostream* os) {
    *os << c.name;
}

class KinematicMotion : public OutsideSolver, public ::testing::WithParamInterface<Motion> {};

TEST_P(KinematicMotion, MovesToTheBitAsBox2DMovesIt) {
    const Motion m = GetParam();
    dr::Rigidbody2D* outside = Mover("outside", {0.3f, -1.7f}, false);
    dr::Rigidbody2D* inside = Mover("inside", {0.3f, -1.7f}, true);
    for (dr::Rigidbody2D* rb : {outside, inside}) {
        rb->velocity(m.velocity);
        rb->angularVelocity(m.degreesPerSecond);
    }
    Run(12);
    EXPECT_EQ(outside->position().x, inside->position().x) << m.name;
    EXPECT_EQ(outside->position().y, inside->position().y) << m.name;
    EXPECT_EQ(outside->rotation(), inside->rotation()) << m.name;
    EXPECT_EQ(outside->velocity().x, inside->velocity().x) << m.name;
    EXPECT_EQ(outside->angularVelocity(), inside->angularVelocity()) << m.name;
    EXPECT_EQ(outside->transform().position().x, inside->transform().position().x) << m.name;
    EXPECT_EQ(outside->transform().rotation(), inside->transform().rotation()) << m.name;
}

INSTANTIATE_TEST_SUITE_P(
    Motions, KinematicMotion,
    ::testing::Values(Motion{"still", {0.f, 0.f}, 0.f},
                      Motion{"gliding and turning", {3.7f, -1.3f}, 95.f},
                      // Past Box2D's limits of 2 units and a quarter turn per step.
                      Motion{"too fast", {140.f, 60.f}, 0.f},
                      Motion{"spinning too fast", {0.f, 1.f}, 5000.f}),
    CaseName{});

// A falling dynamic body, a static trigger and two crossing kinematic triggers: the callbacks,
// step by step, are the same whether the movers are simulated by Box2D or not.
TEST_F(OutsideSolver, MeetsDynamicStaticAndKinematicCollidersOnTheSameSteps) {
    auto run = [&](bool inSolver) {
        dr::World::Get().Reset();
        SetUp();
        log_.str("");
        step_ = 0;
        dr::GameObject* diver = Make("diver", {0.f, 3.f});
        diver->AddComponent<dr::BoxCollider2D>();
        Listen(*diver);
        diver->AddComponent<dr::Rigidbody2D>()->gravityScale(1.f);
        dr::GameObject* reef = Make("reef", {2.f, -1.f});
        reef->AddComponent<dr::BoxCollider2D>()->isTrigger = true;
        Listen(*reef);
        Mover("gate", {-1.5f, 0.f}, inSolver)->velocity({1.f, 0.f});
        Mover("shark", {3.f, 0.2f}, inSolver)->velocity({-2.f, -0.4f});
        Run(120);
        return log_.str();
    };
    const std::string outside = run(false);
    const std::string inside = run(true);
    EXPECT_EQ(outside, inside);
    for (const char* meeting : {"diver enter gate", "gate enter diver", "gate exit shark",
                                "shark enter reef", "diver exit gate"}) {
        EXPECT_NE(outside.find(meeting), std::string::npos) << meeting;
    }
}

TEST_F(OutsideSolver, QueriesFindItUntilItStopsBeingSimulated) {
    dr::Rigidbody2D* shark = Mover("shark", {4.f, 4.f}, false);
    Run(1);
    std::vector<dr::Collider2D*> found;
    EXPECT_EQ(dr::Physics2D::OverlapCircle({4.6f, 4.f}, 0.2f, dr::Physics2D::AllLayers),
              shark->GetComponent<dr::Collider2D>());
    EXPECT_EQ(dr::Physics2D::OverlapCircleAll({4.f, 4.f}, 1.f, dr::Physics2D::AllLayers, found), 1);
    EXPECT_EQ(dr::Physics2D::OverlapCircle({4.f, 4.f}, 1.f, 0u), nullptr);  // masked out

    shark->simulated(false);
    EXPECT_EQ(dr::Physics2D::OverlapCircle({4.f, 4.f}, 1.f, dr::Physics2D::AllLayers), nullptr);
    shark->simulated(true);
    EXPECT_NE(dr::Physics2D::OverlapCircle({4.f, 4.f}, 1.f, dr::Physics2D::AllLayers), nullptr);
}

// Turned solid, the body takes part in the solver again (a falling body lands on it); turned
// back into a trigger it lets the body through.
TEST_F(OutsideSolver, ATriggerTurnedSolidBlocksAgain) {
    dr::Rigidbody2D* ledge = Mover("ledge", {0.f, 0.f}, false);
    auto* box = ledge->GetComponent<dr::BoxCollider2D>();
    box->size = {4.f, 0.5f};
    box->isTrigger = false;
    dr::GameObject* diver = Make("diver", {0.f, 2.f});
    diver->AddComponent<dr::BoxCollider2D>();
    diver->AddComponent<dr::Rigidbody2D>()->gravityScale(1.f);
    Run(100);
    EXPECT_NEAR(diver->transform().position().y, 0.75f, 0.05f);  // resting on the ledge

    box->isTrigger = true;
    Run(50);
    EXPECT_LT(diver->transform().position().y, -1.f);
    EXPECT_NE(log_.str().find("ledge enter diver"), std::string::npos);
}

// A level block's solid rock and its coin share a scrolled root but not a body: the rock stops
// a falling body, the coin lets one through; both report it. A coin turned solid stops it too.
TEST_F(OutsideSolver, SolidAndTriggerSiblingsUnderAScrolledRootKeepTheirOwnKind) {
    dr::GameObject* block = Make("block", {0.f, 0.f});
    auto piece = [&](const std::string& name, glm::vec2 at, bool trigger) {
        dr::GameObject* go = Make(name, at);
        go->transform().SetParent(&block->transform(), true);
        auto* box = go->AddComponent<dr::BoxCollider2D>();
        box->isTrigger = trigger;
        box->size = {2.f, 0.5f};
        Listen(*go);
        return box;
    };
    piece("rock", {0.f, 0.f}, false);
    dr::BoxCollider2D* coin = piece("coin", {5.f, 0.f}, true);
    auto drop = [&](const std::string& name, float x) {
        dr::GameObject* go = Make(name, {x, 2.f});
        go->AddComponent<dr::BoxCollider2D>();
        go->AddComponent<dr::Rigidbody2D>()->gravityScale(1.f);
        return go;
    };
    dr::GameObject* onRock = drop("on rock", -0.1f);
    dr::GameObject* onCoin = drop("on coin", 4.9f);
    for (int i = 0; i < 100; ++i, ++step_) {
        block->transform().Translate({0.001f, 0.f, 0.f});
        Step();
    }
    EXPECT_NEAR(onRock->transform().position().y, 0.75f, 0.05f);
    EXPECT_LT(onCoin->transform().position().y, -1.f);
    EXPECT_NE(log_.str().find("coin enter on coin"), std::string::npos);
    EXPECT_NE(log_.str().find("rock enter on rock"), std::string::npos);

    coin->isTrigger = false;
    onCoin->transform().position({5.1f, 2.f, 0.f});
    onCoin->GetComponent<dr::Rigidbody2D>()->velocity({0.f, 0.f});
    Run(100);
    EXPECT_NEAR(onCoin->transform().position().y, 0.75f, 0.05f);
}

}  // namespace

// Few movers test every box, many are swept in x order; a mover meets the same coins on the same
// steps either way.
TEST_F(OutsideSolver, FewOrManyMoversMeetTheSameCoinsOnTheSameSteps) {
    auto lane = [&](int movers) {
        dr::World::Get().Reset();
        SetUp();
        step_ = 0;
        std::vector<std::ostringstream> logs(static_cast<std::size_t>(movers));
        for (int k = 0; k < movers; ++k) {
            const float y = 3.f * static_cast<float>(k);
            for (int j = 0; j < 8; ++j) {
                dr::GameObject* coin = Make("c" + std::to_string(j), {1.2f * j, y + 0.3f});
                coin->AddComponent<dr::CircleCollider2D>()->isTrigger = true;
            }
            dr::Rigidbody2D* rb = Mover("mover", {-2.f, y}, false);
            rb->velocity({6.f, 0.f});
            rb->GetComponent<StepLog>()->out = &logs[static_cast<std::size_t>(k)];
        }
        Run(100);
        return logs;
    };
    const std::string alone = lane(1)[0].str();
    EXPECT_NE(alone.find("mover exit c7"), std::string::npos);
    for (int movers : {3, 12}) {
        const auto logs = lane(movers);
        for (const auto& log : logs)
            EXPECT_EQ(log.str(), alone) << movers << " movers";
    }
}
