/*
 * Looks up the mission's description by its descId in UtilLocal.
 */
#include "tables/TBMission.hpp"
#include "tables/TBSubmarine.hpp"
#include "tables/UtilLocal.hpp"

std::string TBMission::GetDesc() const {
    return UtilLocal::Get(descId);
}
