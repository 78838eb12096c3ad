/*
 * Checks what haptic requests leave behind, both in the record that Haptics keeps and in the
 * rumbles that reach Input. Tests that expect exact record counts rely on the world reset in the
 * fixture's SetUp, which also empties that record.
 */
#include "AudioTestSupport.hpp"
#include "platform/haptics/Haptics.hpp"
#include "platform/input/Input.hpp"

using HapticsRecorder = AudioTest;

TEST_F(HapticsRecorder, VibrationsAreRecordedWithClampedValues) {
    dr::Haptics::Vibrate(20, 200.f / 255.f);
    // Both arguments are out of range: -5 ms is recorded as 0 and an amplitude of 3 as 1. The
    // checks on last see only this second call.
    dr::Haptics::Vibrate(-5, 3.f);
    const auto& rec = dr::Haptics::Recorded();
    EXPECT_EQ(rec.count, 2);
    EXPECT_EQ(rec.vibrations, 2);
    EXPECT_EQ(rec.last.kind, dr::HapticRequest::Kind::Vibration);
    EXPECT_EQ(rec.last.durationMs, 0);
    EXPECT_FLOAT_EQ(rec.last.amplitude, 1.f);
}

TEST_F(HapticsRecorder, PatternsAreRecordedWithTheirSpan) {
    dr::Haptics::Play(dr::HapticPattern::Failure, false);
    const auto& rec = dr::Haptics::Recorded();
    EXPECT_EQ(rec.patterns, 1);
    EXPECT_EQ(rec.last.kind, dr::HapticRequest::Kind::Pattern);
    EXPECT_EQ(rec.last.pattern, dr::HapticPattern::Failure);
    EXPECT_FALSE(rec.last.rumble);
    EXPECT_GT(rec.last.durationMs, 0);
    // The loop walks the enum by number, so it covers the whole set only while SoftImpact stays
    // the last pattern and the values have no gaps.
    for (int p = 0; p <= static_cast<int>(dr::HapticPattern::SoftImpact); ++p) {
        EXPECT_FALSE(dr::PatternPulses(static_cast<dr::HapticPattern>(p)).empty()) << p;
    }
    dr::World::Get().Reset();
    EXPECT_EQ(dr::Haptics::Recorded().count, 0);
}

TEST_F(HapticsRecorder, RequestsReachThePadsThroughTheInputSystem) {
    // Rumbles are compared with this starting count, so the test does not need the list to be
    // empty.
    const std::size_t before = dr::Input::RumbleCount();
    dr::Haptics::Vibrate(20, 0.5f);
    ASSERT_EQ(dr::Input::RumbleCount(), before + 1);
    EXPECT_EQ(dr::Input::Rumbles().back().ms, dr::Haptics::kMinRumbleMs);  // stretched to be felt
    EXPECT_FLOAT_EQ(dr::Input::Rumbles().back().low, 0.5f);

    dr::Haptics::Play(dr::HapticPattern::Failure, false);
    EXPECT_EQ(dr::Input::RumbleCount(), before + 1);  // kept off the pads
    dr::Haptics::Play(dr::HapticPattern::Failure, true);
    EXPECT_EQ(dr::Input::RumbleCount(), before + 2);  // the first knock at once
    // Thirty frames of 1/60 s are half a second, long enough for the two remaining pulses to raise
    // the count from +2 to +4.
    Frames(30);                                       // the other two follow on real time
    EXPECT_EQ(dr::Input::RumbleCount(), before + 4);
}
