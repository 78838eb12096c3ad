#pragma once
// Values a save can hold but the game must never play with: negative amounts, a selection the
// player does not own, submarines this version does not know. Repaired on reading, one warning
// for each field; unknown submarines stay in the profile (a newer version may know them).
#include <functional>

#include "profile/User.hpp"

namespace ProfileRepair {

// Returns the number of fields repaired. isKnownSubmarine: this version can fly that id.
int Repair(User& user, const std::function<bool(int)>& isKnownSubmarine);

}  // namespace ProfileRepair
