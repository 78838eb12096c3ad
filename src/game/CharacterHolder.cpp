/*
 * Turns the profile's selected submarine into a template; the returned pointer goes into
 * Characters, so it holds only while that list is unchanged.
 */
#include "game/CharacterHolder.hpp"

#include <string>

#include "profile/DataManager.hpp"

const dr::Template* CharacterHolder::GetPickedCharacter() const {
    const Submarine* selected = DataManager::instance().user().submarineGroup.GetSelectSubmarine();
    return PickFor(selected ? selected->id : 0);
}

const dr::Template* CharacterHolder::PickFor(int submarineId) const {
    if (Characters.empty()) return nullptr;
    // Id 0 skips the search, as its digit would match a name containing 10.
    if (submarineId != 0) {
        const std::string digits = std::to_string(submarineId);
        for (const dr::Template& t : Characters) {
            if (t.name.find(digits) != std::string::npos) return &t;
        }
    }
    return &Characters.front();
}
