/*
 * Checks the rules of the profile model in memory, without files or JSON: projectile amounts,
 * owned and selected submarines, the values of a new User, and the slot order of IntMap. Where a
 * test changes its object, it does so step by step, so later checks rely on the calls before them.
 */
#include <gtest/gtest.h>

#include "profile/User.hpp"

namespace {

TEST(User, ProjectileAmounts) {
    User user;
    EXPECT_EQ(user.GetProjectileAmount(Projectile::RocketId), 0);
    user.UseProjectile(Projectile::RocketId);
    EXPECT_TRUE(user.projectiles.empty()) << "using what is not owned adds no entry";

    user.AddProjectile(1, 50);
    user.AddProjectile(1, 50);
    EXPECT_EQ(user.GetProjectileAmount(1), 100);
    EXPECT_EQ(user.projectiles.size(), 1u);

    // An entry with amount 0 is kept, which differs from having no entry, though both read as 0.
    user.SetProjectileAmount(3, 0);
    ASSERT_TRUE(user.projectiles.contains(3));
    user.UseProjectile(3);
    EXPECT_EQ(user.GetProjectileAmount(3), 0) << "never below zero";

    user.SetProjectileAmount(1, 2);
    user.UseProjectile(1);
    EXPECT_EQ(user.GetProjectileAmount(1), 1);
}

TEST(User, SubmarineOwnershipAndSelection) {
    SubmarineGroup group;
    EXPECT_EQ(group.selectMarineId, 1);
    // Id 1 is selected even while the group is empty, so callers of GetSelectSubmarine have to
    // expect null.
    EXPECT_EQ(group.GetSelectSubmarine(), nullptr) << "selected but not owned";
    EXPECT_TRUE(group.AddSubmarine(1));
    EXPECT_FALSE(group.AddSubmarine(1));
    ASSERT_NE(group.GetSelectSubmarine(), nullptr);
    EXPECT_EQ(group.GetSelectSubmarine()->id, 1);

    EXPECT_FALSE(group.SetSelectSubmarine(2));
    EXPECT_EQ(group.selectMarineId, 1);
    EXPECT_TRUE(group.AddSubmarine(2));
    EXPECT_EQ(group.selectMarineId, 1) << "buying does not select";
    EXPECT_TRUE(group.SetSelectSubmarine(2));
    EXPECT_EQ(group.GetSelectSubmarine()->id, 2);
    EXPECT_TRUE(group.IsExist(2));
    EXPECT_FALSE(group.IsExist(3));
}

TEST(User, NewProfileDefaults) {
    User user;
    EXPECT_EQ(user.ver, 0);
    EXPECT_EQ(user.coin, 0);
    EXPECT_TRUE(user.isRightHandUI);
    EXPECT_TRUE(user.submarineGroup.submarines.empty());
    EXPECT_TRUE(user.missionGroup.missionDatas.empty());
    EXPECT_EQ(user.stagePlay.bestScore, 0.0f);
}

TEST(IntMap, ReusesTheMostRecentlyFreedSlotFirst) {
    IntMap<int> map;
    for (int k : {1, 2, 3, 4})
        map.Add(k, k * 10);
    // Freed slots are taken last in, first out. The slots now read 1, free, 3, free: 5 goes to the
    // fourth, 6 to the second, and 7 finds none free and goes to the end.
    map.Remove(2);
    map.Remove(4);
    map.Add(5, 50);  // 4's slot
    map.Add(6, 60);  // 2's slot
    map.Add(7, 70);  // after all others
    EXPECT_EQ(map.Keys(), (std::vector<int>{1, 6, 3, 5, 7}));
    // A key that is already present is refused and keeps its old value.
    EXPECT_FALSE(map.Add(6, 0));
    EXPECT_EQ(*map.Find(6), 60);
}

}  // namespace
