#pragma once
// The player's profile: everything the game remembers between launches.
#include "profile/MIssionGroup.hpp"
#include "profile/Projectile.hpp"
#include "profile/StagePlay.hpp"
#include "profile/SubmarineGroup.hpp"
#include "tables/IntMap.hpp"

class User {
  public:
    // Adds to the entry, creating it when missing; no upper limit here (the shop checks).
    void AddProjectile(int projectileId, int addAmount);
    int GetProjectileAmount(int projectileId) const;
    void SetProjectileAmount(int projectileId, int amount);
    // One less, never below 0; nothing when there is no entry.
    void UseProjectile(int projectileId);

    int ver = 0;
    int coin = 0;
    IntMap<Projectile> projectiles;
    SubmarineGroup submarineGroup;
    StagePlay stagePlay;
    MIssionGroup missionGroup;
    bool isRightHandUI = true;
};
