#pragma once
// The one seeded generator of the game. Every random draw goes through it so that headless runs
// with the same seed and input give the same result on every platform (no std distributions,
// whose output differs between standard libraries).
#include <cstdint>

#include <glm/vec3.hpp>

namespace dr {

class Random {
  public:
    static void Seed(std::uint64_t seed);

    // Integer in [min, max); returns min when max <= min.
    static int Range(int min, int max);
    // Float in [min, max], both ends included.
    static float Range(float min, float max);
    // Float in [0, 1].
    static float Value();
    // A point inside the sphere of radius 1.
    static glm::vec3 InsideUnitSphere();
    // A point inside the circle of radius 1 (z = 0).
    static glm::vec3 InsideUnitCircle();

    static std::uint64_t NextU64();
};

}  // namespace dr
