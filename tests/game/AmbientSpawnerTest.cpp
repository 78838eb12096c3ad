// The ambient spawner: releases pooled copies inside its zone, only while a run goes on.
#include "support/GameFixture.hpp"

#include "game/AmbientSpawner.hpp"

namespace {

using game_test::GameFixture;
using game_test::Stage;

class Spawner : public GameFixture {
  protected:
    // Builds a spawner with one item. The settings are assigned while the template builds the
    // object, so no frame can run before they are in place.
    RandomSpawn& Make(glm::vec2 at, glm::vec2 zone, int timeMin, int timeMax) {
        dr::Template build{"Spawner", [=](dr::GameObject& root) {
                               root.transform().position({at.x, at.y, 0.f});
                               auto* s = root.AddComponent<RandomSpawn>();
                               s->Items.push_back(dr::Template{"Drifter", [](dr::GameObject&) {}});
                               s->spawnZone = zone;
                               s->timeMin = timeMin;
                               s->timeMax = timeMax;
                           }};
        return *dr::Instantiate(build)->GetComponent<RandomSpawn>();
    }
    // Lists the copies now in use. A missing pool gives an empty list, just like a pool with
    // nothing out, so the test checks separately that the pool exists.
    static std::vector<dr::GameObject*> Released(GameManager& gm) {
        std::vector<dr::GameObject*> out;
        PoolContainer* pool = gm.poolManager()->Find("Drifter");
        if (!pool) return out;
        for (const auto& item : pool->Stores()) {
            if (item && item->gameObject().activeSelf()) out.push_back(&item->gameObject());
        }
        return out;
    }
};

TEST_F(Spawner, ReleasesEveryWaitInsideTheZoneWhilePlayingAndNothingOtherwise) {
    GameManager& gm = Boot({Stage(0, 5.f, {"a"})});
    UntilMenu(gm);
    Make({14.f, 1.f}, {0.f, 2.f}, 2, 3);  // every wait is exactly 2 seconds
    // One frame is enough for the spawner to create its pool, which is filed under the item
    // template's name.
    Frames(1);
    ASSERT_NE(gm.poolManager()->Find("Drifter"), nullptr);
    EXPECT_EQ(gm.poolManager()->Find("Drifter")->Stores().size(),
              static_cast<std::size_t>(RandomSpawn::kPoolSize));

    // A wait that ends in Menu releases nothing.
    Frames(130);
    EXPECT_TRUE(Released(gm).empty());

    gm.Play();
    // The first wait ran out in Menu at about frame 120 and the next one began. Play starts near
    // frame 131, so 125 more frames pass the end of the second wait near 240 but not the third
    // near 360: exactly one release.
    Frames(125);
    auto released = Released(gm);
    ASSERT_EQ(released.size(), 1u);
    const glm::vec3 p = released[0]->transform().position();
    EXPECT_EQ(p.x, 14.f) << "a zone of width 0 keeps the spawner's x";
    // The zone is centred on the spawner: y = 1 with a height of 2 spans 0 to 2.
    EXPECT_GE(p.y, 0.f);
    EXPECT_LE(p.y, 2.f);

    // More than the pool's copies at once makes it grow.
    for (int i = 0; i < RandomSpawn::kPoolSize; ++i)
        Frames(120);
    EXPECT_EQ(Released(gm).size(), static_cast<std::size_t>(RandomSpawn::kPoolSize) + 1);
    EXPECT_GT(gm.poolManager()->Find("Drifter")->Stores().size(),
              static_cast<std::size_t>(RandomSpawn::kPoolSize));
}

}  // namespace
