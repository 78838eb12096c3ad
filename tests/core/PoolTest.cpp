/*
 * Exercises object pools on live game objects, from making copies to handing them out, taking them
 * back, growing and destroying them. The fixture resets the world around each test and puts a
 * PoolManager on a host object, whose transform also serves as the item root of the pools. Tests
 * create a pool under a string id, spawn through the manager or the container, and then read
 * active state, parent and store size. Time passes only when a test runs frames of 1/60 second
 * itself.
 */
#include <gtest/gtest.h>

#include "core/PoolManager.hpp"
#include "core/RecycleAfterTime.hpp"
#include "platform/core/Engine.hpp"
#include "platform/services/Log.hpp"

namespace {

// Lives at file scope because the components that raise it are built inside a template, out of the
// test's reach. SetUp must zero it, or counts would carry over between tests in one process.
int g_enables = 0;
class CountsEnables : public dr::Behaviour {
  public:
    void OnEnable() override { ++g_enables; }
};

const dr::Template kBullet{"Bullet",
                           [](dr::GameObject& root) { root.AddComponent<CountsEnables>(); }};

class Pools : public ::testing::Test {
  protected:
    void SetUp() override {
        // The reset comes before the host is created, so the host and its manager belong to the
        // fresh world.
        dr::World::Get().Reset();
        g_enables = 0;
        host = dr::GameObject::Create("GameManager");
        manager = host->AddComponent<PoolManager>();
    }
    void TearDown() override { dr::World::Get().Reset(); }
    dr::GameObject* host = nullptr;
    PoolManager* manager = nullptr;
};

TEST_F(Pools, CopiesAreMadeInactiveUnderTheItemRootWithAMarker) {
    PoolContainer* pool = manager->Create("bullet", kBullet, &host->transform(), 3);
    ASSERT_EQ(pool->Stores().size(), 3u);
    for (auto& item : pool->Stores()) {
        EXPECT_FALSE(item->gameObject().activeSelf());
        EXPECT_EQ(item->transform().parent(), &host->transform());
        EXPECT_EQ(item->GetPoolContainer(), pool);
    }
    EXPECT_EQ(g_enables, 3);  // creation logic ran once per copy before it was put away
}

TEST_F(Pools, ADryPoolGrowsByOneAndLogsIt) {
    PoolContainer* pool = manager->Create("bullet", kBullet, &host->transform(), 2);
    manager->Spawn("bullet");
    manager->Spawn("bullet");
    // Capture starts after the two spawns that the two ready copies cover, so the single line
    // counted below comes from the third spawn alone.
    dr::LogCapture log;
    dr::GameObject* third = manager->Spawn("bullet");
    ASSERT_NE(third, nullptr);
    EXPECT_TRUE(third->activeSelf());
    EXPECT_EQ(pool->Stores().size(), 3u);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "pool grow: bullet");
}

// A copy counts as free when it is inactive, however it got that way. With three copies and two
// taken, despawning the first leaves the first and third free, and the earlier one wins.
TEST_F(Pools, SpawnGivesTheEarliestFreeCopyAndAnyDeactivatedCopyIsFree) {
    manager->Create("bullet", kBullet, &host->transform(), 3);
    dr::GameObject* first = manager->Spawn("bullet");
    dr::GameObject* second = manager->Spawn("bullet");
    EXPECT_NE(first, second);
    first->GetComponent<PoolObject>()->Despawn();
    EXPECT_EQ(manager->Spawn("bullet"), first);
    second->SetActive(false);  // by its own logic, not through the pool
    // The third copy has been free all along, so getting the second shows that position in the
    // store decides, not how long a copy has been waiting.
    EXPECT_EQ(manager->Spawn("bullet"), second);
}

TEST_F(Pools, LookupsByUnknownIdGiveNothingAndDuplicateIdsUseTheFirst) {
    dr::LogCapture log;
    // An unknown id gives null without a log line, unlike a dry pool, which logs its growth.
    EXPECT_EQ(manager->Spawn("nothing"), nullptr);
    EXPECT_TRUE(log.Lines().empty());
    PoolContainer* a = manager->Create("x", kBullet, &host->transform(), 1);
    // The second container is kept next to the first, but a search by id stops at the first match.
    manager->Create("x", kBullet, &host->transform(), 1);
    EXPECT_EQ(manager->poolContainers.size(), 2u);
    EXPECT_EQ(manager->Find("x"), a);
}

TEST_F(Pools, EmptyPoolGrowsOnFirstSpawnAndEmptyDespawnsDoNothing) {
    // Zero is a valid starting size: nothing is made up front and the first spawn creates the
    // copy.
    PoolContainer* pool = manager->Create("e", kBullet, &host->transform(), 0);
    EXPECT_TRUE(pool->Stores().empty());
    EXPECT_NE(pool->Spawn(), nullptr);
    EXPECT_EQ(pool->Stores().size(), 1u);
    pool->Despawn(nullptr);
    // This marker was added by hand, so it has no container to go back to and its object stays
    // active.
    auto* loose = dr::GameObject::Create("Loose")->AddComponent<PoolObject>();
    loose->Despawn();  // no pool: nothing happens
    EXPECT_TRUE(loose->gameObject().activeSelf());
}

TEST_F(Pools, DespawnReparentsKeepingLocalValuesAndClearAllDestroysCopies) {
    PoolContainer* pool = manager->Create("b", kBullet, &host->transform(), 1);
    auto* elsewhere = dr::GameObject::Create("World");
    elsewhere->transform().position({5, 0, 0});
    dr::GameObject* item = pool->Spawn();
    // False keeps the local values rather than the world position. With the parent at x = 5 and a
    // local position of (1, 2, 0), the item stands at (6, 2, 0) in the world. After the return its
    // local position must still read (1, 2, 0).
    item->transform().SetParent(&elsewhere->transform(), false);
    item->transform().localPosition({1, 2, 0});
    manager->DespawnAll();
    EXPECT_FALSE(item->activeSelf());
    EXPECT_EQ(item->transform().parent(), &host->transform());
    EXPECT_EQ(item->transform().localPosition(), glm::vec3(1, 2, 0));
    // The Ref turns false once its object is destroyed, so it can be tested where the raw pointer
    // would dangle. A frame runs before the check to leave room for deferred destruction.
    dr::Ref<dr::GameObject> ref = item;
    manager->ClearAll();
    dr::World::Get().Frame(1.f / 60);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(manager->poolContainers.empty());
}

// The first 60 frames make 1 second, the 300 frames at time scale 0 add nothing, and 59 more give
// about 1.98 seconds, so the item is still out. Two further frames carry it past 2 seconds with
// room for rounding.
TEST_F(Pools, RecycleAfterTimeReturnsAfterTwoSecondsOfGameTimeAndPausesWithTheClock) {
    const dr::Template fx{"FX",
                          [](dr::GameObject& root) { root.AddComponent<RecycleAfterTime>(); }};
    PoolContainer* pool = manager->Create("fx", fx, &host->transform(), 1);
    dr::GameObject* item = pool->Spawn();
    for (int i = 0; i < 60; ++i)
        dr::World::Get().Frame(1.f / 60);
    dr::Time::timeScale(0.f);
    for (int i = 0; i < 300; ++i)
        dr::World::Get().Frame(1.f / 60);
    EXPECT_TRUE(item->activeSelf());
    dr::Time::timeScale(1.f);
    for (int i = 0; i < 59; ++i)
        dr::World::Get().Frame(1.f / 60);
    EXPECT_TRUE(item->activeSelf());
    dr::World::Get().Frame(1.f / 60);
    dr::World::Get().Frame(1.f / 60);
    EXPECT_FALSE(item->activeSelf());
    // Without a pool marker the object is simply deactivated.
    const dr::Template quick{"Quick", [](dr::GameObject& root) {
                                 root.AddComponent<RecycleAfterTime>()->m_timeOut = 0.1f;
                             }};
    dr::GameObject* loose = dr::Instantiate(quick);
    // Ten frames are about 0.17 seconds, comfortably beyond the 0.1 second timeout.
    for (int i = 0; i < 10; ++i)
        dr::World::Get().Frame(1.f / 60);
    EXPECT_FALSE(loose->activeSelf());
}

}  // namespace
