/*
 * Pins down when components get their callbacks and when objects and the handles to them cease to
 * exist. Recorder logs its one-off callbacks to the shared g_events in call order and counts the
 * repeated ones in its own fields, so a test compares either the log or the counts. The log
 * outlives a single test, so a test that reads it clears it first.
 */
#include <string>
#include <vector>

#include "WorldFixture.hpp"

namespace {

std::vector<std::string> g_events;

class Recorder : public dr::Behaviour {
  public:
    explicit Recorder(std::string id = "r") : id_(std::move(id)) {}
    void Awake() override { g_events.push_back(id_ + ":Awake"); }
    void OnEnable() override { g_events.push_back(id_ + ":OnEnable"); }
    void Start() override {
        g_events.push_back(id_ + ":Start");
        updatesAtStart = updates;
    }
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixedUpdates; }
    void OnDisable() override { g_events.push_back(id_ + ":OnDisable"); }
    void OnDestroy() override { g_events.push_back(id_ + ":OnDestroy"); }
    int updates = 0;
    int fixedUpdates = 0;
    // Start copies the update count here: 0 means no Update came before Start, while -1 means
    // Start never ran.
    int updatesAtStart = -1;

  private:
    std::string id_;
};

using Lifecycle = WorldTest;

TEST_F(Lifecycle, InstantiatedHierarchyWakesParentsBeforeChildrenAfterTheBuild) {
    g_events.clear();
    dr::Template t{"Block", [](dr::GameObject& root) {
                       // The child gets its Recorder before the root does, so the parent-first
                       // order expected below cannot come from the order of adding.
                       auto* child = dr::GameObject::Create("Coin", &root.transform());
                       child->AddComponent<Recorder>("child");
                       root.AddComponent<Recorder>("root");
                       // Nothing wakes while the template is still being built.
                       EXPECT_TRUE(g_events.empty());
                   }};
    dr::Instantiate(t);
    EXPECT_EQ(g_events, (std::vector<std::string>{"root:Awake", "root:OnEnable", "child:Awake",
                                                  "child:OnEnable"}));
}

TEST_F(Lifecycle, StartRunsOnceBeforeTheFirstUpdateAlsoWhenEnabledLate) {
    g_events.clear();
    auto* go = dr::GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>();
    // Switched off before any frame has run, so Start is still owed when the component is enabled
    // two frames later.
    r->enabled(false);
    Frames(2);
    EXPECT_EQ(r->updates, 0);
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "r:Start"), 0);
    r->enabled(true);
    Frames(3);
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "r:Start"), 1);
    EXPECT_EQ(r->updatesAtStart, 0);
    EXPECT_EQ(r->updates, 3);
    // Going inactive and active again must not earn a second Start; the count of 1 covers the
    // whole life of the component.
    go->SetActive(false);
    go->SetActive(true);
    Frames(1);
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "r:Start"), 1);
}

TEST_F(Lifecycle, InactiveObjectsGetNoCallsAndWakeWhenFirstActivated) {
    g_events.clear();
    dr::Template t{"T", [](dr::GameObject& root) {
                       root.AddComponent<Recorder>();
                       // The root is already inactive when the build ends, so even Awake is held
                       // back. Both callbacks then run inside SetActive(true), with no frame
                       // needed.
                       root.SetActive(false);
                   }};
    auto* go = dr::Instantiate(t);
    Frames(2);
    EXPECT_TRUE(g_events.empty());
    go->SetActive(true);
    EXPECT_EQ(g_events, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
}

TEST_F(Lifecycle, DeactivatingAParentDisablesActiveDescendants) {
    g_events.clear();
    auto* parent = dr::GameObject::Create("P");
    auto* child = dr::GameObject::Create("C", &parent->transform());
    auto* r = child->AddComponent<Recorder>("c");
    parent->SetActive(false);
    // activeInHierarchy takes the parents into account, while activeSelf is the object's own flag,
    // which the parent's change leaves alone.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    Frames(2);
    EXPECT_EQ(r->updates, 0);
    EXPECT_EQ(g_events.back(), "c:OnDisable");
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndHandlesReadAbsent) {
    g_events.clear();
    auto* go = dr::GameObject::Create("Doomed");
    // The handles are taken before the destroy and can still be asked afterwards; the raw pointer
    // go must not be used once the frame has ended.
    dr::Ref<Recorder> ref = go->AddComponent<Recorder>();
    dr::Ref<dr::GameObject> goRef = go;
    dr::Destroy(go);
    EXPECT_TRUE(ref);  // still there until the frame ends
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(goRef);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(g_events.back(), "r:OnDestroy");
    EXPECT_EQ(dr::World::Get().ObjectCount(), 0u);
}

TEST_F(Lifecycle, DestroyImmediateFreesAtOnceWithChildren) {
    auto* parent = dr::GameObject::Create("P");
    // Held as a Ref because the child is freed along with its parent, and a plain pointer could
    // not be checked after that.
    dr::Ref<dr::GameObject> child = dr::GameObject::Create("C", &parent->transform());
    dr::DestroyImmediate(parent);
    EXPECT_FALSE(child);
    EXPECT_EQ(dr::World::Get().ObjectCount(), 0u);
}

TEST_F(Lifecycle, FixedStepsFollowGameTimeAndStopAtTimeScaleZero) {
    auto* r = dr::GameObject::Create("A")->AddComponent<Recorder>();
    Frames(60);  // one second: 50 steps of 0.02 s
    EXPECT_EQ(r->fixedUpdates, 50);
    dr::Time::timeScale(0.f);
    Frames(60);
    EXPECT_EQ(r->fixedUpdates, 50);
    // Update keeps running at time scale zero: 60 frames before the change plus 60 after it.
    EXPECT_EQ(r->updates, 120);
}

TEST_F(Lifecycle, FrameDeltaIsCappedAtAThirdOfASecond) {
    Frames(1, 5.f);
    // Only the game-time delta is capped; the unscaled one still reports the full 5 seconds.
    EXPECT_FLOAT_EQ(dr::Time::deltaTime(), 1.f / 3.f);
    EXPECT_FLOAT_EQ(dr::Time::unscaledDeltaTime(), 5.f);
}

TEST_F(Lifecycle, QueriesFindComponentsByTypeInChildrenParentsAndScene) {
    auto* root = dr::GameObject::Create("Root");
    auto* hidden = dr::GameObject::Create("Hidden", &root->transform());
    auto* r = hidden->AddComponent<Recorder>();
    hidden->SetActive(false);
    // Searches skip inactive objects by default. Passing true includes them, and the scene-wide
    // search finds the component only after activation.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), r);
    EXPECT_EQ(dr::FindObjectOfType<Recorder>(), nullptr);
    hidden->SetActive(true);
    EXPECT_EQ(dr::FindObjectOfType<Recorder>(), r);
    // The search upwards begins at the object itself, so it returns the object's own transform and
    // not the root's.
    EXPECT_EQ(hidden->GetComponentInParent<dr::Transform>(), &hidden->transform());
    EXPECT_EQ(dr::World::Get().Find("Hidden"), hidden);
}

TEST_F(Lifecycle, WorldPositionComposesThroughParentsAndSurvivesReparenting) {
    auto* parent = dr::GameObject::Create("P");
    parent->transform().position({10, 0, 0});
    parent->transform().localScale({2, 2, 1});
    auto* child = dr::GameObject::Create("C", &parent->transform());
    child->transform().localPosition({1, 1, 0});
    // The parent's scale applies to the local position before its own position is added: x = 10 +
    // 2 * 1 = 12 and y = 0 + 2 * 1 = 2.
    EXPECT_NEAR(child->transform().position().x, 12.f, 1e-5);
    EXPECT_NEAR(child->transform().position().y, 2.f, 1e-5);
    // Passing true keeps the placement in the world. With the parent gone, its scale of 2 has to
    // move into the child's local scale: 1 * 2 = 2.
    child->transform().SetParent(nullptr, true);
    EXPECT_NEAR(child->transform().position().x, 12.f, 1e-5);
    EXPECT_NEAR(child->transform().localScale().x, 2.f, 1e-5);
}

}  // namespace
