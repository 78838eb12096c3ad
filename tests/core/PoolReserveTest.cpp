// Reserving copies ahead: a pool made ready for a known peak takes from it without growing.
#include <gtest/gtest.h>

#include "core/PoolContainer.hpp"
#include "platform/core/Engine.hpp"
#include "platform/services/Log.hpp"

namespace {

const dr::Template kShot{"Shot", [](dr::GameObject&) {}};

// The world is reset on both sides of each test, and the host is created after the reset, so its
// pointer is valid for the length of one test.
class PoolReserve : public ::testing::Test {
  protected:
    void SetUp() override {
        dr::World::Get().Reset();
        host = dr::GameObject::Create("GameManager");
    }
    void TearDown() override { dr::World::Get().Reset(); }
    dr::GameObject* host = nullptr;
};

TEST_F(PoolReserve, ReservingMakesIdleCopiesQuietlyAndOnlyUpToTheCount) {
    struct Case {
        int made;
        int reserve;
        std::size_t after;
    };
    // The argument is a target for the total, not a number to add: 2 made with 5 reserved ends at
    // 5, not 7. A target at or below the present size, zero or negative changes nothing.
    const Case cases[] = {{2, 5, 5}, {5, 3, 5}, {0, 1, 1}, {2, 0, 2}, {2, -4, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.made << " made, " << c.reserve << " reserved");
        PoolContainer* pool =
            PoolContainer::CreatePool("shot", *host, kShot, &host->transform(), c.made);
        // Capture starts after the pool is built, so only lines logged by the reservation count.
        dr::LogCapture log;
        pool->Reserve(c.reserve);
        EXPECT_TRUE(log.Lines().empty());
        ASSERT_EQ(pool->Stores().size(), c.after);
        // Reserved copies must look just like those made at creation: inactive, under the same
        // parent and linked to their pool.
        for (const auto& item : pool->Stores()) {
            EXPECT_FALSE(item->gameObject().activeSelf());
            EXPECT_EQ(item->transform().parent(), &host->transform());
            EXPECT_EQ(item->GetPoolContainer(), pool);
        }
    }
}

TEST_F(PoolReserve, AReservedPoolServesItsPeakWithoutGrowing) {
    PoolContainer* pool = PoolContainer::CreatePool("shot", *host, kShot, &host->transform(), 2);
    pool->Reserve(4);
    dr::LogCapture log;
    dr::GameObject* first = pool->Spawn();
    // Together with the first spawn this takes four copies, the whole reserve, and none is
    // returned in between. A fifth would need the pool to grow.
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(pool->Spawn(), nullptr);
    EXPECT_EQ(pool->Stores().size(), 4u);
    EXPECT_FALSE(log.Contains("pool grow"));
    EXPECT_EQ(first, &pool->Stores().front()->gameObject());  // earliest made, first taken
}

TEST_F(PoolReserve, APoolWithoutATemplateReservesNothing) {
    PoolContainer* pool = PoolContainer::CreatePool("shot", *host, kShot, &host->transform(), 1);
    // After clearing, the pool has nothing to copy from, so a later reservation leaves it empty,
    // just as for the pool below that is built from an empty template.
    pool->ClearAll();
    pool->Reserve(3);
    EXPECT_TRUE(pool->Stores().empty());
    PoolContainer* empty =
        PoolContainer::CreatePool("none", *host, dr::Template{}, &host->transform(), 0);
    empty->Reserve(3);
    EXPECT_TRUE(empty->Stores().empty());
}

}  // namespace
