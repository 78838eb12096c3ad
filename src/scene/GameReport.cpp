/*
 * Collects the state of the running game into one JSON object. Register hangs Write on the list of
 * report sections, so the values are read when the report is written, not when the hook is added.
 * Write then runs three steps that fill separate keys: controller and submarine, profile with
 * missions and adverts, sound and haptics. The managers are asked for only after HasInstance
 * confirms them, and a missing one leaves null, empty or zero values under the same keys.
 */
#include "scene/GameReport.hpp"

#include <cmath>
#include <string>

#include "ads/AdsReport.hpp"
#include "combat/Player.hpp"
#include "game/GameManager.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/haptics/Haptics.hpp"
#include "profile/DataManager.hpp"
#include "profile/MissionData.hpp"
#include "profile/Projectile.hpp"
#include "scene/ReportSections.hpp"
#include "tables/TBMission.hpp"
#include "ui/UIManager.hpp"

namespace {

// Three decimals keep float noise out of the report: 12.34567 is scaled to 12345.67, rounded to
// 12346 and written as 12.346.
double Round3(double v) {
    return std::round(v * 1000.0) / 1000.0;
}

const char* ConditionName(TBMission::Condition c) {
    using C = TBMission::Condition;
    switch (c) {
        case C::KIllShark:
            return "KIllShark";
        case C::DestroyBomb:
            return "DestroyBomb";
        case C::Distance:
            return "Distance";
        case C::UseRocket:
            return "UseRocket";
        case C::UseShield:
            return "UseShield";
        case C::CollectShield:
            return "CollectShield";
        case C::CollectMagnet:
            return "CollectMagnet";
        case C::CollectBullet:
            return "CollectBullet";
        case C::PlayGame:
            return "PlayGame";
    }
    // The switch has no default, so a compiler with switch warnings can point out a newly added
    // condition. A value outside the list ends here with an empty name.
    return "";
}

// The number of saves, once the profile layer counts them.
template <class D>
nlohmann::ordered_json SaveCount(const D& data) {
    // The test depends on D, so the branch not taken is never instantiated and this builds whether
    // or not D has SaveCount. Without it the report shows null.
    if constexpr (requires { data.SaveCount(); }) {
        return data.SaveCount();
    } else {
        return nullptr;
    }
}

void WriteController(nlohmann::ordered_json& r) {
    GameManager* gm = GameManager::HasInstance() ? &GameManager::instance() : nullptr;
    r["state"] = gm ? std::string(GameStateName(gm->State())) : "";
    r["distance"] = gm ? Round3(gm->distance) : 0.0;
    r["speed"] = gm ? Round3(gm->Speed()) : 0.0;
    r["score"] = gm ? gm->Score() : 0;
    r["runs"] = gm ? gm->RunsFinished() : 0;
    r["interstialCount"] = gm ? gm->interstialCount() : 0;

    // Made as an array from the start, because a default JSON value is null: with no active views
    // the report shows [] instead.
    nlohmann::ordered_json views = nlohmann::ordered_json::array();
    if (UIManager::HasInstance()) {
        for (const std::string& name : UIManager::instance().ActiveViewNames())
            views.push_back(name);
    }
    r["views"] = std::move(views);

    // A submarine needs a controller as well. Null for the whole entry tells "no submarine" apart
    // from one whose health is 0.
    Player* sub = gm ? gm->Player() : nullptr;
    if (sub) {
        r["player"] = {{"health", sub->health},
                       {"maxHealth", sub->MaxHealth()},
                       {"shieldEnergy", Round3(sub->shieldEnegry())},
                       {"y", Round3(sub->transform().position().y)},
                       {"dead", sub->isDead}};
    } else {
        r["player"] = nullptr;
    }
}

void WriteProfile(nlohmann::ordered_json& r) {
    if (!DataManager::HasInstance()) {
        r["profile"] = nullptr;
        r["saves"] = nullptr;
        // The adverts do not depend on the profile, so they are written before this early return
        // too.
        r["ads"] = AdsReport();
        return;
    }
    const DataManager& data = DataManager::instance();
    const User& user = data.user();
    nlohmann::ordered_json submarines = nlohmann::ordered_json::array();
    for (const auto& entry : user.submarineGroup.submarines)
        submarines.push_back(entry.key);
    nlohmann::ordered_json missions = nlohmann::ordered_json::array();
    for (const auto& entry : user.missionGroup.missionDatas) {
        const MissionData& m = entry.value;
        // A mission without a table row is still listed, with an empty condition name.
        const TBMission* row = m.GetTable();
        missions.push_back({{"id", m.id},
                            {"condition", row ? ConditionName(row->condition) : ""},
                            {"cur", m.cur},
                            {"target", m.GetTargetAmount()},
                            {"isRecv", m.isRecv}});
    }
    // Both arrays are moved into the object here, so they must not be read after this statement.
    r["profile"] = {{"coin", user.coin},
                    {"bullets", user.GetProjectileAmount(Projectile::BulletId)},
                    {"rockets", user.GetProjectileAmount(Projectile::RocketId)},
                    {"autoFire", user.GetProjectileAmount(Projectile::AutoFireId)},
                    {"selectMarineId", user.submarineGroup.selectMarineId},
                    {"submarines", std::move(submarines)},
                    {"bestScore", Round3(user.stagePlay.bestScore)},
                    {"lastScore", Round3(user.stagePlay.lastScore)},
                    {"isRightHandUI", user.isRightHandUI},
                    {"missions", std::move(missions)}};
    r["saves"] = SaveCount(data);
    r["ads"] = AdsReport();
}

void WriteMedia(nlohmann::ordered_json& r) {
    const dr::AudioRecord& audio = dr::AudioSystem::Recorded();
    // Starts as an object so that a run without sounds reports {} and not null.
    nlohmann::ordered_json sounds = nlohmann::ordered_json::object();
    for (const auto& [name, count] : audio.oneShots)
        sounds[name] = count;
    r["sounds"] = std::move(sounds);
    r["music"] = {{"clip", audio.music}, {"playing", audio.musicPlaying}};
    r["vibrations"] = dr::Haptics::Recorded().count;
}

}  // namespace

namespace GameReport {

void Write(nlohmann::ordered_json& report) {
    WriteController(report);
    WriteProfile(report);
    WriteMedia(report);
}

void Register() {
    // Without the flag a second call would add the section again and Write would run twice per
    // report. It also outlives ClearReportSections: after a clear, Register adds nothing.
    static bool registered = false;
    if (registered) return;
    registered = true;
    AddReportSection([](nlohmann::ordered_json& report) { Write(report); });
}

}  // namespace GameReport
