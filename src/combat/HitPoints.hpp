#pragma once
// Hit points lose damage without wrapping: the shield hits with the largest integer, which
// would overflow a health that is already below zero.
#include <cstdint>
#include <limits>

inline int LoseHitPoints(int health, int damage) {
    const std::int64_t left = static_cast<std::int64_t>(health) - damage;
    constexpr std::int64_t lo = std::numeric_limits<int>::min();
    constexpr std::int64_t hi = std::numeric_limits<int>::max();
    return static_cast<int>(left < lo ? lo : (left > hi ? hi : left));
}
