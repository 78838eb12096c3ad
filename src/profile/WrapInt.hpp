#pragma once
// 32-bit counters wrap instead of overflowing (no guard, but no undefined behaviour either).
#include <cstdint>

inline int WrapAdd(int a, int b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
