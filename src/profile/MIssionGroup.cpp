/*
 * Keeps a small set of missions moving from draw to payment. CheckMission fills the free places
 * from the mission table, game events raise each matching mission's counter up to its target, and
 * SetRecv pays a finished one and removes it. Drawing and paying save the profile, while progress
 * stays in memory until something else saves.
 */
#include "profile/MIssionGroup.hpp"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/services/Log.hpp"
#include "platform/services/Random.hpp"
#include "profile/DataManager.hpp"
#include "profile/User.hpp"
#include "profile/WrapInt.hpp"
#include "tables/TBManager.hpp"

int MIssionGroup::GetCountInProgress() const {
    int count = 0;
    for (const auto& entry : missionDatas) {
        if (!entry.value.isRecv) ++count;
    }
    return count;
}

// A mission without a table row is passed over, and a counter stops at its target: with a target
// of 5, the sixth event changes nothing.
void MIssionGroup::Count(TBMission::Condition condition) {
    for (auto entry : missionDatas) {
        const TBMission* row = entry.value.GetTable();
        if (!row || row->condition != condition) continue;
        if (entry.value.cur < row->targetAmount) ++entry.value.cur;
    }
}

void MIssionGroup::Distance(float distance) {
    // Best single run, rounded up; clamped so a wild distance cannot overflow the counter.
    const double up = std::ceil(static_cast<double>(distance));
    int d;
    // NaN fails both range tests below and would reach the cast, which is undefined for it, so it
    // is caught first.
    if (std::isnan(up)) {
        d = 0;
    } else if (up >= static_cast<double>(std::numeric_limits<int>::max())) {
        d = std::numeric_limits<int>::max();
    } else if (up <= static_cast<double>(std::numeric_limits<int>::min())) {
        d = std::numeric_limits<int>::min();
    } else {
        d = static_cast<int>(up);
    }
    for (auto entry : missionDatas) {
        const TBMission* row = entry.value.GetTable();
        if (!row || row->condition != TBMission::Condition::Distance) continue;
        if (entry.value.cur >= row->targetAmount) continue;
        // The stored value is already rounded up: after a run of 120.3 it is 121, so 120.8 leaves
        // it alone and 121.2 makes it 122.
        if (static_cast<float>(entry.value.cur) < distance) entry.value.cur = d;
    }
}

void MIssionGroup::CheckMission() {
    if (GetCountInProgress() >= PlayMax) return;

    const auto& table = TBManager::instance().GetMissions();
    std::vector<int> candidates;
    candidates.reserve(table.size());
    for (const auto& row : table) {
        if (!missionDatas.contains(row.key)) candidates.push_back(row.key);
    }

    bool added = false;
    const int free = PlayMax - GetCountInProgress();
    for (int i = 0; i < free && !candidates.empty(); ++i) {
        // The result indexes candidates directly, so this relies on Range leaving out its upper
        // bound.
        const int index = dr::Random::Range(0, static_cast<int>(candidates.size()));
        const int id = candidates[static_cast<std::size_t>(index)];
        // Taking the id out of the list keeps a later draw in this loop from picking it again.
        candidates.erase(candidates.begin() + index);
        if (const TBMission* row = TBManager::instance().GetMission(id)) {
            if (missionDatas.Add(row->id, MissionData(row->id, 0))) added = true;
        }
    }
    if (added) DataManager::instance().SaveData();
}

// SaveData writes DataManager's own profile, so user must be that one for the payment to reach the
// file.
void MIssionGroup::SetRecv(int missionId, User& user) {
    MissionData* mission = missionDatas.Find(missionId);
    // Without a row there is no target to have reached.
    if (!mission || !mission->GetTable()) return;
    if (mission->cur < mission->GetTargetAmount() || mission->isRecv) return;
    mission->isRecv = true;
    // GetReward looks the mission up in the map, so the coins must be added before the entry is
    // removed.
    user.coin = SaturatingAdd(user.coin, GetReward(missionId));
    missionDatas.Remove(missionId);
    DataManager::instance().SaveData();
}

int MIssionGroup::GetReward(int missionId) const {
    const MissionData* mission = missionDatas.Find(missionId);
    if (!mission) return 0;
    const TBMission* row = mission->GetTable();
    return row ? row->rewardCoin : 0;
}

std::size_t MIssionGroup::DropUnknownMissions() {
    if (TBManager::instance().GetMissions().empty()) return 0;
    // The ids are gathered first so that the map does not change while it is being visited.
    std::vector<int> unknown;
    for (const auto& entry : missionDatas) {
        if (!TBManager::instance().GetMission(entry.key)) unknown.push_back(entry.key);
    }
    if (unknown.empty()) return 0;
    std::string ids;
    for (int id : unknown) {
        missionDatas.Remove(id);
        if (!ids.empty()) ids += ", ";
        ids += std::to_string(id);
    }
    // One line however many there were: a table update can retire several at once.
    dr::Log::Warning(
        "MIssionGroup: saved missions without a row in the mission table were "
        "dropped: " +
        ids);
    return unknown.size();
}
