#pragma once
// 32-bit counters without undefined behaviour: wrapping for ids and tallies, saturating for coins.
#include <cstdint>

inline int WrapAdd(int a, int b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// Coins the player earns stop at the largest 32-bit amount instead of wrapping to a debt.
inline int SaturatingAdd(int a, int b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > INT32_MAX) return INT32_MAX;
    if (sum < INT32_MIN) return INT32_MIN;
    return static_cast<int>(sum);
}
