/*
 * Checks how numbers, booleans and texts are written into placeholders, and which formats are
 * refused. The first test runs a table of formats through One, which passes a single argument to
 * TryFormat and reports its error text; the others call Format with several arguments or feed
 * TryFormat texts it must reject. A refused format shows up as false plus an error from TryFormat,
 * and as an empty string from Format.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "tables/CompositeFormat.hpp"

namespace {

struct Case {
    const char* format;
    CompositeArg arg;
    const char* expected;
};

// A refused format is recorded as a failure here but does not stop the test, so the remaining rows
// of the table still run.
std::string One(const char* format, const CompositeArg& arg) {
    std::string out;
    std::string error;
    const CompositeArg args[] = {arg};
    EXPECT_TRUE(CompositeFormat::TryFormat(format, args, out, &error)) << format << ": " << error;
    return out;
}

}  // namespace

TEST(CompositeFormat, FormatsNumbersTheWayTheStringTableWritesThem) {
    // Halves round away from zero on the decimal digits: 2.5 gives 3, and 1.005 gives 1.01
    // although the stored double is slightly below 1.005. The smallest 64-bit integer has no
    // positive counterpart, so it cannot simply be negated before printing. A trailing comma
    // divides by a thousand (12345 to 12), and the second of three sections prints a negative
    // number without its sign. Width counts characters, not bytes: two Korean letters in width 4
    // get two spaces.
    const Case cases[] = {
        {"{0}", 5, "5"},
        {"{0}", -12, "-12"},
        {"{0}", std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
        {"{0:d2}", 5, "05"},
        {"{0:D3}", -7, "-007"},
        {"{0:d2}", 123, "123"},
        {"{0:00}", 7, "07"},
        {"{0:00}", 123, "123"},
        {"{0:000}", -5, "-005"},
        {"{0:N0}", 1234567, "1,234,567"},
        {"{0:N0}", -1000, "-1,000"},
        {"{0:N2}", 1234.5, "1,234.50"},
        {"{0:N}", 2, "2.00"},
        {"{0:N0}", std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
        {"{0:#,0}", 1234567, "1,234,567"},
        {"{0:#,0}", 0, "0"},
        {"{0:#,##0}", -1000, "-1,000"},
        {"{0:00.00}", 15.5f, "15.50"},
        {"{0:00.00}", 5.999, "06.00"},
        {"{0:0.##}", 1.5, "1.5"},
        {"{0:0.##}", 2.0, "2"},
        {"{0:#.##}", 0.5, ".5"},
        {"{0:F1}", 3.14159, "3.1"},
        {"{0:F0}", 2.5, "3"},
        {"{0:F2}", 1.005, "1.01"},
        {"{0:X}", 255, "FF"},
        {"{0:x4}", 255, "00ff"},
        {"{0:X}", -1, "FFFFFFFF"},
        {"{0:P0}", 0.25, "25%"},
        {"{0:P1}", 0.125, "12.5%"},
        {"{0:E2}", 12345.0, "1.23E+004"},
        {"{0}", 0.1f, "0.1"},
        {"{0}", 1.5, "1.5"},
        {"{0}", 1e20, "1E+20"},
        {"{0}", 0.00001, "1E-05"},
        {"{0}", 123456.0, "123456"},
        {"{0:G3}", 12345, "1.23E+04"},
        {"{0}", std::nan(""), "NaN"},
        {"{0:#,0;(#,0);zero}", -1234, "(1,234)"},
        {"{0:#,0;(#,0);zero}", 0, "zero"},
        {"{0:0,}", 12345, "12"},
        {"{0:0%}", 0.5, "50%"},
        {"{0:'#'0}", 5, "#5"},
        {"{0:\\#0}", 5, "#5"},
        {"{0}", true, "True"},
        {"{0:N0}", "text", "text"},
        {"{0}마리", 3, "3마리"},
        {"{0,5}", 42, "   42"},
        {"{0,-5}|", 42, "42   |"},
        {"{0,4}", "상어", "  상어"},
        {"{{{0}}}", 1, "{1}"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(One(c.format, c.arg), c.expected) << c.format;
}

TEST(CompositeFormat, FillsSeveralArgumentsInAnyOrder) {
    EXPECT_EQ(CompositeFormat::Format("{1}{0}", 1, 2), "21");
    EXPECT_EQ(CompositeFormat::Format("{0} and {1}", "a", 2), "a and 2");
    EXPECT_EQ(CompositeFormat::Format("{0:d2}:{1:d2}:{2:d2}", 1, 2, 5), "01:02:05");
    EXPECT_EQ(CompositeFormat::Format("no items"), "no items");
}

TEST(CompositeFormat, RejectsTextsThatDoNotFitTheirArguments) {
    struct Bad {
        const char* format;
        const char* reasonFragment;
    };
    // Each row is tried with the one argument 1.5. That is why {1} is out of range, and why D2,
    // accepted for integers above, is refused here.
    const Bad cases[] = {
        {"{1}", "Index"},
        {"{0", "correct format"},
        {"}", "correct format"},
        {"{a}", "correct format"},
        {"{-1}", "correct format"},
        {"{0:D2}", "specifier"},
        {"{0:Q}", "specifier"},
        {"{0,}", "correct format"},
        {"{0:{}}", "correct format"},
        {"{9999999}", "correct format"},
        {"{0:N100}", "specifier"},
    };
    for (const Bad& c : cases) {
        std::string out;
        std::string error;
        const CompositeArg args[] = {CompositeArg(1.5)};
        EXPECT_FALSE(CompositeFormat::TryFormat(c.format, args, out, &error)) << c.format;
        EXPECT_NE(error.find(c.reasonFragment), std::string::npos) << c.format << ": " << error;
    }
    // One missing argument empties the whole result; the part already filled in is not returned.
    EXPECT_EQ(CompositeFormat::Format("{0} {1}", 1), "");
}
