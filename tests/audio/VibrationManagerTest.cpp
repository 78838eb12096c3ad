/*
 * Checks how the vibration switch is loaded and saved through preferences, and which haptic
 * requests are recorded while it is on or off. The tests call Init() again after each Relaunch(),
 * because that is where the stored switch is read. They then compare the recorder's counts with
 * the calls they made.
 */
#include <optional>

#include "SoundTestSupport.hpp"
#include "audio/VibrationManager.hpp"
#include "platform/haptics/Haptics.hpp"

using VibrationTest = PrefsWorldTest;

TEST_F(VibrationTest, InitReadsTheStoredSwitchAndWritesNothing) {
    // A missing key means on, but a stored value counts as on only when it equals 1: 2 reads as
    // off, so a plain nonzero test would fail here.
    for (auto [stored, on] : {std::pair{std::optional<int>{}, true},
                              {std::optional<int>{1}, true},
                              {std::optional<int>{0}, false},
                              {std::optional<int>{2}, false}}) {
        dr::Prefs::DeleteAll();
        if (stored) dr::Prefs::SetInt(VibrationManager::VibrationKey, *stored);
        Relaunch();
        VibrationManager::instance().Init();
        EXPECT_EQ(VibrationManager::instance().isVibration(), on) << stored.value_or(99);
        EXPECT_EQ(dr::Prefs::HasKey(VibrationManager::VibrationKey), stored.has_value());
        // The fallback 99 is none of the stored values, so a lost key cannot pass as a match.
        if (stored) {
            EXPECT_EQ(dr::Prefs::GetInt(VibrationManager::VibrationKey, 99), *stored);
        }
    }
}

TEST_F(VibrationTest, EveryHitAsksForAShortBuzz) {
    auto& vm = VibrationManager::instance();
    vm.Init();
    vm.Damage();
    vm.Damage();
    // Bound by reference, so the later ResultFail() shows up without fetching the record again.
    const auto& rec = dr::Haptics::Recorded();
    EXPECT_EQ(rec.vibrations, 2);
    EXPECT_EQ(rec.last.durationMs, 20);
    EXPECT_NEAR(rec.last.amplitude, 200.f / 255.f, 1e-6f);
    vm.ResultFail();
    EXPECT_EQ(rec.patterns, 1);
    EXPECT_EQ(rec.last.pattern, dr::HapticPattern::Failure);
    EXPECT_FALSE(rec.last.rumble);
}

TEST_F(VibrationTest, SwitchedOffStaysOffAfterARelaunchAndAsksForNothing) {
    VibrationManager::instance().Init();
    VibrationManager::instance().isVibration(false);
    EXPECT_EQ(dr::Prefs::GetInt(VibrationManager::VibrationKey, 99), 0);
    Relaunch();
    auto& vm = VibrationManager::instance();
    vm.Init();
    EXPECT_FALSE(vm.isVibration());
    vm.Damage();
    vm.ResultFail();
    EXPECT_EQ(dr::Haptics::Recorded().count, 0);
    vm.isVibration(true);
    EXPECT_EQ(dr::Prefs::GetInt(VibrationManager::VibrationKey, 99), 1);
    vm.Damage();
    EXPECT_EQ(dr::Haptics::Recorded().count, 1);
}
