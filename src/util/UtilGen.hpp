#pragma once
// Numeric names that are unlikely to repeat: two random numbers and the clock, summed.
#include <string>

class UtilGen {
  public:
    // Decimal text of the 32-bit (wrapping) sum of a random number below 1000000, the whole
    // seconds since 1970-01-01 UTC, and another random number below 1000000.
    static std::string Name();
};
