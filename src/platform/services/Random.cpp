/*
 * One static xoshiro state feeds every draw, and the ranges, floats and points are all built on
 * NextU64. Results therefore depend on the seed and on the order and number of draws: one extra
 * call shifts everything after it. A draw before any Seed call seeds with 0.
 */
#include "platform/services/Random.hpp"

namespace dr {
namespace {

// xoshiro256** seeded through splitmix64: fast, well distributed, tiny state.
struct Xoshiro {
    std::uint64_t s[4];
    std::uint64_t seed = 0;
};

Xoshiro& Gen() {
    static Xoshiro gen = [] {
        Xoshiro g{};
        return g;
    }();
    return gen;
}

// Advances x through the reference, so the four calls in Seed give different words. Even seed 0
// avoids an all-zero state, which xoshiro could never leave.
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

bool& Seeded() {
    static bool seeded = false;
    return seeded;
}

}  // namespace

void Random::Seed(std::uint64_t seed) {
    auto& g = Gen();
    g.seed = seed;
    std::uint64_t x = seed;
    for (auto& word : g.s)
        word = SplitMix(x);
    Seeded() = true;
}

std::uint64_t Random::NextU64() {
    if (!Seeded()) Seed(0);
    auto& s = Gen().s;
    const std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened before subtracting, since the distance between two ints can overflow an int.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection sampling keeps the draw unbiased.
    const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    // For span 10, UINT64_MAX % 10 is 5, so the top six values are redrawn and each remainder
    // stays equally likely.
    std::uint64_t r;
    do {
        r = NextU64();
    } while (r >= limit);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(r % span));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 steps: both 0 and 1 can come out.
    const auto bits = static_cast<std::uint32_t>(NextU64() >> 40);
    return static_cast<float>(bits) / 16777215.0f;
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

glm::vec3 Random::InsideUnitSphere() {
    // Redraws points from the cube until one lands inside, about half the tries, so the number of
    // draws varies.
    for (;;) {
        glm::vec3 p(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.f) return p;
    }
}

glm::vec3 Random::InsideUnitCircle() {
    for (;;) {
        glm::vec3 p(Range(-1.f, 1.f), Range(-1.f, 1.f), 0.f);
        if (p.x * p.x + p.y * p.y <= 1.f) return p;
    }
}

}  // namespace dr
