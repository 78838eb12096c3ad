#include <string>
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

}  // namespace
