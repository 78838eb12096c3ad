/*
 * Corrects a profile in place: first a negative coin count, then negative projectile amounts, and
 * last the selected submarine. Each correction goes through one local helper that logs the old
 * value and raises the count, so the returned number matches the warnings given.
 */
#include "profile/ProfileRepair.hpp"

#include <algorithm>
#include <string>

#include "platform/services/Log.hpp"

namespace ProfileRepair {

int Repair(User& user, const std::function<bool(int)>& isKnownSubmarine) {
    int repaired = 0;
    auto warn = [&repaired](const std::string& what) {
        dr::Log::Warning("Profile: " + what);
        ++repaired;
    };
    if (user.coin < 0) {
        warn("\"coin\" was " + std::to_string(user.coin) + " and is now 0");
        user.coin = 0;
    }
    for (auto entry : user.projectiles) {
        if (entry.value.amount < 0) {
            warn("the amount of projectile " + std::to_string(entry.key) + " was " +
                 std::to_string(entry.value.amount) + " and is now 0");
            entry.value.amount = 0;
        }
    }
    SubmarineGroup& group = user.submarineGroup;
    const int selected = group.selectMarineId;
    const bool flyable = group.IsExist(selected) && isKnownSubmarine(selected);
    if (!flyable) {
        // The lowest owned submarine this version knows; submarine 1 when there is none.
        int choice = -1;
        // The order of the map does not matter: with 4, 2 and 9 owned and 9 unknown here, choice
        // ends as 2.
        for (const auto entry : group.submarines) {
            if (isKnownSubmarine(entry.key) && (choice < 0 || entry.key < choice)) {
                choice = entry.key;
            }
        }
        if (choice < 0) choice = Submarine::Submarine1Id;
        // If submarine 1 is already selected and no owned one is known, the fallback equals the
        // selection, so nothing is counted.
        if (choice != selected) {
            warn("the selected submarine " + std::to_string(selected) +
                 (group.IsExist(selected) ? " is unknown to this version" : " is not owned") +
                 "; submarine " + std::to_string(choice) + " is selected instead");
            group.selectMarineId = choice;
        }
    }
    return repaired;
}

}  // namespace ProfileRepair
