/*
 * Counts frame times in fixed-width bins and finds percentiles by adding up bins from the
 * shortest.
 */
#include "app/FrameTimes.hpp"

#include <algorithm>
#include <cmath>

void FrameTimes::Add(double ms) {
    // The negated test also turns NaN into 0, which the cast to an index could not handle.
    if (!(ms >= 0)) ms = 0;
    const auto bin = std::min(static_cast<std::size_t>(ms / kBinMs), kBins - 1);
    ++bins_[bin];
    ++count_;
    if (ms > hitchMs_) ++hitches_;
    max_ = std::max(max_, ms);
}

double FrameTimes::Percentile(double share) const {
    if (count_ == 0) return 0;
    // Rounded up to whole frames: 0.99 of 150 frames is 148.5, so 149 must fit.
    const auto wanted = static_cast<std::uint64_t>(std::ceil(std::clamp(share, 0.0, 1.0) * count_));
    std::uint64_t seen = 0;
    for (std::size_t i = 0; i < kBins; ++i) {
        seen += bins_[i];
        // At least one frame is required, or a share of 0 would stop at an empty first bin.
        if (seen < std::max<std::uint64_t>(wanted, 1)) continue;
        // The last bin holds everything longer; the worst frame is its only known value.
        return i + 1 == kBins ? max_ : std::min(static_cast<double>(i + 1) * kBinMs, max_);
    }
    return max_;
}

nlohmann::ordered_json FrameTimes::ToJson() const {
    if (count_ == 0) return nlohmann::ordered_json::object();
    auto round = [](double v) { return std::round(v * 100.0) / 100.0; };
    return {{"median", round(Percentile(0.5))},
            {"p99", round(Percentile(0.99))},
            {"max", round(max_)},
            {"hitches", hitches_}};
}
