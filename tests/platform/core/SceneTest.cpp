/*
 * Checks what scene loads keep and end, and how the two kinds of singleton behave around them. The
 * fixture registers two scenes as build functions: "Game" creates a Level object and "Clear"
 * creates nothing. Tests take handles before a load and ask them afterwards which objects
 * survived. The scene registry and ProbeManager are cleaned up in TearDown in addition to the base
 * fixture's own work.
 */
#include "WorldFixture.hpp"
#include "core/Singleton.hpp"
#include "core/SingletonComponent.hpp"
#include "platform/services/Log.hpp"

class SceneProbe : public dr::Behaviour {};
class ProbeManager : public SingletonComponent<ProbeManager> {};
class PlainManager : public Singleton<PlainManager> {
  public:
    int value = 0;
};

namespace {

class Scenes : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The registry is emptied first so that indices follow the order below: "Game" is 0 and
        // "Clear" is 1, which LoadScene(1) depends on.
        dr::SceneManager::ClearRegistry();
        dr::SceneManager::Register(
            "Game", [] { dr::GameObject::Create("Level")->AddComponent<SceneProbe>(); });
        dr::SceneManager::Register("Clear", [] {});
    }
    void TearDown() override {
        // HasInstance is asked first because instance() would create a missing manager just to
        // destroy it.
        if (ProbeManager::HasInstance()) ProbeManager::instance().ForceDestroy();
        dr::SceneManager::ClearRegistry();
        WorldTest::TearDown();
    }
};

TEST_F(Scenes, PersistentObjectsSurviveALoadAndPlainOnesDoNot) {
    dr::SceneManager::LoadScene("Game");
    dr::Ref<dr::GameObject> level = dr::World::Get().Find("Level");
    auto* keeper = dr::GameObject::Create("Keeper");
    keeper->DontDestroyOnLoad();
    dr::Ref<dr::GameObject> keeperRef = keeper;
    ASSERT_TRUE(level);
    std::string loaded;
    // The listener writes to a local of this test, so it has to be removed before the test
    // returns.
    int id = dr::SceneManager::AddLoadedListener([&](const std::string& n) { loaded = n; });
    dr::SceneManager::LoadScene(1);
    EXPECT_FALSE(level);
    EXPECT_TRUE(keeperRef);
    EXPECT_EQ(loaded, "Clear");
    EXPECT_EQ(dr::SceneManager::ActiveSceneName(), "Clear");
    dr::SceneManager::RemoveLoadedListener(id);
}

// Loads from game code (inside a frame), asynchronous ones and immediate ones all keep the
// persistent roots with everything under them and end every other object.
class SceneChanger : public dr::Behaviour {
  public:
    void Update() override {
        if (!pending) return;
        // Cleared before the load because this component may sit on a persistent object; left set,
        // it would ask for another load on the next frame.
        pending = false;
        dr::SceneManager::LoadScene("Clear");
    }
    bool pending = false;
};

TEST_F(Scenes, EveryKindOfLoadKeepsPersistentObjectsAndEndsPlainOnes) {
    enum class Kind { Immediate, FromUpdate, Async };
    for (Kind kind : {Kind::Immediate, Kind::FromUpdate, Kind::Async}) {
        dr::World::Get().Reset();
        dr::SceneManager::LoadScene("Game");
        auto* keeper = dr::GameObject::Create("Keeper");
        keeper->DontDestroyOnLoad();
        dr::Ref<dr::GameObject> keeperChild = dr::GameObject::Create("Child", &keeper->transform());
        // The changer sits on the keeper, so it survives the load that it starts from its own
        // Update.
        auto* changer = keeper->AddComponent<SceneChanger>();
        dr::Ref<dr::GameObject> keeperRef = keeper;
        dr::Ref<dr::GameObject> plain = dr::GameObject::Create("Plain");
        dr::Ref<dr::GameObject> level = dr::World::Get().Find("Level");
        // Without this, the check at the end that level is gone would also pass if it had never
        // been found.
        ASSERT_TRUE(level);
        switch (kind) {
            case Kind::Immediate:
                dr::SceneManager::LoadScene("Clear");
                break;
            case Kind::FromUpdate:
                changer->pending = true;
                break;
            case Kind::Async:
                dr::SceneManager::LoadSceneAsync("Clear");
                break;
        }
        // The load from Update begins only once a frame runs, and the asynchronous one needs a
        // frame to complete; the immediate one is already done.
        Frames(2);
        const int k = static_cast<int>(kind);
        EXPECT_EQ(dr::SceneManager::ActiveSceneName(), "Clear") << k;
        EXPECT_TRUE(keeperRef) << k;
        EXPECT_TRUE(keeperChild) << k;
        EXPECT_FALSE(plain) << k;
        EXPECT_FALSE(level) << k;
    }
}

TEST_F(Scenes, AsyncLoadCompletesAfterAFrame) {
    auto op = dr::SceneManager::LoadSceneAsync("Game");
    ASSERT_TRUE(op);
    // The operation is handed back unfinished, and the scene's objects can be relied on only once
    // isDone is true.
    EXPECT_FALSE(op->isDone);
    Frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_NE(dr::World::Get().Find("Level"), nullptr);
}

TEST_F(Scenes, UnknownSceneIsAnErrorNotACrash) {
    dr::LogCapture log;
    // Unknown names and indices outside the registry both return false and log one error each,
    // hence the count of 2.
    EXPECT_FALSE(dr::SceneManager::LoadScene("Nowhere"));
    EXPECT_FALSE(dr::SceneManager::LoadScene(42));
    EXPECT_EQ(log.Count(dr::LogLevel::Error), 2u);
}

TEST_F(Scenes, MissingSingletonIsCreatedWithTwoLogLinesAndPersists) {
    dr::LogCapture log;
    ProbeManager& m = ProbeManager::instance();
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].text,
              "An instance of ProbeManager is needed in the scene, but there is none.");
    EXPECT_EQ(log.Lines()[1].text, "An instance of ProbeManager singleton was created");
    EXPECT_EQ(m.gameObject().name, "ProbeManager");
    // The second access finds the manager just created, so the log stays at two lines.
    EXPECT_EQ(&ProbeManager::instance(), &m);
    EXPECT_EQ(log.Lines().size(), 2u);
    dr::SceneManager::LoadScene("Clear");
    // The same address after a load shows that the created manager was kept and not made anew.
    EXPECT_EQ(&ProbeManager::instance(), &m);
}

TEST_F(Scenes, SingletonInTheSceneIsAdoptedSilentlyUnlessUnderDontDestroyObject) {
    auto* holder = dr::GameObject::Create("Holder");
    holder->AddComponent<DontDestroyObject>();
    auto* child = dr::GameObject::Create("Managers", &holder->transform());
    // Placed before the first call to instance(), which therefore finds it and has no need to
    // create one or log anything.
    auto* placed = child->AddComponent<ProbeManager>();
    dr::LogCapture log;
    EXPECT_EQ(&ProbeManager::instance(), placed);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(child->persistent());  // through the holder's mark
}

TEST_F(Scenes, PlainSingletonNeverTouchesTheSceneAndForceDestroyMakesANewOne) {
    PlainManager::instance().value = 7;
    PlainManager* first = &PlainManager::instance();
    EXPECT_EQ(dr::World::Get().ObjectCount(), 0u);
    first->ForceDestroy();
    // Judged by value and not by address, since a new instance may be given the memory of the old
    // one. The 7 is gone, so this is a fresh object.
    EXPECT_EQ(PlainManager::instance().value, 0);
}

}  // namespace
