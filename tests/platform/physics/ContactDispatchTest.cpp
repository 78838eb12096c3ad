// Contact dispatch on pair lists handed in directly, without a simulation: which events go out,
// in which order, and what a callback that destroys or disables a collider changes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/ContactDispatch.hpp"

namespace {

std::vector<std::string> g_log;

// Logs "self event other" for every callback; `onEnter` runs after logging an Enter.
class Logger : public dr::Behaviour {
  public:
    void OnTriggerEnter2D(dr::Collider2D& other) override {
        Write("enter", other);
        if (onEnter) onEnter(other);
    }
    void OnTriggerStay2D(dr::Collider2D& other) override { Write("stay", other); }
    void OnTriggerExit2D(dr::Collider2D& other) override { Write("exit", other); }
    std::function<void(dr::Collider2D&)> onEnter;

  private:
    void Write(const char* event, dr::Collider2D& other) {
        g_log.push_back(gameObject().name + " " + event + " " + other.gameObject().name);
    }
};

class ContactDispatchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dr::World::Get().Reset();
        g_log.clear();
    }
    void TearDown() override { dr::World::Get().Reset(); }

    // A trigger box with a logger; made in order, so earlier ones sort first.
    static dr::Collider2D& Make(const std::string& name) {
        dr::GameObject* go = dr::GameObject::Create(name);
        auto* box = go->AddComponent<dr::BoxCollider2D>();
        box->isTrigger = true;
        go->AddComponent<Logger>();
        return *box;
    }
    static Logger& LoggerOf(dr::Collider2D& c) { return *c.gameObject().GetComponent<Logger>(); }

    std::vector<std::string> Deliver() {
        g_log.clear();
        dispatch.Deliver();
        return g_log;
    }

    dr::ContactDispatch dispatch;
};

using Log = std::vector<std::string>;

TEST_F(ContactDispatchTest, ExitsGoFirstThenEachPairEntersAndStaysInAFixedOrder) {
    dr::Collider2D& a = Make("a");
    dr::Collider2D& b = Make("b");
    dr::Collider2D& c = Make("c");

    dispatch.Begin();
    dispatch.Add(c, a);
    dispatch.Add(b, a);
    dispatch.Add(a, b);  // the same pair twice counts once
    EXPECT_EQ(Deliver(), (Log{"a enter b", "b enter a", "a stay b", "b stay a", "a enter c",
                              "c enter a", "a stay c", "c stay a"}));
    EXPECT_EQ(dispatch.touching(), 2u);

    dispatch.Begin();
    dispatch.Add(a, c);
    dispatch.Add(b, c);
    EXPECT_EQ(Deliver(), (Log{"a exit b", "b exit a", "a stay c", "c stay a", "b enter c",
                              "c enter b", "b stay c", "c stay b"}));

    dispatch.Begin();
    EXPECT_EQ(Deliver(), (Log{"a exit c", "c exit a", "b exit c", "c exit b"}));
    EXPECT_EQ(dispatch.touching(), 0u);

    dispatch.Begin();
    dispatch.Add(a, b);
    dispatch.Clear();  // a reset world forgets its pairs without a word
    EXPECT_TRUE(Deliver().empty());
}

TEST_F(ContactDispatchTest, ACollectorDestroyedMidDispatchGetsNothingMoreAndItsPairsAreSkipped) {
    dr::Collider2D& a = Make("a");
    dr::Collider2D& b = Make("b");
    dr::Collider2D& c = Make("c");
    LoggerOf(a).onEnter = [&](dr::Collider2D& other) {
        if (other.gameObject().name == "b") dr::DestroyImmediate(&c.gameObject());
    };

    dispatch.Begin();
    dispatch.Add(a, b);
    dispatch.Add(a, c);
    dispatch.Add(b, c);
    // c is gone before its pairs come up: neither side of them hears anything.
    EXPECT_EQ(Deliver(), (Log{"a enter b", "b enter a", "a stay b", "b stay a"}));

    dispatch.Begin();
    EXPECT_EQ(Deliver(), (Log{"a exit b", "b exit a"}));
}

TEST_F(ContactDispatchTest, ADisabledColliderGetsNoEnterOrStayButStillItsExit) {
    dr::Collider2D& a = Make("a");
    dr::Collider2D& b = Make("b");
    dr::Collider2D& c = Make("c");

    dispatch.Begin();
    dispatch.Add(a, c);
    Deliver();

    c.enabled(false);
    dispatch.Begin();
    dispatch.Add(a, b);
    dispatch.Add(a, c);  // still reported touching this step
    dispatch.Add(b, c);
    EXPECT_EQ(Deliver(), (Log{"a enter b", "b enter a", "a stay b", "b stay a"}));

    dispatch.Begin();
    dispatch.Add(a, b);
    EXPECT_EQ(Deliver(),
              (Log{"a exit c", "c exit a", "b exit c", "c exit b", "a stay b", "b stay a"}));

    // Disabled by the first side's Enter: the other side is not told, and there is no Stay.
    dr::Collider2D& d = Make("d");
    LoggerOf(a).onEnter = [&](dr::Collider2D& other) { other.enabled(false); };
    dispatch.Begin();
    dispatch.Add(a, b);
    dispatch.Add(d, a);
    EXPECT_EQ(Deliver(), (Log{"a stay b", "b stay a", "a enter d"}));
}

}  // namespace
