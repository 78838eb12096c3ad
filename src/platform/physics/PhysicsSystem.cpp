#include "platform/physics/PhysicsSystem.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Layers.hpp"
#include "platform/physics/Box2DInternals.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/physics/Pose2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/services/Log.hpp"

namespace dr {
namespace {

constexpr glm::vec2 kDefaultGravity{0.f, -9.81f};
constexpr float kShapeEpsilon = 1e-5f;

b2BodyType ToBox2D(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}

// Writes a body's place back to its transform, keeping z and any tilt out of the plane.
void WriteBack(Transform& t, glm::vec2 p, float angle) {
    const glm::vec3 old = t.position();
    t.position(glm::vec3(p.x, p.y, old.z));
    const glm::quat q = t.rotation();
    const glm::quat planar = glm::angleAxis(angle, glm::vec3(0.f, 0.f, 1.f));
    if (std::abs(q.x) < 1e-6f && std::abs(q.y) < 1e-6f) {
        // A rotation built about z has x and y of exactly 0, the form that Planar looks for.
        t.rotation(planar);
    } else {
        glm::vec3 e = glm::eulerAngles(q);
        e.z = angle;
        t.rotation(glm::quat(e));
    }
}

// Box2D asks this filter before it makes a contact, so the layer matrix decides there as well as
// in the separate pair search.
class LayerFilter final : public b2ContactFilter {
  public:
    explicit LayerFilter(const PhysicsSystem& s) : system_(s) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return system_.FixturesMeet(a, b); }

  private:
    const PhysicsSystem& system_;
};

}  // namespace

PhysicsSystem& PhysicsSystem::Get() {
    // The lambda runs once, on first use, so the system is created and added to the World a single
    // time.
    static PhysicsSystem* system = [] {
        auto* s = new PhysicsSystem();
        World::Get().AddSystem(s);
        return s;
    }();
    return *system;
}

PhysicsSystem::PhysicsSystem() {
    Layers::Define(kFloorLayer, "Floor");
    for (int i = 0; i < kFragmentLayers; ++i)
        Layers::Define(kFirstFragmentLayer + i, "Fragment" + std::to_string(i));
    ResetLayerMatrix();
    filter_ = std::make_unique<LayerFilter>(*this);
    colliders_.reserve(512);
    bodies_.reserve(256);
    dirty_.reserve(256);
    scratch_.reserve(64);
    sweep_.Reserve(512);
    CreateWorld();
}

void PhysicsSystem::CreateWorld() {
    // Assigning a new world destroys the old one with all its bodies and fixtures, so no pointer
    // into it may be used afterwards. Gravity starts from the default again.
    world_ = std::make_unique<b2World>(b2Vec2(kDefaultGravity.x, kDefaultGravity.y));
    world_->SetContactFilter(filter_.get());
    world_->SetAllowSleeping(false);
}

glm::vec2 PhysicsSystem::gravity() const {
    const b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

void PhysicsSystem::gravity(glm::vec2 g) {
    world_->SetGravity(b2Vec2(g.x, g.y));
}

void PhysicsSystem::Reset() {
    for (Collider2D* c : colliders_) {
        State(*c).fixtures.clear();
        State(*c).group = -1;
        State(*c).host = nullptr;
        State(*c).body = nullptr;
        State(*c).index = -1;
        State(*c).dirty = false;
        State(*c).dirtyIndex = -1;
    }
    for (Rigidbody2D* rb : bodies_) {
        State(*rb).body = nullptr;
        State(*rb).attached.clear();
        State(*rb).index = -1;
        State(*rb).outside = false;
    }
    colliders_.clear();
    bodies_.clear();
    groups_.Clear();
    dirty_.clear();
    dispatch_.Clear();
    sweep_.Clear();
    ResetLayerMatrix();
    CreateWorld();
}

// ---- layers ----

void PhysicsSystem::ResetLayerMatrix() {
    // One bit for each fragment layer. The rows come out symmetric: a fragment row holds the floor
    // bit alone, the floor row holds every bit, and the other rows lack the fragment bits.
    std::uint32_t fragments = 0;
    for (int i = 0; i < kFragmentLayers; ++i)
        fragments |= 1u << (kFirstFragmentLayer + i);
    for (int l = 0; l < 32; ++l) {
        const bool fragment = l >= kFirstFragmentLayer && l < kFirstFragmentLayer + kFragmentLayers;
        if (fragment) {
            matrix_[static_cast<std::size_t>(l)] = 1u << kFloorLayer;
        } else if (l == kFloorLayer) {
            matrix_[static_cast<std::size_t>(l)] = 0xFFFFFFFFu;
        } else {
            matrix_[static_cast<std::size_t>(l)] = ~fragments;
        }
    }
}

bool PhysicsSystem::FixturesMeet(const b2Fixture* a, const b2Fixture* b) const {
    const Collider2D* ca = ColliderOf(a);
    const Collider2D* cb = ColliderOf(b);
    return ca && cb && LayersMeet(State(*ca).layer, State(*cb).layer);
}

bool PhysicsSystem::LayersMeet(int a, int b) const {
    return (matrix_[static_cast<std::size_t>(SafeLayer(a))] >> SafeLayer(b)) & 1u;
}

void PhysicsSystem::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) {
        Log::Warning("IgnoreLayerCollision: layer out of range (" + std::to_string(a) + ", " +
                     std::to_string(b) + ")");
        return;
    }
    // Both directions are written, since LayersMeet reads just the row of its first argument.
    auto set = [&](int row, int bit) {
        auto& r = matrix_[static_cast<std::size_t>(row)];
        r = ignore ? (r & ~(1u << bit)) : (r | (1u << bit));
    };
    set(a, b);
    set(b, a);
    // Contacts that already exist were judged by the old matrix; refiltering makes Box2D ask the
    // filter again.
    for (Collider2D* c : colliders_)
        Refilter(*c);
}

void PhysicsSystem::Refilter(Collider2D& c) {
    for (b2Fixture* f : State(c).fixtures)
        f->Refilter();
    proxiesTouched_ = proxiesTouched_ || !State(c).fixtures.empty();
    sweepLayersStale_ = true;
}

// ---- registration ----

void PhysicsSystem::Add(Collider2D& c) {
    if (State(c).index >= 0) return;
    State(c).index = static_cast<int>(colliders_.size());
    colliders_.push_back(&c);
    State(c).serial = nextSerial_++;
    State(c).frameLimit = ColliderState::kMaxLinks;
    MarkDirty(c);
}

void PhysicsSystem::Remove(Collider2D& c) {
    if (State(c).index < 0) return;
    Detach(c);
    if (State(c).dirtyIndex >= 0) {
        Collider2D* last = dirty_.back();
        dirty_[static_cast<std::size_t>(State(c).dirtyIndex)] = last;
        State(*last).dirtyIndex = State(c).dirtyIndex;
        dirty_.pop_back();
        State(c).dirtyIndex = -1;
    }
    State(c).dirty = false;
    Collider2D* last = colliders_.back();
    colliders_[static_cast<std::size_t>(State(c).index)] = last;
    State(*last).index = State(c).index;
    colliders_.pop_back();
    State(c).index = -1;
}

void PhysicsSystem::MarkDirty(Collider2D& c) {
    if (State(c).index < 0 || State(c).dirty) return;
    State(c).dirty = true;
    State(c).dirtyIndex = static_cast<int>(dirty_.size());
    dirty_.push_back(&c);
}

void PhysicsSystem::Add(Rigidbody2D& rb) {
    if (State(rb).index >= 0) return;
    Transform& t = rb.transform();
    const glm::vec3 p = t.position();
    const float angle = pose2d::AngleOf(t);
    b2BodyDef def;
    def.type = ToBox2D(rb.bodyType());
    def.position.Set(p.x, p.y);
    def.angle = angle;
    def.linearVelocity.Set(State(rb).savedVelocity.x, State(rb).savedVelocity.y);
    def.angularVelocity = glm::radians(State(rb).savedAngular);
    def.allowSleep = false;
    State(rb).outside = WantsOutside(rb);
    def.enabled = rb.simulated() && !State(rb).outside;
    State(rb).savedVelocity = glm::vec2(0.f);
    State(rb).savedAngular = 0.f;
    State(rb).body = world_->CreateBody(&def);
    State(rb).syncedPos = {p.x, p.y};
    State(rb).syncedAngle = angle;
    State(rb).poseKnown = false;
    State(rb).moving = State(rb).turning = false;
    State(rb).index = static_cast<int>(bodies_.size());
    bodies_.push_back(&rb);
    ApplyBodySettings(rb);
    // Colliders below now belong to this body (or a nearer one).
    scratch_.clear();
    rb.gameObject().GetComponentsInChildren(scratch_);
    for (Collider2D* c : scratch_)
        MarkDirty(*c);
    scratch_.clear();
}

void PhysicsSystem::Remove(Rigidbody2D& rb) {
    if (State(rb).index < 0) return;
    for (Collider2D* c : State(rb).attached) {
        DropFromSweep(*c);
        State(*c).fixtures.clear();  // destroyed with the body
        State(*c).body = nullptr;
        State(*c).host = nullptr;
        MarkDirty(*c);
    }
    State(rb).attached.clear();
    world_->DestroyBody(State(rb).body);
    State(rb).body = nullptr;
    State(rb).outside = false;
    State(rb).moving = State(rb).turning = false;
    Rigidbody2D* last = bodies_.back();
    bodies_[static_cast<std::size_t>(State(rb).index)] = last;
    State(*last).index = State(rb).index;
    bodies_.pop_back();
    State(rb).index = -1;
}

void PhysicsSystem::ApplyBodySettings(Rigidbody2D& rb) {
    b2Body* b = State(rb).body;
    if (!b) return;
    const b2BodyType type = ToBox2D(rb.bodyType());
    if (b->GetType() != type) {
        b->SetType(type);
        proxiesTouched_ = true;
    }
    b->SetGravityScale(rb.gravityScale());
    b->SetLinearDamping(std::max(0.f, rb.drag()));
    b->SetAngularDamping(std::max(0.f, rb.angularDrag()));
    b->SetFixedRotation(rb.freezeRotation());
    PlaceBody(rb);
    ApplyMass(rb);
}

void PhysicsSystem::ApplyMass(Rigidbody2D& rb) {
    b2Body* b = State(rb).body;
    if (!b || b->GetType() != b2_dynamicBody) return;
    b->ResetMassData();
    b2MassData md;
    b->GetMassData(&md);
    const float m = std::max(rb.mass(), 1e-4f);
    const float c2 = b2Dot(md.center, md.center);
    if (md.mass > 0 && md.I > 0) {
        const float central = (md.I - md.mass * c2) * (m / md.mass);
        md.I = central + m * c2;
    } else {
        md.I = 0;
    }
    md.mass = m;
    b->SetMassData(&md);
}

// ---- attaching colliders ----

void PhysicsSystem::Prepare() {
    while (!dirty_.empty()) {
        Collider2D* c = dirty_.back();
        dirty_.pop_back();
        State(*c).dirtyIndex = -1;
        State(*c).dirty = false;
        Attach(*c);
    }
}

void PhysicsSystem::Detach(Collider2D& c) {
    DropFromSweep(c);
    if (State(c).host) {
        for (b2Fixture* f : State(c).fixtures)
            State(c).host->DestroyFixture(f);
    }
    State(c).fixtures.clear();
    State(c).host = nullptr;
    if (State(c).group >= 0) {
        groups_.Leave(*world_, State(c).group);
        State(c).group = -1;
    }
    if (Rigidbody2D* rb = State(c).body) {
        auto& list = State(*rb).attached;
        list.erase(std::remove(list.begin(), list.end(), &c), list.end());
        State(c).body = nullptr;
        ApplyMass(*rb);
        PlaceBody(*rb);
    }
}

void PhysicsSystem::Attach(Collider2D& c) {
    Detach(c);
    Rigidbody2D* rb = nullptr;
    for (Transform* t = &c.transform(); t && !rb; t = t->parent()) {
        Rigidbody2D* found = t->gameObject().GetComponent<Rigidbody2D>();
        if (found && State(*found).body) rb = found;
    }
    State(c).parent = c.transform().parent();
    State(c).layer = SafeLayer(c.gameObject().layer);
    State(c).trigger = c.isTrigger;
    State(c).friction = c.friction;
    State(c).bounciness = c.bounciness;
    c.RefreshShape();
    State(c).builtVersion = c.shapeVersion();
    if (rb) {
        State(c).body = rb;
        State(c).host = State(*rb).body;
        State(*rb).attached.push_back(&c);
        State(c).frame = &rb->transform();
    } else {
        Transform* frame = &c.transform();
        for (int d = 0; d < State(c).frameLimit && frame->parent(); ++d)
            frame = frame->parent();
        State(c).group = groups_.Join(*world_, *frame, State(c).trigger);
        State(c).host = groups_[State(c).group].body;
        State(c).frame = frame;
    }
    State(c).shapeXf = ShapeTransform(c);
    State(c).worldKnown = false;
    RememberPlacement(c);
    BuildFixtures(c);
    if (rb) {
        ApplyMass(*rb);
        PlaceBody(*rb);
    }
}

// ---- per-step sync ----

void PhysicsSystem::SyncTransforms() {
    for (Rigidbody2D* rb : bodies_) {
        Transform& t = rb->transform();
        BodyState& s = State(*rb);
        // An unmoved transform leaves the pose as synced: a root compares its own placement, an
        // object below one its world stamp.
        if (!t.parent()) {
            if (s.poseKnown && t.localPosition() == s.knownPosition &&
                t.localRotation() == s.knownRotation) {
                continue;
            }
            s.knownPosition = t.localPosition();
            s.knownRotation = t.localRotation();
        } else {
            const std::uint64_t stamp = t.worldStamp();
            if (s.poseKnown && stamp == s.poseStamp) continue;
            s.poseStamp = stamp;
        }
        s.poseKnown = true;
        const glm::vec3 p3 = t.position();
        const glm::vec2 p{p3.x, p3.y};
        // Most movers only slide: the angle of an unchanged rotation is the one read last
        // (bench_physics_busy under callgrind: 3.3 k of the layer's 100 k instructions a step).
        // Below a parent whose world stamp and own local turn are as at the last read, the
        // world rotation is too, and is not even composed (2.5 k a step fewer).
        const Transform* parent = t.parent();
        const glm::quat local = t.localRotation();
        const bool sameTurn = parent && parent == s.turnParent &&
                              parent->worldStamp() == s.turnParentStamp &&
                              std::memcmp(&local, &s.turnLocal, sizeof local) == 0;
        if (!sameTurn) {
            const glm::quat q = t.rotation();
            if (std::memcmp(&q, &s.readRotation, sizeof q) != 0) {
                s.readRotation = q;
                s.readAngle = pose2d::AngleOf(q);
            }
            s.turnParent = parent;
            s.turnParentStamp = parent ? parent->worldStamp() : 0;
            s.turnLocal = local;
        }
        const float angle = s.readAngle;
        if (pose2d::Near(p, State(*rb).syncedPos) &&
            pose2d::NearAngle(angle, State(*rb).syncedAngle))
            continue;
        box2d_internals::MoveAhead(*world_, *State(*rb).body, b2Vec2(p.x, p.y), angle);
        State(*rb).syncedPos = p;
        State(*rb).syncedAngle = angle;
    }
    SyncGroups();
    Prepare();
    for (std::size_t i = 0; i < colliders_.size(); ++i)
        SyncCollider(*colliders_[i]);
    Prepare();  // colliders whose parent changed
}

void PhysicsSystem::SyncGroups() {
    groups_.Sync(*world_, [this](int lost) {
        for (Collider2D* c : colliders_) {
            if (State(*c).group == lost) MarkDirty(*c);
        }
    });
}

void PhysicsSystem::SyncCollider(Collider2D& c) {
    if (State(c).dirty) return;
    if (c.transform().parent() != State(c).parent) {
        MarkDirty(c);
        return;
    }
    const int layer = SafeLayer(c.gameObject().layer);
    if (layer != State(c).layer) {
        State(c).layer = layer;
        Refilter(c);
    }
    if (c.isTrigger != State(c).trigger) {
        State(c).trigger = c.isTrigger;
        for (b2Fixture* f : State(c).fixtures)
            f->SetSensor(State(c).trigger);
        if (State(c).body) PlaceBody(*State(c).body);
        if (State(c).group >= 0) {
            MarkDirty(c);  // to the frame's body for its kind
            return;
        }
    }
    if (c.friction != State(c).friction || c.bounciness != State(c).bounciness) {
        State(c).friction = c.friction;
        State(c).bounciness = c.bounciness;
        for (b2Fixture* f : State(c).fixtures) {
            f->SetFriction(State(c).friction);
            f->SetRestitution(State(c).bounciness);
        }
    }
    c.RefreshShape();
    // A rigidbody below other objects is placed through the world alone (a chain of local
    // placements needs a root frame).
    const bool throughWorld = State(c).body && State(c).frame->parent();
    if (!throughWorld && PlacementUnchanged(c)) return;
    if (State(c).group >= 0) {
        // Seen moving below its frame: the collider moves to a body that follows the lowest
        // part that moved, rather than rebuilding its shape on the shared one every step.
        const Transform* t = &c.transform();
        bool sameChain = State(c).linkCount >= 0;
        int moved = -1;
        for (int n = 0; sameChain && n < State(c).linkCount; ++n, t = t->parent()) {
            const ColliderState::Link& l = State(c).links[static_cast<std::size_t>(n)];
            sameChain = t == l.t;
            if (sameChain && moved < 0 &&
                (t->localPosition() != l.position || t->localRotation() != l.rotation ||
                 t->localScale() != l.scale)) {
                moved = n;
            }
        }
        if (!sameChain || t != State(c).frame || moved >= 0) {
            if (moved >= 0) State(c).frameLimit = moved;
            MarkDirty(c);
            return;
        }
    }
    Placement2D xf;
    if (throughWorld || !ChainPlacement(c, xf)) {
        const ColliderState::WorldInputs in = WorldInputsOf(c);
        ColliderState& s = State(c);
        if (s.worldKnown && in.linear == s.world.linear && in.delta == s.world.delta &&
            in.angle == s.world.angle && c.offset == s.worldOffset &&
            c.shapeVersion() == s.builtVersion) {
            RememberPlacement(c);
            return;  // the placement checked last, kept or rebuilt then
        }
        xf = FromWorld(in, c.offset);
        s.worldKnown = true;
        s.world = in;
        s.worldOffset = c.offset;
    }
    RememberPlacement(c);
    if (c.shapeVersion() != State(c).builtVersion || !xf.Near(State(c).shapeXf, kShapeEpsilon)) {
        State(c).builtVersion = c.shapeVersion();
        State(c).shapeXf = xf;
        BuildFixtures(c);
        if (State(c).body) ApplyMass(*State(c).body);
    }
}

void PhysicsSystem::PreStep(float dt) {
    constexpr auto kFreeze = static_cast<unsigned>(RigidbodyConstraints2D::FreezePositionX) |
                             static_cast<unsigned>(RigidbodyConstraints2D::FreezePositionY);
    for (Rigidbody2D* rb : bodies_) {
        // Only a move, a turn or a frozen axis has anything to do here.
        if (!State(*rb).moving && !State(*rb).turning &&
            !(static_cast<unsigned>(rb->constraints()) & kFreeze)) {
            continue;
        }
        b2Body* b = State(*rb).body;
        if (!Simulated(*rb) || b->GetType() == b2_staticBody) continue;
        const b2Vec2 p = b->GetPosition();
        State(*rb).frozenPos = {p.x, p.y};
        if (State(*rb).moving) {
            const b2Vec2 delta(State(*rb).moveTarget.x - p.x, State(*rb).moveTarget.y - p.y);
            if (delta.Length() > 0.9f * b2_maxTranslation) {
                // Beyond what one step may travel: a jump, not a sweep.
                b->SetTransform(b2Vec2(State(*rb).moveTarget.x, State(*rb).moveTarget.y),
                                b->GetAngle());
                State(*rb).moving = false;
                State(*rb).frozenPos = State(*rb).moveTarget;
            } else {
                const b2Vec2 v = b->GetLinearVelocity();
                State(*rb).savedVelocity = {v.x, v.y};
                b->SetLinearVelocity((1.f / dt) * delta);
            }
        }
        if (State(*rb).turning) {
            State(*rb).savedAngular = b->GetAngularVelocity();
            b->SetAngularVelocity(
                std::remainder(State(*rb).turnTarget - b->GetAngle(), 2.f * b2_pi) / dt);
        }
    }
}

void PhysicsSystem::PostStep() {
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = State(*rb).body;
        if (!Simulated(*rb) || b->GetType() == b2_staticBody) continue;
        if (State(*rb).moving) {
            b->SetLinearVelocity(b2Vec2(State(*rb).savedVelocity.x, State(*rb).savedVelocity.y));
            State(*rb).moving = false;
            State(*rb).savedVelocity = glm::vec2(0.f);
        }
        if (State(*rb).turning) {
            b->SetAngularVelocity(State(*rb).savedAngular);
            State(*rb).turning = false;
            State(*rb).savedAngular = 0.f;
        }
        const bool fx = HasFlag(rb->constraints(), RigidbodyConstraints2D::FreezePositionX);
        const bool fy = HasFlag(rb->constraints(), RigidbodyConstraints2D::FreezePositionY);
        if (fx || fy) {
            b2Vec2 p = b->GetPosition();
            b2Vec2 v = b->GetLinearVelocity();
            if (fx) p.x = State(*rb).frozenPos.x, v.x = 0;
            if (fy) p.y = State(*rb).frozenPos.y, v.y = 0;
            b->SetTransform(p, b->GetAngle());
            b->SetLinearVelocity(v);
        }
        const b2Vec2 p = b->GetPosition();
        const glm::vec2 pos{p.x, p.y};
        const float angle = b->GetAngle();
        if (pose2d::Near(pos, State(*rb).syncedPos) &&
            pose2d::NearAngle(angle, State(*rb).syncedAngle))
            continue;
        Transform& t = rb->transform();
        WriteBack(t, pos, angle);
        State(*rb).syncedPos = pos;
        State(*rb).syncedAngle = angle;
        State(*rb).poseKnown = t.parent() == nullptr;
        State(*rb).knownPosition = t.localPosition();
        State(*rb).knownRotation = t.localRotation();
    }
}

void PhysicsSystem::FixedStep(float dt) {
    SyncTransforms();
    PreStep(dt);
    dispatch_.Begin();
    // Where everything stands when Box2D tests its contacts at the start of the step.
    FindKinematicPairs();
    // Pairs from refiltered or retyped bodies would otherwise wait a step to be created; Step
    // itself looks for them only after fixtures were added or bodies moved.
    if (proxiesTouched_) {
        box2d_internals::FindNewContacts(*world_);
        proxiesTouched_ = false;
    }
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    MoveOutsideBodies(dt);
    PostStep();
    CollectPairs();
    dispatch_.Deliver();
}

// ---- contacts ----

void PhysicsSystem::CollectPairs() {
    for (b2Contact* contact = world_->GetContactList(); contact; contact = contact->GetNext()) {
        if (!contact->IsTouching()) continue;
        Collider2D* a = ColliderOf(contact->GetFixtureA());
        Collider2D* b = ColliderOf(contact->GetFixtureB());
        if (a && b && a != b) dispatch_.Add(*a, *b);
    }
}

}  // namespace dr
