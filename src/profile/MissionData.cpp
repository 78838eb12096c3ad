/*
 * Looks the mission's row up by id on each call, keeping no pointer to it.
 */
#include "profile/MissionData.hpp"

#include "tables/TBManager.hpp"

const TBMission* MissionData::GetTable() const {
    return TBManager::instance().GetMission(id);
}

int MissionData::GetTargetAmount() const {
    const TBMission* row = GetTable();
    return row ? row->targetAmount : 0;
}
