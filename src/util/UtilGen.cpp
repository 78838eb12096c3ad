/*
 * Mixes the wall clock with two draws from the shared random generator, so seeding that generator
 * does not by itself make a name repeatable.
 */
#include "util/UtilGen.hpp"

#include <chrono>
#include <cstdint>

#include "platform/services/Random.hpp"

std::string UtilGen::Name() {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
    // Kept unsigned so that passing the 32-bit limit wraps instead of being undefined; after the
    // cast back below, the text can start with a minus.
    std::uint32_t sum = static_cast<std::uint32_t>(dr::Random::Range(0, 1000000));
    sum += static_cast<std::uint32_t>(seconds);
    sum += static_cast<std::uint32_t>(dr::Random::Range(0, 1000000));
    return std::to_string(static_cast<std::int32_t>(sum));
}
