// One save of a full profile as the game does it on every coin: serialise, encrypt with the
// cached key, replace the file atomically (and refresh the backup). Target: median <= 0.3 ms.
// Beside it, one key derivation without the cache, which every save would pay otherwise.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "core/UtilCryption.hpp"
#include "platform/core/World.hpp"
#include "platform/services/Files.hpp"
#include "platform/services/Log.hpp"
#include "profile/DataManager.hpp"
#include "profile/ProfileJson.hpp"
#include "settings/BuildSettings.hpp"

namespace {

std::string TempFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "deeprun-bench-save-XXXXXX").string();
    return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

void FillProfile(User& user) {
    user.coin = 123456;
    user.ver = 0;
    user.isRightHandUI = false;
    user.stagePlay.lastScore = 812.37f;
    user.stagePlay.bestScore = 2048.5f;
    user.SetProjectileAmount(1, 999);
    user.SetProjectileAmount(2, 99);
    user.SetProjectileAmount(3, 4);
    for (int id : {1, 2, 3})
        user.submarineGroup.AddSubmarine(id);
    user.submarineGroup.SetSelectSubmarine(3);
    user.missionGroup.missionDatas.Add(4, MissionData(4, 2));
    user.missionGroup.missionDatas.Add(11, MissionData(11, 230));
    user.missionGroup.missionDatas.Add(17, MissionData(17, 0));
}

void BM_SaveData(benchmark::State& state) {
    dr::Log::SetEcho(false);
    const std::string folder = TempFolder();
    dr::Files::SetDataFolder(folder);
    DataManager& data = DataManager::instance();
    FillProfile(data.user());
    UtilCryption::DerivedKey();  // the game derives it once, on its first save
    for (auto _ : state) {
        ++data.user().coin;
        data.SaveData();
    }
    state.counters["file_bytes"] = static_cast<double>(
        dr::Files::ReadText(dr::Files::Join(folder, "zzzz_False.txt")).value_or("").size());
    data.ForceDestroy();
    dr::World::Get().Reset();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveData)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_SerialiseAndEncrypt(benchmark::State& state) {
    User user;
    FillProfile(user);
    for (auto _ : state) {
        benchmark::DoNotOptimize(UtilCryption::Encrypt(ProfileJson::Write(user, false)));
    }
}
BENCHMARK(BM_SerialiseAndEncrypt)->Unit(benchmark::kMicrosecond);

void BM_KeyDerivationUncached(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            UtilCryption::DeriveKey(BuildSettings::PasswordHash, BuildSettings::SaltKey));
    }
}
BENCHMARK(BM_KeyDerivationUncached)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
