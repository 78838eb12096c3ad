/*
 * Stores owned submarines under their own id and lets only an owned one be selected.
 */
#include "profile/SubmarineGroup.hpp"

bool SubmarineGroup::AddSubmarine(int submarineId) {
    return submarines.Add(submarineId, Submarine(submarineId));
}

bool SubmarineGroup::SetSelectSubmarine(int submarineId) {
    if (!IsExist(submarineId)) return false;
    selectMarineId = submarineId;
    return true;
}
