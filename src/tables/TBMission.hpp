#pragma once
// A row of the mission table: the event that advances it, its target and reward.
#include <cstdint>
#include <string>

struct TBMission {
    enum class Condition : std::int32_t {
        KIllShark = 0,
        DestroyBomb = 1,
        Distance = 2,
        UseRocket = 3,
        UseShield = 4,
        CollectShield = 5,
        CollectMagnet = 6,
        CollectBullet = 7,
        PlayGame = 8,
    };

    // The localized description format, "{0}" not filled in.
    std::string GetDesc() const;

    int id = 0;
    Condition condition = Condition::KIllShark;
    int targetAmount = 0;
    int rewardCoin = 0;
    std::string icon;
    int descId = 0;
};
