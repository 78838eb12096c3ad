#pragma once
// The active missions: drawn from the mission table, advanced by game events, paid on the
// result screen. The map is visited in slot order, so a newly drawn mission takes the place
// of the one paid last.
#include <cstddef>

#include "profile/MissionData.hpp"
#include "tables/IntMap.hpp"
#include "tables/TBMission.hpp"

class User;

class MIssionGroup {
  public:
    static constexpr int PlayMax = 3;

    int GetCountInProgress() const;
    bool IsExist(int missionId) const { return missionDatas.contains(missionId); }
    // Tops the missions in progress up to PlayMax with random rows the map does not hold;
    // saves the profile when it added any.
    void CheckMission();
    // Pays a completed mission to the user, removes it and saves the profile.
    void SetRecv(int missionId, User& user);
    int GetReward(int missionId) const;

    void KillShark() { Count(TBMission::Condition::KIllShark); }
    void DestroyBomb() { Count(TBMission::Condition::DestroyBomb); }
    void Distance(float distance);
    void UseRocket() { Count(TBMission::Condition::UseRocket); }
    void UseShield() { Count(TBMission::Condition::UseShield); }
    void CollectShield() { Count(TBMission::Condition::CollectShield); }
    void CollectMagnet() { Count(TBMission::Condition::CollectMagnet); }
    void CollectBullet() { Count(TBMission::Condition::CollectBullet); }
    void PlayGame() { Count(TBMission::Condition::PlayGame); }

    // Removes missions the mission table has no row for (a table changed by an update), with
    // one warning line naming them. Does nothing while the mission table is empty, so a table that
    // failed to load never costs the player their progress. Returns how many were removed.
    std::size_t DropUnknownMissions();

    IntMap<MissionData> missionDatas;

  private:
    void Count(TBMission::Condition condition);
};
