#pragma once
// Number and time texts for the screens: coins, amounts, hit points and scores.
#include <cstdint>
#include <string>
#include <string_view>

class UtilString {
  public:
    // Digits grouped by three with "," (1234567 -> "1,234,567"); a leading "-" when negative.
    static std::string GetComma(std::int32_t number);
    static std::string GetComma(std::int64_t number);

    // The inverse of GetComma: every "," removed, then read as an integer; 0 when the rest is
    // not a number (or does not fit in 64 bits).
    static std::int64_t GetNum(std::string_view commaNum);

    // "hh:mm:ss" with at least two digits each; hours are not wrapped at 24 (3725 -> "01:02:05").
    static std::string GetFormatTime(std::int64_t second);
};
