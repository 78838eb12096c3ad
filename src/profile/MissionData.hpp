#pragma once
// One active mission's progress.
#include <string>

struct TBMission;

class MissionData {
  public:
    MissionData() = default;
    MissionData(int id_, int curAmount) : id(id_), cur(curAmount) {}

    // The mission's table row, or nullptr when the table has none.
    const TBMission* GetTable() const;
    // The row's target; 0 without a row.
    int GetTargetAmount() const;
    // The localized description with "{0}" filled in with the target.
    std::string GetDesc() const;

    int id = 0;
    // Count reached, or for distance missions the best run distance rounded up.
    int cur = 0;
    bool isRecv = false;
};
