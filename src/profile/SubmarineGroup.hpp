#pragma once
// Owned submarines and the selected one. The selection may name a submarine that is not
// owned (a new group selects 1 and owns nothing).
#include "profile/Submarine.hpp"
#include "tables/IntMap.hpp"

class SubmarineGroup {
  public:
    // False when already owned; never changes the selection.
    bool AddSubmarine(int submarineId);
    Submarine* GetSubmarine(int submarineId) { return submarines.Find(submarineId); }
    const Submarine* GetSubmarine(int submarineId) const { return submarines.Find(submarineId); }
    bool IsExist(int submarineId) const { return submarines.contains(submarineId); }
    Submarine* GetSelectSubmarine() { return submarines.Find(selectMarineId); }
    const Submarine* GetSelectSubmarine() const { return submarines.Find(selectMarineId); }
    // False, changing nothing, when the submarine is not owned.
    bool SetSelectSubmarine(int submarineId);

    int selectMarineId = 1;
    IntMap<Submarine> submarines;
};
