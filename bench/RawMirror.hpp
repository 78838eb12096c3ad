#pragma once
// The physics layer's world as a program on Box2D alone would hold it, for bench_physics_busy:
// after each of the layer's steps, every body that carries fixtures is copied into a plain
// b2World and that world takes the same step, so the two costs come from the same scene.
//
// A plain Box2D program has to let Box2D find every pair, so nothing is kept outside: a body
// carrying only triggers that the game moves (a shot, a shark) becomes a dynamic sensor body
// without gravity, the one kind Box2D pairs with moving and still bodies alike; a static body
// seen moving (a scrolled block's coins) becomes kinematic. Both are moved by velocity, which
// lets Box2D's broad phase predict them, rather than by SetTransform. Pairs are filtered by the
// game's layer matrix and read from the contact list.
//
// Copying (finding what changed, making and destroying bodies and fixtures) is not timed, so
// the plain world's figure leaves out work a real program would do; only Step() is Box2D's.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <box2d/box2d.h>

#include "platform/physics/Collider2D.hpp"
#include "platform/physics/PhysicsSystem.hpp"
#include "platform/physics/Rigidbody2D.hpp"

namespace raw_mirror {

class RawMirror {
  public:
    RawMirror() : world_(dr::PhysicsSystem::Get().world().GetGravity()) {
        world_.SetAllowSleeping(false);
        world_.SetContactFilter(&filter_);
        mirrors_.reserve(512);
    }

    // Brings the plain world in line with the layer's, as it stands after the layer's step.
    void Copy(b2World& source) {
        for (auto& [body, m] : mirrors_)
            m.seen = false;
        for (b2Body* b = source.GetBodyList(); b; b = b->GetNext()) {
            if (!b->GetFixtureList() || Unsimulated(*b)) continue;
            Mirror& m = mirrors_[b];
            m.seen = true;
            ReadFixtures(*b, scratch_);
            if (!m.body || scratch_ != m.fixtures || b->GetType() != m.sourceType) Build(*b, m);
            m.target = b->GetTransform();
            m.targetAngle = b->GetAngle();
            m.velocity = b->GetLinearVelocity();
            m.spin = b->GetAngularVelocity();
            if (!m.mover && m.sourceType == b2_staticBody && !SamePose(*m.body, m.target)) {
                m.body->SetType(b2_kinematicBody);
                m.mover = true;
            }
        }
        for (auto it = mirrors_.begin(); it != mirrors_.end();) {
            if (it->second.seen) {
                ++it;
                continue;
            }
            if (it->second.body) world_.DestroyBody(it->second.body);
            it = mirrors_.erase(it);
        }
    }

    // The plain world's step: its bodies moved to where the layer's stand, then simulated.
    [[gnu::noinline]] void Step(float dt) {
        for (auto& [source, m] : mirrors_) {
            b2Body& b = *m.body;
            if (m.mover) {
                const b2Vec2 delta = m.target.p - b.GetPosition();
                if (delta.LengthSquared() > b2_maxTranslationSquared) {
                    // Taken from a pool elsewhere: a jump, not a move.
                    b.SetTransform(m.target.p, m.targetAngle);
                    b.SetLinearVelocity(b2Vec2_zero);
                    b.SetAngularVelocity(0.f);
                } else {
                    b.SetLinearVelocity((1.f / dt) * delta);
                    b.SetAngularVelocity(std::remainder(m.targetAngle - b.GetAngle(), 2.f * b2_pi) /
                                         dt);
                }
            } else if (m.sourceType == b2_dynamicBody) {
                if (!NearPose(b, m.target)) b.SetTransform(m.target.p, m.targetAngle);
                b.SetLinearVelocity(m.velocity);
                b.SetAngularVelocity(m.spin);
            }
        }
        world_.Step(dt, dr::PhysicsSystem::kVelocityIterations,
                    dr::PhysicsSystem::kPositionIterations);
        touching_ = 0;
        for (b2Contact* c = world_.GetContactList(); c; c = c->GetNext())
            touching_ += c->IsTouching() ? 1 : 0;
    }

    std::size_t touching() const { return touching_; }
    std::size_t bodies() const { return mirrors_.size(); }

  private:
    struct FixtureCopy {
        b2Shape::Type type = b2Shape::e_circle;
        int layer = 0;
        bool sensor = false;
        float friction = 0.f, restitution = 0.f, radius = 0.f;
        int count = 0;
        b2Vec2 points[b2_maxPolygonVertices];

        bool operator==(const FixtureCopy& o) const {
            if (type != o.type || layer != o.layer || sensor != o.sensor ||
                friction != o.friction || restitution != o.restitution || radius != o.radius ||
                count != o.count) {
                return false;
            }
            for (int i = 0; i < count; ++i) {
                if (points[i].x != o.points[i].x || points[i].y != o.points[i].y) return false;
            }
            return true;
        }
    };

    struct Mirror {
        b2Body* body = nullptr;
        b2BodyType sourceType = b2_staticBody;
        std::vector<FixtureCopy> fixtures;
        bool mover = false;  // moved by velocity to where the layer's body stands
        bool seen = false;
        b2Transform target;
        float targetAngle = 0.f, spin = 0.f;
        b2Vec2 velocity{0.f, 0.f};
    };

    class LayerFilter final : public b2ContactFilter {
      public:
        bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
            return dr::PhysicsSystem::Get().LayersMeet(static_cast<int>(a->GetUserData().pointer),
                                                       static_cast<int>(b->GetUserData().pointer));
        }
    };

    static void ReadFixtures(b2Body& b, std::vector<FixtureCopy>& out) {
        out.clear();
        for (b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext()) {
            FixtureCopy copy;
            const dr::Collider2D* c = dr::PhysicsSystem::ColliderOf(f);
            copy.layer = c ? c->physicsState().layer : 0;
            copy.sensor = f->IsSensor();
            copy.friction = f->GetFriction();
            copy.restitution = f->GetRestitution();
            copy.type = f->GetType();
            copy.radius = f->GetShape()->m_radius;
            if (copy.type == b2Shape::e_circle) {
                copy.count = 1;
                copy.points[0] = static_cast<const b2CircleShape*>(f->GetShape())->m_p;
            } else if (copy.type == b2Shape::e_polygon) {
                const auto* poly = static_cast<const b2PolygonShape*>(f->GetShape());
                copy.count = poly->m_count;
                for (int i = 0; i < poly->m_count; ++i)
                    copy.points[i] = poly->m_vertices[i];
            }
            out.push_back(copy);
        }
    }

    // A disabled body is either kept outside Box2D by the layer, which still finds its pairs, or
    // a rigidbody the game took out of the simulation.
    static bool Unsimulated(b2Body& b) {
        if (b.IsEnabled()) return false;
        const dr::Collider2D* c = dr::PhysicsSystem::ColliderOf(b.GetFixtureList());
        const dr::Rigidbody2D* rb = c ? c->attachedRigidbody() : nullptr;
        return rb && !rb->simulated();
    }

    static bool AllSensors(const std::vector<FixtureCopy>& fixtures) {
        for (const FixtureCopy& f : fixtures) {
            if (!f.sensor) return false;
        }
        return true;
    }

    void Build(b2Body& source, Mirror& m) {
        if (m.body) world_.DestroyBody(m.body);
        m.fixtures = scratch_;
        m.sourceType = source.GetType();
        b2BodyDef def;
        def.position = source.GetPosition();
        def.angle = source.GetAngle();
        def.allowSleep = false;
        def.fixedRotation = source.IsFixedRotation();
        def.linearDamping = source.GetLinearDamping();
        def.angularDamping = source.GetAngularDamping();
        def.gravityScale = source.GetGravityScale();
        m.mover = m.sourceType == b2_kinematicBody;
        if (m.sourceType == b2_kinematicBody) {
            def.type = AllSensors(m.fixtures) ? b2_dynamicBody : b2_kinematicBody;
            def.gravityScale = 0.f;
        } else {
            def.type = m.sourceType;
        }
        m.body = world_.CreateBody(&def);
        for (const FixtureCopy& f : m.fixtures) {
            b2FixtureDef fd;
            fd.density = 1.f;
            fd.friction = f.friction;
            fd.restitution = f.restitution;
            fd.isSensor = f.sensor;
            fd.userData.pointer = static_cast<std::uintptr_t>(f.layer);
            b2CircleShape circle;
            b2PolygonShape poly;
            if (f.type == b2Shape::e_circle) {
                circle.m_p = f.points[0];
                circle.m_radius = f.radius;
                fd.shape = &circle;
            } else if (f.type == b2Shape::e_polygon) {
                poly.Set(f.points, f.count);
                fd.shape = &poly;
            } else {
                continue;  // the game makes circles and convex pieces only
            }
            m.body->CreateFixture(&fd);
        }
        if (m.sourceType == b2_dynamicBody) {
            b2MassData md;
            source.GetMassData(&md);
            m.body->SetMassData(&md);
        }
    }

    static bool SamePose(const b2Body& b, const b2Transform& xf) {
        const b2Transform& own = b.GetTransform();
        return own.p.x == xf.p.x && own.p.y == xf.p.y && own.q.s == xf.q.s && own.q.c == xf.q.c;
    }
    static bool NearPose(const b2Body& b, const b2Transform& xf) {
        constexpr float kDrift = 1e-4f;
        const b2Transform& own = b.GetTransform();
        return std::abs(own.p.x - xf.p.x) <= kDrift && std::abs(own.p.y - xf.p.y) <= kDrift &&
               std::abs(own.q.s - xf.q.s) <= kDrift && std::abs(own.q.c - xf.q.c) <= kDrift;
    }

    LayerFilter filter_;
    b2World world_;
    std::unordered_map<const b2Body*, Mirror> mirrors_;
    std::vector<FixtureCopy> scratch_;
    std::size_t touching_ = 0;
};

}  // namespace raw_mirror
