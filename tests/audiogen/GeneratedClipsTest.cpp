// The clips in the build's assets folder: all there, well formed, loud enough, never clipping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "WavReader.hpp"
#include "catalog/ClipCatalog.hpp"
#include "output/Levels.hpp"

namespace {

const std::string kFolder = DEEPRUN_AUDIO_DIR;

// Every clip the game asks the sound manager for by name.
const char* const kGameClips[] = {
    "bgm",      "fire_bullet", "missile",       "shield_begin", "shield_protect", "missile_warning",
    "gameover", "explosion",   "coin_pickup_1", "powerup",      "click"};

WavData Load(std::string_view name) {
    const auto bytes = ReadFileBytes(kFolder + "/" + std::string(name) + ".wav");
    if (!bytes) {
        WavData missing;
        missing.problem = "missing";
        return missing;
    }
    return ParseWav(*bytes);
}

double PeakDbfs(const WavData& wav) {
    int peak = 0;
    for (std::int16_t s : wav.samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak > 0 ? 20.0 * std::log10(peak / 32768.0) : -300.0;
}

TEST(GeneratedClips, EveryClipTheGamePlaysIsCatalogued) {
    std::set<std::string> names;
    for (const auto& recipe : audiogen::Catalog())
        EXPECT_TRUE(names.insert(std::string(recipe.name)).second) << "twice: " << recipe.name;
    for (const char* clip : kGameClips)
        EXPECT_TRUE(names.count(clip)) << clip;
}

// The build's list of outputs decides when the generator re-runs; a name missing there would leave
// a stale file, a name too many would re-run it on every build.
TEST(GeneratedClips, BuildListsExactlyTheCataloguedClips) {
    std::set<std::string> listed;
    std::string all = DEEPRUN_AUDIO_CLIPS;
    for (std::size_t at = 0; at <= all.size();) {
        const std::size_t comma = std::min(all.find(',', at), all.size());
        listed.insert(all.substr(at, comma - at));
        at = comma + 1;
    }
    std::set<std::string> catalogued;
    for (const auto& recipe : audiogen::Catalog())
        catalogued.insert(std::string(recipe.name));
    EXPECT_EQ(listed, catalogued);
}

TEST(GeneratedClips, EachIsAWellFormedWavInTheBuildFolder) {
    for (const auto& recipe : audiogen::Catalog()) {
        SCOPED_TRACE(std::string(recipe.name));
        const WavData wav = Load(recipe.name);
        ASSERT_EQ(wav.problem, "");
        EXPECT_EQ(wav.sampleRate, 44100);
        EXPECT_EQ(wav.bitsPerSample, 16);
        EXPECT_EQ(wav.channels, recipe.music ? 2 : 1);
        EXPECT_GT(wav.Frames(), 44100u / 50) << "shorter than 20 ms";
    }
}

TEST(GeneratedClips, PeaksStayUnderMinusOneDbfsAndNothingIsSilent) {
    for (const auto& recipe : audiogen::Catalog()) {
        SCOPED_TRACE(std::string(recipe.name));
        const WavData wav = Load(recipe.name);
        ASSERT_EQ(wav.problem, "");
        const double peak = PeakDbfs(wav);
        EXPECT_LT(peak, -1.0);
        EXPECT_GT(peak, -20.0);
    }
}

// Effects are levelled to one loudness (less the deliberate trims), none held back by its peak.
TEST(GeneratedClips, EffectsShareOneLoudness) {
    for (const auto& recipe : audiogen::Catalog()) {
        if (recipe.music) continue;
        SCOPED_TRACE(std::string(recipe.name));
        const WavData wav = Load(recipe.name);
        ASSERT_EQ(wav.problem, "");
        const double loudness = audiogen::LoudestMomentDb(wav.Channel(0));
        EXPECT_NEAR(loudness, audiogen::kEffectLoudnessDb + recipe.trimDb, 0.2);
    }
}

TEST(GeneratedClips, EffectsStartAndEndAtRest) {
    for (const auto& recipe : audiogen::Catalog()) {
        if (recipe.music) continue;
        SCOPED_TRACE(std::string(recipe.name));
        const WavData wav = Load(recipe.name);
        ASSERT_EQ(wav.problem, "");
        EXPECT_LE(std::abs(wav.samples.front()), 1);
        EXPECT_LE(std::abs(wav.samples.back()), 1);
    }
}

}  // namespace
