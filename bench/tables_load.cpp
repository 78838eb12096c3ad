// Start-up reading of the four encrypted tables (projectile, submarine, mission and the
// string table): find, read, decrypt, parse. Target: <= 5 ms for all four.
#include <benchmark/benchmark.h>

#include "platform/services/Log.hpp"
#include "tables/TBManager.hpp"

namespace {

void BM_LoadAllTables(benchmark::State& state) {
    dr::Log::SetEcho(false);
    std::size_t rows = 0;
    for (auto _ : state) {
        TBManager::instance().ForceDestroy();
        TBManager& tables = TBManager::instance();
        tables.Init();
        // The string table is read with the same steps by the localization manager.
        const auto strings = TBManager::LoadRows("String");
        rows = tables.GetProjectiles().size() + tables.GetSubmarines().size() +
               tables.GetMissions().size() + strings.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = static_cast<double>(rows);
    if (rows == 0) state.SkipWithError("no tables found: build the deeprun_assets target");
}
BENCHMARK(BM_LoadAllTables)->Unit(benchmark::kMillisecond);

void BM_LoadTable(benchmark::State& state, const char* name) {
    dr::Log::SetEcho(false);
    for (auto _ : state)
        benchmark::DoNotOptimize(TBManager::LoadRows(name));
}
BENCHMARK_CAPTURE(BM_LoadTable, mission, "mission")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LoadTable, String, "String")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
