#pragma once
// The bits of a float, to compare floats exactly (signed zeros and all). std::bit_cast is not in
// every standard library the game builds with.
#include <cstdint>
#include <cstring>

namespace dr {

inline std::uint32_t FloatBits(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}  // namespace dr
