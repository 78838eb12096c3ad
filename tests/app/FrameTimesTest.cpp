/*
 * Feeds known frame times to the statistics and checks percentiles, the worst frame and the hitch
 * counts under two different limits.
 */
#include <gtest/gtest.h>

#include "app/FrameTimes.hpp"

namespace {

TEST(FrameTimes, PercentilesWorstFrameAndHitchesOfASteadyRunWithStutters) {
    FrameTimes times(FrameTimes::kWorkHitchMs);
    EXPECT_TRUE(times.ToJson().empty());
    for (int i = 0; i < 990; ++i)
        times.Add(2.0 + 0.001 * (i % 10));  // 2.000 .. 2.009 ms
    for (int i = 0; i < 9; ++i)
        times.Add(20.0);
    times.Add(250.0);  // beyond the histogram: kept as the worst frame
    EXPECT_EQ(times.count(), 1000u);
    // Percentiles come back as the upper edge of a 0.01 ms step: samples from 2.000 to 2.009 all
    // give 2.01.
    EXPECT_NEAR(times.Percentile(0.5), 2.01, 1e-9);
    EXPECT_NEAR(times.Percentile(0.99), 2.01, 1e-9);
    // Rank 995 of 1000 lies among the nine 20 ms frames, which follow the 990 short ones.
    EXPECT_NEAR(times.Percentile(0.995), 20.01, 1e-9);
    EXPECT_DOUBLE_EQ(times.Percentile(1.0), 250.0);
    EXPECT_DOUBLE_EQ(times.max(), 250.0);
    // The nine frames of 20 ms and the one of 250 ms.
    EXPECT_EQ(times.hitches(), 10u);
    const auto json = times.ToJson();
    EXPECT_EQ(json["median"], 2.01);
    EXPECT_EQ(json["hitches"], 10);
}

TEST(FrameTimes, ShownFramesCountAMissedRefreshOnly) {
    FrameTimes shown(FrameTimes::kShownHitchMs);
    for (const double ms : {16.4, 16.9, 17.2, 24.9, 33.4, -1.0})
        shown.Add(ms);
    // Only 33.4 ms counts; 24.9 ms is still under the limit.
    EXPECT_EQ(shown.hitches(), 1u);
    EXPECT_DOUBLE_EQ(shown.Percentile(0.0), 0.01);  // the bad reading counts as 0 ms
}

}  // namespace
