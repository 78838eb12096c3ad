// Any level file: read as a level block and as the stage list, as the game loads them; never a
// crash, and whatever loads is playable (blocks within their coin limit, stages never empty).
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/services/Log.hpp"
#include "platform/services/Resources.hpp"
#include "scene/levels/LevelGeometry.hpp"
#include "scene/levels/LevelLoader.hpp"

namespace {

// The stage list is read by resource path: the input goes into a folder searched before the
// game's own assets, so the blocks it names are the real ones.
const std::string& StageFolder() {
    // Never destroyed, so the removal at exit can still read it.
    static const std::string* folder = [] {
        char pattern[] = "/tmp/deeprun-fuzz-levels-XXXXXX";
        const char* dir = ::mkdtemp(pattern);
        if (!dir) std::abort();
        auto* made = new std::string(dir);
        if (::mkdir((*made + "/levels").c_str(), 0755) != 0) std::abort();
        auto roots = dr::Resources::Roots();
        roots.insert(roots.begin(), *made);
        dr::Resources::SetRoots(roots);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(StageFolder(), ec);
        });
        return made;
    }();
    return *folder;
}

void CheckBlock(const BlockData& block) {
    if (block.coins.size() > static_cast<std::size_t>(LevelGeometry::kMaxCoinsPerBlock)) {
        std::abort();
    }
    for (const auto& coin : block.coins) {
        if (!std::isfinite(coin.x) || !std::isfinite(coin.y)) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (dr::Log::SetEcho(false), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    if (auto block = LevelLoader::ParseBlock(text, "levels/blocks/fuzz.json")) CheckBlock(*block);

    const std::string& folder = StageFolder();
    {
        std::ofstream out(folder + "/levels/stages.json", std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    const LevelSet set = LevelLoader::LoadStages();
    if (set.stages.empty()) std::abort();
    for (const auto& [name, block] : set.blocks)
        CheckBlock(block);
    return 0;
}
