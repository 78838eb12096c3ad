/*
 * Fixes the text forms of numbers and durations: grouping by commas, reading such text back, and
 * clock-style times. Each table is run through one function, and one check feeds GetComma's output
 * to GetNum.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "util/UtilString.hpp"

TEST(UtilString, GetCommaGroupsDigitsByThree) {
    struct Case {
        std::int64_t number;
        const char* expected;
    };
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {-1000, "-1,000"},
        {-999, "-999"},
        {1234567, "1,234,567"},
        {std::numeric_limits<std::int64_t>::max(), "9,223,372,036,854,775,807"},
        {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UtilString::GetComma(c.number), c.expected);
    // Written as a subtraction because 2147483648 alone does not fit a 32-bit int.
    EXPECT_EQ(UtilString::GetComma(std::int32_t{-2147483647 - 1}), "-2,147,483,648");
}

TEST(UtilString, GetNumReadsGroupedNumbersAndGivesZeroForOtherTexts) {
    struct Case {
        const char* text;
        std::int64_t expected;
    };
    // The whole text has to be a number: "12a" gives 0, not 12. The last entry has 20 digits, more
    // than 64 bits can hold, and gives 0 too.
    const Case cases[] = {
        {"1,000,000", 1000000},
        {"-1,000", -1000},
        {"42", 42},
        {" 7 ", 7},
        {"+5", 5},
        {"abc", 0},
        {"", 0},
        {",", 0},
        {"12a", 0},
        {"1.5", 0},
        {"99,999,999,999,999,999,999", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UtilString::GetNum(c.text), c.expected) << c.text;
    // Needs more than 32 bits, so a narrower step in either direction would show.
    EXPECT_EQ(UtilString::GetNum(UtilString::GetComma(std::int64_t{-9876543210})), -9876543210);
}

TEST(UtilString, GetFormatTimeWritesHoursMinutesSecondsWithoutWrappingHours) {
    EXPECT_EQ(UtilString::GetFormatTime(59), "00:00:59");
    EXPECT_EQ(UtilString::GetFormatTime(3725), "01:02:05");
    EXPECT_EQ(UtilString::GetFormatTime(100 * 3600), "100:00:00");
    EXPECT_EQ(UtilString::GetFormatTime(0), "00:00:00");
}
