#include <gtest/gtest.h>

#include "app/Runner.hpp"

namespace {

TEST(FrameCount, RunsOfSecondsAreWholeFramesEvenOverHundredsOfHours) {
    struct Case {
        double seconds;
        std::uint64_t frames;
    };
    // A sum of float deltas ran 360000 s one frame short.
    const Case cases[] = {{0, 0},   {1.0 / 120, 1},     {0.5, 30},
                          {2, 120}, {360000, 21600000}, {3.5e6, 210000000}};
    for (const Case& c : cases) {
        EXPECT_EQ(FramesInSeconds(c.seconds, 60), c.frames) << c.seconds;
    }
}

}  // namespace
