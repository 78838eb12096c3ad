/*
 * Checks that component lookups match base classes and interfaces as well as the exact type. Three
 * objects with different components are asked the same questions in several rounds, so an answer
 * remembered for one class or object would show up if it were given for another.
 */
#include "WorldFixture.hpp"

namespace {

class Base : public dr::Behaviour {};
class Derived : public Base {};
class Other : public dr::Behaviour {};

// An interface that is not a component, on a class that inherits it second.
class Tagged {
  public:
    virtual ~Tagged() = default;
    virtual int Tag() const = 0;
};
class TaggedThing : public Other, public Tagged {
  public:
    int Tag() const override { return 7; }
};

using ComponentLookup = WorldTest;

// Lookups learn per concrete class; asked again and again, across objects, the answers stay
// those of dynamic_cast.
TEST_F(ComponentLookup, AnswersStayThoseOfDynamicCastWhenRepeated) {
    auto* a = dr::GameObject::Create("A");
    auto* derived = a->AddComponent<Derived>();
    auto* b = dr::GameObject::Create("B");
    auto* other = b->AddComponent<Other>();
    auto* base = b->AddComponent<Base>();
    auto* c = dr::GameObject::Create("C");
    auto* tagged = c->AddComponent<TaggedThing>();
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(a->GetComponent<Base>(), derived);
        EXPECT_EQ(a->GetComponent<Derived>(), derived);
        EXPECT_EQ(a->GetComponent<Other>(), nullptr);
        EXPECT_EQ(b->GetComponent<Base>(), base);
        EXPECT_EQ(b->GetComponent<Derived>(), nullptr);
        EXPECT_EQ(b->GetComponent<Other>(), other);
        // Both components on b are Behaviours; the one added first is returned.
        EXPECT_EQ(b->GetComponent<dr::Behaviour>(), other);
        EXPECT_EQ(c->GetComponent<Other>(), tagged);
        Tagged* t = c->GetComponent<Tagged>();
        // Tagged is the second base, so its part of the object need not start at the component's
        // own address. The cast applies that offset, and the lookup has to do the same. This is an
        // ASSERT because the next check calls through t.
        ASSERT_EQ(t, static_cast<Tagged*>(tagged));
        EXPECT_EQ(t->Tag(), 7);
        EXPECT_EQ(b->GetComponent<Tagged>(), nullptr);
        EXPECT_EQ(&a->GetComponent<dr::Transform>()->gameObject(), a);
    }
    std::vector<Base*> all;
    b->GetComponents(all);
    // The second call appends to what the first one found, which is why base comes before derived.
    a->GetComponents(all);
    EXPECT_EQ(all, (std::vector<Base*>{base, derived}));
}

}  // namespace
