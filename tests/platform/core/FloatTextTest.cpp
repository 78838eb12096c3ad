/*
 * Checks reading a float from text and writing one back. Reading must use up the whole view it is
 * given or fail without touching the output. Writing is tested through reading: the text has to
 * parse to the same float, with digits that match the standard library's shortest form.
 */
#include "platform/core/FloatText.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

struct ReadCase {
    const char* text;
    bool ok;
    float value;
};

TEST(FloatText, ReadsWholeDecimalTextsAndRefusesEverythingElse) {
    // 1e60 is well formed but beyond the float range, and it is refused rather than read as
    // infinity.
    const ReadCase cases[] = {
        {"1.5", true, 1.5f},  {"-2e3", true, -2000.f}, {"0.1", true, 0.1f},   {"120", true, 120.f},
        {"-0", true, -0.f},   {"", false, 0.f},        {" 1", false, 0.f},    {"1 ", false, 0.f},
        {"+1", false, 0.f},   {"0x10", false, 0.f},    {"1.5px", false, 0.f}, {"abc", false, 0.f},
        {"1e60", false, 0.f}, {"-", false, 0.f},
    };
    for (const auto& c : cases) {
        float value = 42.f;
        EXPECT_EQ(dr::ParseFloat(c.text, value), c.ok) << '"' << c.text << '"';
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
            // -0 and 0 compare equal, so only the sign bit shows that "-0" kept its sign.
            EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << c.text;
        } else {
            EXPECT_EQ(value, 42.f) << "left alone on failure: " << c.text;
        }
    }
}

TEST(FloatText, ReadsOnlyTheGivenPartOfALongerText) {
    const std::string text = "2.25;9";
    float value = 0.f;
    // The view "2.25" is followed in memory by ";9", so reading must stop at the view's length.
    EXPECT_TRUE(dr::ParseFloat(std::string_view(text).substr(0, 4), value));
    EXPECT_EQ(value, 2.25f);
}

TEST(FloatText, WritesTheShortestTextThatReadsBackAsTheSameFloat) {
    const float values[] = {0.1f,   120.5f,  1.f / 3.f, 16777216.f, 1e-7f,
                            -3.75f, 3.4e38f, 0.f,       2.f / 3.f,  1.17549435e-38f};
    for (const float v : values) {
        char buffer[32];
        const std::string_view text = dr::ShortestFloat(v, buffer);
        float back = 0.f;
        ASSERT_TRUE(dr::ParseFloat(text, back)) << text;
        EXPECT_EQ(back, v) << text;
        // As many digits as the standard library's shortest form, where it has one.
        char reference[32];
        const auto r =
            std::to_chars(reference, reference + sizeof reference, v, std::chars_format::general);
        const std::string digits(text), expected(reference, r.ptr);
        // Compared as doubles, so notation may differ but an extra or missing digit still shows.
        EXPECT_EQ(std::strtod(digits.c_str(), nullptr), std::strtod(expected.c_str(), nullptr))
            << digits << " vs " << expected;
    }
}

}  // namespace
