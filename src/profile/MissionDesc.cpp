/*
 * Builds the description from the mission's table row, using text 0 when there is none.
 */
#include "profile/MissionData.hpp"
#include "tables/TBManager.hpp"
#include "tables/UtilLocal.hpp"

std::string MissionData::GetDesc() const {
    const TBMission* row = GetTable();
    if (!row) return UtilLocal::Get(0);
    return UtilLocal::Get(row->descId, row->targetAmount);
}
