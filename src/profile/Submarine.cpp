/*
 * Finds a submarine's table row by its id through TBManager.
 */
#include "profile/Submarine.hpp"

#include "tables/TBManager.hpp"

const TBSubmarine* Submarine::GetTable() const {
    return TBManager::instance().GetSubmarine(id);
}
