#include "app/FramePacer.hpp"

#include <utility>

namespace {

// The last stretch before a deadline is waited out in short sleeps: a long sleep may wake a
// millisecond or more late.
constexpr double kFineSeconds = 0.002;
constexpr double kFineStepSeconds = 0.0002;

}  // namespace

FramePacer::FramePacer(Clock clock) : clock_(std::move(clock)) {}

double FramePacer::PeriodFor(double hz) {
    // Rates beyond what any display shows are taken as unknown too.
    return hz > 0.0 && hz <= 1000.0 ? 1.0 / hz : 1.0 / kFallbackHz;
}

void FramePacer::Start(double hz) {
    period_ = PeriodFor(hz);
    deadline_ = clock_.now() + period_;
}

void FramePacer::SetRate(double hz) {
    const double period = PeriodFor(hz);
    deadline_ += period - period_;
    period_ = period;
}

void FramePacer::Wait() {
    double now = clock_.now();
    if (now < deadline_ - kFineSeconds) {
        clock_.sleep(deadline_ - kFineSeconds - now);
        now = clock_.now();
    }
    while (now < deadline_) {
        clock_.sleep(kFineStepSeconds < deadline_ - now ? kFineStepSeconds : deadline_ - now);
        now = clock_.now();
    }
    deadline_ += period_;
    if (now >= deadline_) deadline_ = now + period_;
}
