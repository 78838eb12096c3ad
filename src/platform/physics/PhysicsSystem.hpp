#pragma once
// Runs the 2D simulation on Box2D inside the world's fixed steps and turns touching pairs into
// the components' trigger callbacks. Game code talks to Rigidbody2D, the colliders and
// Physics2D; this is the engine side they share.
//
// Each step: attach new colliders, write moved transforms into the bodies, find contacts between
// pairs Box2D leaves out (kinematic against kinematic or static), simulate, write dynamic bodies
// back to their transforms, then report Enter (new pair), Stay (every touching pair, the Enter
// step included) and Exit (parted, disabled or deactivated).
//
// As in the engine the game was designed for, two colliders that both lack a rigidbody never
// meet: give anything that moves a Rigidbody2D (a kinematic one for transform-driven movers).
//
// Colliders without a rigidbody share a static body with the colliders that move along with
// them (first their hierarchy's top object; a collider seen moving below it moves to a body that
// follows the part that moved), so a level block that scrolls by its root moves one body, and a
// collider whose placement inside its frame is unchanged costs a few comparisons per step. Static
// bodies that move get fat boxes stretched along their last displacement, so a steady scroll
// re-inserts them into the broad phase only every few steps.
//
// Triggers that no dynamic body carries push nothing, so they stay out of Box2D's solver and
// broad phase (their b2Body is disabled) and the pair sweep finds what they touch, dynamic bodies
// included: kinematic bodies whose colliders are all triggers (this system moves them by their
// velocity as Box2D would) and the triggers among rigidbody-less colliders (they get a static
// body of their own, apart from the solid colliders of the same frame). Projectiles, sharks,
// pickups, coins and bombs are such; leaving them out spares islands and broad-phase work.
//
// The parts: this class registers components and keeps them in step with Box2D (PhysicsSystem,
// ColliderPlacement, PhysicsQueries); StaticGroups owns the shared static bodies; the trigger
// sweep (TriggerSweep, TriggerPairs, ShapeOverlap, KinematicMovers) handles what is kept outside
// Box2D; ContactDispatch delivers the events and needs no Box2D; Box2DInternals holds the two
// reaches past Box2D's public interface. Component records (PhysicsState) are written here only.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <box2d/box2d.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>

#include "platform/core/World.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/physics/ContactDispatch.hpp"
#include "platform/physics/Placement2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/physics/StaticGroups.hpp"
#include "platform/physics/TriggerSweep.hpp"

namespace dr {

class PhysicsSystem final : public WorldSystem {
  public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;
    static constexpr int kFloorLayer = 8;
    static constexpr int kFirstFragmentLayer = 20;
    static constexpr int kFragmentLayers = 10;

    // Created and added to the world on first use; lives for the program.
    static PhysicsSystem& Get();

    int Order() const override { return -100; }
    void FixedStep(float dt) override;
    void Reset() override;

    b2World& world() { return *world_; }
    glm::vec2 gravity() const;
    void gravity(glm::vec2 g);

    // Component registration (from their OnEnable / OnDisable).
    void Add(Collider2D& c);
    void Remove(Collider2D& c);
    void Add(Rigidbody2D& rb);
    void Remove(Rigidbody2D& rb);
    void MarkDirty(Collider2D& c);
    // Mass, damping, type and the other body settings after a change.
    void ApplyBodySettings(Rigidbody2D& rb);

    // Attaches colliders enabled since the last step, so queries see them.
    void Prepare();
    // Writes every moved transform into the simulation (the step does this by itself).
    void SyncTransforms();

    // Layer collision matrix.
    bool LayersMeet(int a, int b) const;
    bool FixturesMeet(const b2Fixture* a, const b2Fixture* b) const;
    void IgnoreLayerCollision(int a, int b, bool ignore);
    void ResetLayerMatrix();

    Collider2D* OverlapCircle(glm::vec2 point, float radius, std::uint32_t layerMask);
    void OverlapCircleAll(glm::vec2 point, float radius, std::uint32_t layerMask,
                          std::vector<Collider2D*>& out);

    // Touching pairs after the last step (tests, benchmarks).
    std::size_t TouchingPairs() const { return dispatch_.touching(); }
    std::size_t ColliderCount() const { return colliders_.size(); }

    static Collider2D* ColliderOf(const b2Fixture* f) {
        return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
    }

  private:
    static ColliderState& State(Collider2D& c) { return c.physicsState(PhysicsKey{}); }
    static BodyState& State(Rigidbody2D& rb) { return rb.physicsState(PhysicsKey{}); }
    static const ColliderState& State(const Collider2D& c) { return c.physicsState(); }
    static const BodyState& State(const Rigidbody2D& rb) { return rb.physicsState(); }
    static int SafeLayer(int layer) { return layer >= 0 && layer < 32 ? layer : 0; }

    // A fixture in the kinematic pair sweep. Its body and where it sits (a rigidbody's record or
    // a shared group kept outside or not) stay the fixture's for its life.
    struct SweepItem {
        b2Fixture* fixture = nullptr;
        Collider2D* collider = nullptr;
        b2Body* body = nullptr;
        const BodyState* rigidbody = nullptr;  // nullptr: on a shared static body
        bool groupOutside = false;
        // The box is the fixture's at `xf`: a body that did not move keeps its box
        // (bench_physics_busy under callgrind: 3.5 k instructions a step fewer).
        bool boxed = false;
        b2Transform xf;
        // The box about xf.p, for a body that only slid since (see FindKinematicPairs).
        b2Vec2 lo{0.f, 0.f}, hi{0.f, 0.f};
    };
    using Sweep = TriggerSweep<SweepItem>;
    void TestSweepPair(const Sweep::Entry& a, const Sweep::Entry& b);

    PhysicsSystem();
    void CreateWorld();
    void Attach(Collider2D& c);
    void Detach(Collider2D& c);
    void BuildFixtures(Collider2D& c);
    void SyncCollider(Collider2D& c);
    void SyncGroups();
    bool PlacementUnchanged(const Collider2D& c) const;
    void RememberPlacement(Collider2D& c);
    Placement2D ShapeTransform(const Collider2D& c) const;
    bool ChainPlacement(const Collider2D& c, Placement2D& out) const;
    ColliderState::WorldInputs WorldInputsOf(const Collider2D& c) const;
    static Placement2D FromWorld(const ColliderState::WorldInputs& in, glm::vec2 offset);
    void ApplyMass(Rigidbody2D& rb);
    void Refilter(Collider2D& c);
    void PreStep(float dt);
    void PostStep();
    void FindKinematicPairs();
    void AddToSweep(Collider2D& c, b2Fixture* f);
    void DropFromSweep(const Collider2D& c);
    bool WantsOutside(const Rigidbody2D& rb) const;
    void PlaceBody(Rigidbody2D& rb);
    // Read for every body twice a step: kept where the step can inline it.
    bool Simulated(const Rigidbody2D& rb) const {
        return rb.simulated() && (State(rb).outside || State(rb).body->IsEnabled());
    }
    void MoveOutsideBodies(float dt);
    template <class F>
    void ForCircleOverlaps(glm::vec2 point, float radius, std::uint32_t mask, F f);
    void CollectPairs();

    std::unique_ptr<b2World> world_;
    std::unique_ptr<b2ContactFilter> filter_;
    std::vector<Collider2D*> colliders_;
    std::vector<Rigidbody2D*> bodies_;
    StaticGroups groups_;
    std::vector<Collider2D*> dirty_;
    std::vector<Collider2D*> scratch_;
    ContactDispatch dispatch_;
    Sweep sweep_;
    std::array<std::uint32_t, 32> matrix_{};
    std::uint32_t nextSerial_ = 1;
    bool proxiesTouched_ = false;    // by Refilter or SetType since the last step
    bool sweepLayersStale_ = false;  // a layer or the matrix changed since the sweep read them
};

}  // namespace dr
