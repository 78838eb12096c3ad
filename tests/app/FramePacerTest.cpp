#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/FramePacer.hpp"

namespace {

// A clock that only moves when the game works or sleeps; sleeps wake a little late, as the
// operating system's do.
struct FakeTime {
    double now = 100.0;
    double oversleep = 0.0003;
    FramePacer::Clock Clock() {
        return {[this] { return now; }, [this](double s) { now += s + oversleep; }};
    }
};

struct Case {
    double displayHz;
    double workSeconds;  // each frame's own work
    double expectedHz;
};

TEST(FramePacer, HoldsTheDisplaysRateWhateverTheFramesWorkAndTheSleepsOvershoot) {
    const Case cases[] = {{60.0, 0.005, 60.0},   {60.0, 0.0, 60.0},  {59.0, 0.012, 59.0},
                          {144.0, 0.003, 144.0}, {0.0, 0.004, 60.0}, {-1.0, 0.004, 60.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.displayHz);
        FakeTime t;
        FramePacer pacer(t.Clock());
        pacer.Start(c.displayHz);
        const double start = t.now;
        const int frames = static_cast<int>(c.expectedHz * 10.0);
        for (int i = 0; i < frames; ++i) {
            t.now += c.workSeconds;
            pacer.Wait();
        }
        const double rate = frames / (t.now - start);
        // Whole-millisecond sleeps made 62.5 of 60; the deadline keeps it to a hundredth.
        EXPECT_NEAR(rate, c.expectedHz, 0.01);
    }
}

TEST(FramePacer, ALateFrameShortensTheNextWaitAndAHitchDoesNotRushFramesAfterIt) {
    FakeTime t;
    t.oversleep = 0.0;
    FramePacer pacer(t.Clock());
    pacer.Start(60.0);
    const double period = 1.0 / 60.0;
    std::vector<double> starts;
    for (int i = 0; i < 120; ++i) {
        // Frame 10 runs a little over its period; frame 60 stalls for a tenth of a second.
        t.now += i == 10 ? 0.02 : i == 60 ? 0.1 : 0.004;
        pacer.Wait();
        starts.push_back(t.now);
    }
    // After the slightly late frame the next starts on the grid again.
    EXPECT_NEAR(starts[11] - starts[9], 2.0 * period, 1e-9);
    // After the stall frames come one period apart again, not in a burst.
    for (std::size_t i = 62; i < starts.size(); ++i)
        EXPECT_NEAR(starts[i] - starts[i - 1], period, 1e-9) << i;
}

}  // namespace
