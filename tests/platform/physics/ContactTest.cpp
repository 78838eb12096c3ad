// Contact reporting: Enter once per new pair, Stay every step while touching, Exit on parting,
// for simulated and for transform-driven bodies.
#include "PhysicsTestSupport.hpp"

#include <ostream>

#include "platform/services/Log.hpp"

using namespace physics_test;
using dr::RigidbodyType2D;

// Drives the physics world in fixed steps and checks which contact callbacks arrive, read from the
// enters, stays and exits that a ContactRecorder collects on its object. The tests place boxes,
// give some of them a Rigidbody2D, then move, disable, deactivate or destroy things between steps
// or from inside a callback. A change made between steps shows in the callbacks of the next Step,
// so results are read after it. Expected counts follow from the positions: unit boxes side by side
// overlap while their centres are less than 1 apart.
TEST_F(PhysicsTest, DynamicAgainstStaticTriggerEntersOnceStaysEveryStepAndExits) {
    ContactRecorder* sub = Box("sub", {0, 0});
    Body(sub, RigidbodyType2D::Dynamic);
    ContactRecorder* coin = Box("coin", {0.5f, 0});

    Step(3);
    EXPECT_EQ(sub->enters, std::vector<std::string>{"coin"});
    EXPECT_EQ(coin->enters, std::vector<std::string>{"sub"});
    EXPECT_EQ(sub->stays, 3);  // the Enter step included
    EXPECT_EQ(coin->stays, 3);
    EXPECT_TRUE(sub->exits.empty());

    // Five units away is well clear of the sub, so the first of the two steps brings the Exit. The
    // second must not repeat it, and neither adds a Stay.
    coin->transform().position({5, 0, 0});
    Step(2);
    EXPECT_EQ(sub->exits, std::vector<std::string>{"coin"});
    EXPECT_EQ(coin->exits, std::vector<std::string>{"sub"});
    EXPECT_EQ(sub->stays, 3);
    EXPECT_EQ(sub->enters.size(), 1u);
}

// Transform-moved projectiles, sharks and bombs have to meet although the solver makes no
// contacts between bodies that are not dynamic.
struct MoverCase {
    const char* name;
    bool targetHasBody;
    RigidbodyType2D targetType;
};
void PrintTo(const MoverCase& c, std::ostream* os) {
    *os << c.name;
}

// Runs the same pass-by for each kind of target that is not dynamic; the mover is kinematic
// throughout.
class NonDynamicContact : public PhysicsTest, public ::testing::WithParamInterface<MoverCase> {};

TEST_P(NonDynamicContact, TransformMovedKinematicMeetsAndParts) {
    const MoverCase c = GetParam();
    ContactRecorder* shot = Box("shot", {-3.25f, 0});
    Body(shot, RigidbodyType2D::Kinematic);
    ContactRecorder* target = Box("target", {0, 0}, /*trigger=*/false);
    // Without a body the row's targetType goes unused; the target is then a bare collider.
    if (c.targetHasBody) Body(target, c.targetType);

    int enterStep = -1, exitStep = -1;
    for (int i = 0; i < 14; ++i) {
        // The move comes before the step, so step i sees x = -3.25 + 0.5 * (i + 1): -1.25 at step
        // 3, still apart, and -0.75 at step 4, touching.
        shot->transform().Translate({0.5f, 0, 0});
        Step();
        if (enterStep < 0 && !shot->enters.empty()) enterStep = i;
        if (exitStep < 0 && !shot->exits.empty()) exitStep = i;
    }
    // Unit boxes touch while |dx| < 1: x = -0.75 (step 4) to 0.75 (step 7).
    EXPECT_EQ(enterStep, 4) << c.name;
    // At step 8 x is 1.25, the first position past touching distance. Steps 4 to 7 overlap, which
    // gives the 4 Stays expected below.
    EXPECT_EQ(exitStep, 8) << c.name;
    EXPECT_EQ(shot->enters, std::vector<std::string>{"target"}) << c.name;
    EXPECT_EQ(target->enters, std::vector<std::string>{"shot"}) << c.name;
    EXPECT_EQ(shot->stays, 4) << c.name;
    EXPECT_EQ(target->stays, 4) << c.name;
    EXPECT_EQ(target->exits, std::vector<std::string>{"shot"}) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Targets, NonDynamicContact,
    ::testing::Values(MoverCase{"static collider", false, RigidbodyType2D::Static},
                      MoverCase{"static body", true, RigidbodyType2D::Static},
                      MoverCase{"kinematic body", true, RigidbodyType2D::Kinematic}),
    CaseName{});

// The boxes overlap by 0.8, yet no pair is reported, since at least one side needs a Rigidbody2D.
TEST_F(PhysicsTest, TwoCollidersWithoutBodiesNeverMeet) {
    ContactRecorder* a = Box("a", {0, 0});
    ContactRecorder* b = Box("b", {0.2f, 0});
    Step(3);
    EXPECT_TRUE(a->enters.empty());
    EXPECT_TRUE(b->enters.empty());
}

TEST_F(PhysicsTest, ChildColliderReportsToItsObjectAndToTheBodyObject) {
    ContactRecorder* sub = Box("sub", {0, 0}, false);
    Body(sub, RigidbodyType2D::Dynamic);
    // The shield gets no body of its own, so its ring belongs to the body of its parent, the sub.
    dr::GameObject* shield = dr::GameObject::Create("shield", &sub->transform());
    auto* ring = shield->AddComponent<dr::CircleCollider2D>();
    ring->isTrigger = true;
    ring->radius = 2.f;
    ContactRecorder* shieldRec = shield->AddComponent<ContactRecorder>();
    // The shark spans x from 1.3 to 2.3: the ring reaches out to 2, the hull ends at 0.5.
    ContactRecorder* shark = Box("shark", {1.8f, 0});  // inside the ring, clear of the hull
    Body(shark, RigidbodyType2D::Kinematic);

    Step();
    EXPECT_EQ(ring->attachedRigidbody(), sub->GetComponent<dr::Rigidbody2D>());
    EXPECT_EQ(shieldRec->enters, std::vector<std::string>{"shark"});
    EXPECT_EQ(sub->enters, std::vector<std::string>{"shark"});  // via the body's object
    // The shark is handed the collider that was touched, not the object that owns the body, and
    // hears of it once although two objects on the other side are told.
    EXPECT_EQ(shark->enters, std::vector<std::string>{"shield"});
}

TEST_F(PhysicsTest, CollidersAddedDisabledAndRemovedAtRunTime) {
    ContactRecorder* sub = Box("sub", {0, 0});
    Body(sub, RigidbodyType2D::Dynamic);
    dr::GameObject* coin = Make("coin", {0.5f, 0});
    Step();
    EXPECT_TRUE(sub->enters.empty());

    auto* box = coin->AddComponent<dr::BoxCollider2D>();
    box->isTrigger = true;
    Step();
    EXPECT_EQ(sub->enters.size(), 1u);

    box->enabled(false);
    Step();
    EXPECT_EQ(sub->exits.size(), 1u);
    // One Stay so far, from the step that brought the Enter; the step with the box disabled sends
    // an Exit and no Stay.
    const int stays = sub->stays;
    Step(2);
    EXPECT_EQ(sub->stays, stays);

    box->enabled(true);
    Step();
    EXPECT_EQ(sub->enters.size(), 2u);  // a fresh contact

    dr::DestroyImmediate(box);
    Step();
    // The destroyed collider cannot be handed over, so no Exit names it; the pair is gone.
    EXPECT_EQ(sub->stays, stays + 1);
    Step();
    EXPECT_EQ(sub->stays, stays + 1);
    EXPECT_EQ(dr::PhysicsSystem::Get().TouchingPairs(), 0u);
}

TEST_F(PhysicsTest, DeactivatedObjectStopsContactsAndHearsNothing) {
    ContactRecorder* sub = Box("sub", {0, 0});
    Body(sub, RigidbodyType2D::Dynamic);
    ContactRecorder* coin = Box("coin", {0.5f, 0});
    Step(2);
    coin->gameObject().SetActive(false);
    Step(2);
    // Only the side that is still active gets the Exit; the coin is inactive when the parting is
    // reported, so its own list stays empty.
    EXPECT_EQ(sub->exits, std::vector<std::string>{"coin"});
    EXPECT_EQ(sub->stays, 2);
    EXPECT_EQ(coin->stays, 2);
    EXPECT_TRUE(coin->exits.empty());

    coin->gameObject().SetActive(true);
    Step();
    EXPECT_EQ(sub->enters.size(), 2u);
    EXPECT_EQ(coin->enters.size(), 2u);
}

// A coin collects itself by deactivating, a shark destroys the projectile: callbacks that tear
// objects down mid-delivery must not disturb the rest.
class Collector : public dr::Behaviour {
  public:
    void OnTriggerEnter2D(dr::Collider2D& other) override {
        ++hits;
        // Both branches act on the other object while its contact is still being delivered, so
        // neither may touch `other` afterwards.
        if (destroy) {
            dr::DestroyImmediate(&other.gameObject());
        } else {
            other.gameObject().SetActive(false);
        }
    }
    bool destroy = false;
    int hits = 0;
};

TEST_F(PhysicsTest, CallbacksMayDeactivateOrDestroyWhatTheyTouch) {
    for (bool destroy : {false, true}) {
        dr::World::Get().Reset();
        ContactRecorder* sub = Box("sub", {0, 0});
        Body(sub, RigidbodyType2D::Dynamic);
        auto* collector = sub->gameObject().AddComponent<Collector>();
        collector->destroy = destroy;
        // Both coins overlap the sub from the first step, so the second contact is still due when
        // the first coin is torn down. They overlap each other too, 0.6 apart, but having no
        // bodies they form no pair.
        Box("coin1", {0.3f, 0});
        Box("coin2", {-0.3f, 0});
        Step(3);
        // One hit per coin over three steps: a coin that is gone must not enter again.
        EXPECT_EQ(collector->hits, 2) << destroy;
        EXPECT_EQ(dr::PhysicsSystem::Get().TouchingPairs(), 0u) << destroy;
    }
}

class Thrower : public dr::Behaviour {
  public:
    // Throws on each Stay, so two steps mean two failures to get past.
    void OnTriggerStay2D(dr::Collider2D&) override { throw std::runtime_error("boom"); }
};

TEST_F(PhysicsTest, ThrowingCallbackIsLoggedAndTheStepGoesOn) {
    ContactRecorder* sub = Box("sub", {0, 0});
    Body(sub, RigidbodyType2D::Dynamic);
    // Sits on the same object as the recorder, whose 2 Stays below show that one behaviour's
    // exception does not cost its neighbour the callback.
    sub->gameObject().AddComponent<Thrower>();
    Box("coin", {0.5f, 0});
    dr::LogCapture log;
    EXPECT_NO_THROW(Step(2));
    EXPECT_TRUE(log.Contains("OnTriggerStay2D of sub failed: boom"));
    EXPECT_EQ(sub->stays, 2);
}

TEST_F(PhysicsTest, DisabledBehaviourHearsNoContacts) {
    ContactRecorder* sub = Box("sub", {0, 0});
    Body(sub, RigidbodyType2D::Dynamic);
    // Switches off the recorder, not the box: the collider still overlaps the coin, but a disabled
    // behaviour is passed over.
    sub->enabled(false);
    Box("coin", {0.5f, 0});
    Step(2);
    EXPECT_EQ(sub->stays, 0);
}
