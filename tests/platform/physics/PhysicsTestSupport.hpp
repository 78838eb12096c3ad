#pragma once
// Shared fixture of the physics tests: a clean world per case and exact 50 Hz steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/Physics2D.hpp"
#include "platform/physics/PhysicsSystem.hpp"
#include "platform/physics/PolygonCollider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"

namespace physics_test {

// Writes down every contact callback its object receives.
class ContactRecorder : public dr::Behaviour {
  public:
    void OnTriggerEnter2D(dr::Collider2D& other) override { enters.push_back(other.name()); }
    void OnTriggerStay2D(dr::Collider2D& other) override {
        ++stays;
        lastStay = other.name();
    }
    void OnTriggerExit2D(dr::Collider2D& other) override { exits.push_back(other.name()); }

    std::vector<std::string> enters, exits;
    int stays = 0;
    std::string lastStay;
};

// Names a parameterised case after its `name`, spaces as underscores.
struct CaseName {
    template <class Info>
    std::string operator()(const Info& info) const {
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    }
};

class PhysicsTest : public ::testing::Test {
  protected:
    void SetUp() override { dr::World::Get().Reset(); }
    void TearDown() override { dr::World::Get().Reset(); }

    // One frame of exactly one physics step.
    static void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i)
            dr::World::Get().Frame(dr::Time::kFixedDelta);
    }

    static dr::GameObject* Make(const std::string& name, glm::vec2 at) {
        dr::GameObject* go = dr::GameObject::Create(name);
        go->transform().position(glm::vec3(at, 0.f));
        return go;
    }
    // A box with a recorder; optionally with a body of the given type.
    static ContactRecorder* Box(const std::string& name, glm::vec2 at, bool trigger = true) {
        dr::GameObject* go = Make(name, at);
        go->AddComponent<dr::BoxCollider2D>()->isTrigger = trigger;
        return go->AddComponent<ContactRecorder>();
    }
    // A trigger circle or box with a recorder on `go`, kinematic when asked.
    static ContactRecorder* TriggerPiece(dr::GameObject* go, bool circle, bool kinematic) {
        if (circle) {
            go->AddComponent<dr::CircleCollider2D>()->isTrigger = true;
        } else {
            go->AddComponent<dr::BoxCollider2D>()->isTrigger = true;
        }
        ContactRecorder* r = go->AddComponent<ContactRecorder>();
        if (kinematic) Body(r, dr::RigidbodyType2D::Kinematic);
        return r;
    }
    static dr::Rigidbody2D* Body(ContactRecorder* r, dr::RigidbodyType2D type,
                                 float gravityScale = 0.f) {
        auto* rb = r->gameObject().AddComponent<dr::Rigidbody2D>();
        rb->bodyType(type);
        rb->gravityScale(gravityScale);
        return rb;
    }
};

}  // namespace physics_test
