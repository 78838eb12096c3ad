#pragma once
// Paces frames without vsync: each frame starts at an absolute deadline one display period
// after the last, so sleeping in whole milliseconds cannot drift the rate (16 ms sleeps make
// 62.5 Hz, not 60). A frame that runs late shortens the next wait; one more than a period late
// starts a new count from now instead of rushing to catch up.
#include <functional>

class FramePacer {
  public:
    struct Clock {
        std::function<double()> now;                // seconds, monotonic
        std::function<void(double seconds)> sleep;  // may return a little late, never early
    };

    // Refresh rate to pace to when the display reports none.
    static constexpr double kFallbackHz = 60.0;

    explicit FramePacer(Clock clock);

    // The display's refresh rate in Hz (0 or less: unknown, paced at kFallbackHz). The next
    // deadline is one period from now.
    void Start(double hz);
    // A new rate (the window moved to another display) from the next frame on.
    void SetRate(double hz);

    // Waits until the next frame is due.
    void Wait();

  private:
    static double PeriodFor(double hz);

    Clock clock_;
    double period_ = 1.0 / kFallbackHz;
    double deadline_ = 0.0;
};
