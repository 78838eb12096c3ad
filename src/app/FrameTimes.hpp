#pragma once
// Wall times of frames, kept as a histogram so that hours of frames cost a fixed few kilobytes
// and no allocation. Headless it is each frame's work; in a window, the time from one shown
// frame to the next. The report shows the median, the 99th percentile, the worst frame and the
// hitches: frames longer than the given limit, which a player sees as a stutter.
#include <array>
#include <cstdint>

#include <nlohmann/json.hpp>

class FrameTimes {
  public:
    static constexpr double kBinMs = 0.01;
    // A frame's work beyond one 60 Hz refresh; a shown frame that missed a refresh.
    static constexpr double kWorkHitchMs = 1000.0 / 60.0;
    static constexpr double kShownHitchMs = 1.5 * 1000.0 / 60.0;

    explicit FrameTimes(double hitchMs) : hitchMs_(hitchMs) {}

    void Add(double ms);
    std::uint64_t count() const { return count_; }
    // The smallest time that at least that share of the frames stayed within (bin precision).
    double Percentile(double share) const;
    double max() const { return max_; }
    std::uint64_t hitches() const { return hitches_; }
    // {"median", "p99", "max", "hitches"}; empty when no frame was measured.
    nlohmann::ordered_json ToJson() const;

  private:
    static constexpr std::size_t kBins = 10000;  // 0 .. 100 ms; longer frames go in the last
    double hitchMs_;
    std::array<std::uint32_t, kBins> bins_{};
    std::uint64_t count_ = 0;
    std::uint64_t hitches_ = 0;
    double max_ = 0;
};
