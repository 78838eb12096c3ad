/*
 * Checks the text-to-enumerator lookup in both directions. Parsing gives an optional that is
 * filled for an exact spelling, and naming takes the value as a template argument.
 */
#include <gtest/gtest.h>

#include "tables/LocalManager.hpp"
#include "tables/TBMission.hpp"
#include "tables/TBProjectile.hpp"
#include "util/EnumUtil.hpp"

namespace {
enum Unscoped { Below = -3, Above = 5 };
}  // namespace

TEST(EnumUtil, ParsesExactEnumeratorNames) {
    using Condition = TBMission::Condition;
    EXPECT_EQ(EnumUtil::Parse<Condition>("KIllShark"), Condition::KIllShark);
    EXPECT_EQ(EnumUtil::Parse<Condition>("PlayGame"), Condition::PlayGame);
    EXPECT_EQ(EnumUtil::Parse<TBProjectile::ProjectileType>("AutoFire"),
              TBProjectile::ProjectileType::AutoFire);
    EXPECT_EQ(EnumUtil::Parse<LocalManager::Language>("Kr"), LocalManager::Language::Kr);
    EXPECT_EQ(EnumUtil::Parse<Unscoped>("Below"), Below);
    EXPECT_EQ(EnumUtil::Parse<Unscoped>("Above"), Above);

    // "KillShark" differs from the real KIllShark in one letter's case, and neither the type's own
    // name nor a numeral counts.
    for (const char* bad : {"killshark", "KillShark", "", "Condition", "9"})
        EXPECT_EQ(EnumUtil::Parse<Condition>(bad), std::nullopt) << bad;
    EXPECT_EQ(EnumUtil::Name<Condition::DestroyBomb>(), "DestroyBomb");
    // No enumerator has value 42, so the name is empty.
    EXPECT_EQ(EnumUtil::Name<static_cast<Condition>(42)>(), "");
}
