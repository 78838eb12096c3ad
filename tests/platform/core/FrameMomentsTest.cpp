#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "WorldFixture.hpp"

namespace {

std::vector<std::string> g_calls;

class Updater : public dr::Behaviour {
  public:
    explicit Updater(std::string n) : id(std::move(n)) {}
    void Update() override { g_calls.push_back(id + ".Update"); }
    std::string id;
};

class LateOnly : public dr::Behaviour {
  public:
    explicit LateOnly(std::string n) : id(std::move(n)) {}
    void LateUpdate() override { g_calls.push_back(id + ".Late"); }
    std::string id;
};

class FixedOnly : public dr::Behaviour {
  public:
    void FixedUpdate() override { g_calls.push_back("Fixed"); }
};

// Needs no per-frame moment at all.
class Quiet : public dr::Behaviour {};

using FrameMoments = WorldTest;

// Components that leave a moment empty drop out of it; the others keep their order, also
// after being switched off and on again (they move to the end, as before).
TEST_F(FrameMoments, OnlyComponentsWithTheMomentGetItInEnableOrder) {
    g_calls.clear();
    auto* go = dr::GameObject::Create("Host");
    go->AddComponent<Quiet>();
    auto* a = go->AddComponent<Updater>("a");
    go->AddComponent<LateOnly>("l");
    go->AddComponent<Quiet>();
    go->AddComponent<Updater>("b");
    Frames(2);
    const std::vector<std::string> twice{"a.Update", "b.Update", "l.Late",
                                         "a.Update", "b.Update", "l.Late"};
    EXPECT_EQ(g_calls, twice);

    g_calls.clear();
    a->enabled(false);
    a->enabled(true);
    Frames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b.Update", "a.Update", "l.Late"}));

    // An object switched off and on keeps its components' needs.
    g_calls.clear();
    go->SetActive(false);
    Frames(1);
    EXPECT_TRUE(g_calls.empty());
    go->SetActive(true);
    Frames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Update", "b.Update", "l.Late"}));
}

TEST_F(FrameMoments, FixedUpdateReachesItsComponentOnEveryStep) {
    g_calls.clear();
    auto* go = dr::GameObject::Create("Host");
    go->AddComponent<Quiet>();
    go->AddComponent<FixedOnly>();
    go->AddComponent<Updater>("u");
    Frames(1, 0.02f);  // the first frame starts the components; its step comes before that
    g_calls.clear();
    Frames(1, 0.06f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Fixed", "Fixed", "Fixed", "u.Update"}));
}

// Calls the empty base, as an override may.
class CallsBase : public dr::Behaviour {
  public:
    void Update() override {
        dr::Behaviour::Update();
        g_calls.push_back("base.Update");
    }
};
// Declares no moment of its own but inherits one.
class InheritsLate : public LateOnly {
  public:
    InheritsLate() : LateOnly("inherited") {}
};

// What a class handles is found from its declarations when it is added: calling the base does
// not cost an override its calls, and an override inherited from a middle class counts.
TEST_F(FrameMoments, OverridesAreFoundFromTheClassNotFromCallsToTheBase) {
    g_calls.clear();
    auto* go = dr::GameObject::Create("Host");
    go->AddComponent<CallsBase>();
    go->AddComponent<InheritsLate>();
    Frames(3);
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"base.Update", "inherited.Late", "base.Update",
                                        "inherited.Late", "base.Update", "inherited.Late"}));
}

// Switches another component on during its Update, and off the one given.
class Switcher : public dr::Behaviour {
  public:
    dr::Behaviour* wake = nullptr;
    dr::Behaviour* stop = nullptr;
    void Update() override {
        g_calls.push_back("s.Update");
        if (wake) wake->enabled(true);
        if (stop) stop->enabled(false);
        wake = stop = nullptr;
    }
};

// A component switched on during a pass waits for the next one; one switched off misses the
// rest of the pass; the frame after, the order is the order of enabling.
TEST_F(FrameMoments, ComponentsSwitchedDuringAPassTakePartFromTheNextOne) {
    g_calls.clear();
    auto* go = dr::GameObject::Create("Host");
    auto* s = go->AddComponent<Switcher>();
    auto* late = go->AddComponent<Updater>("late");
    auto* gone = go->AddComponent<Updater>("gone");
    go->AddComponent<Updater>("c");
    late->enabled(false);
    Frames(1);
    g_calls.clear();
    s->wake = late;
    s->stop = gone;
    Frames(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"s.Update", "c.Update", "s.Update", "c.Update",
                                                 "late.Update"}));
}

// What changes the structure of the scene moves its version; placement and frames do not.
TEST_F(FrameMoments, StructureVersionMovesWithEveryChangeOfWhatIsLive) {
    auto* go = dr::GameObject::Create("Host");
    auto* child = dr::GameObject::Create("Child", &go->transform());
    auto* u = go->AddComponent<Updater>("u");
    Frames(1);
    dr::World& world = dr::World::Get();
    const std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"deactivate", [&] { go->SetActive(false); }},
        {"activate", [&] { go->SetActive(true); }},
        {"add component", [&] { child->AddComponent<Quiet>(); }},
        {"create", [&] { dr::GameObject::Create("More"); }},
        {"queue destroy of a component", [&] { dr::Destroy(u); }},
        {"destroy at the frame's end", [&] { Frames(1); }},
        {"queue destroy", [&] { dr::Destroy(child); }},
        {"destroy now", [&] { dr::DestroyImmediate(go); }},
    };
    for (const auto& [name, change] : changes) {
        const auto before = world.StructureVersion();
        change();
        EXPECT_NE(world.StructureVersion(), before) << name;
    }
    auto* still = dr::GameObject::Create("Still");
    const auto before = world.StructureVersion();
    still->transform().localPosition({1.f, 2.f, 0.f});
    Frames(2);
    EXPECT_EQ(world.StructureVersion(), before);
}

}  // namespace
