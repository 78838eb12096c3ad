/*
 * Expands composite format strings by appending to the caller's text. TryFormat copies literal
 * runs and passes each item's argument and spec to TryFormatValue, which chooses between a
 * standard letter format and a custom pattern. Apart from hexadecimal, numbers are first turned
 * into a Decimal, a digit string plus a point position, so rounding, scaling and grouping are done
 * on decimal text. Failure comes back as false with a reason through Fail, and whatever was
 * appended before it stays in the output.
 */
#include "tables/CompositeFormat.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr std::string_view kBadFormat = "Input string was not in a correct format.";
constexpr std::string_view kBadIndex =
    "Index (zero based) must be greater than or equal to zero and less than the size of the "
    "argument list.";
constexpr std::string_view kBadSpecifier = "Format specifier was invalid.";
// ReadNumber refuses values from this limit upwards, so 999999 is the largest index or width
// accepted.
constexpr int kMaxItemNumber = 1000000;  // index and alignment limit
constexpr int kMaxPrecision = 99;

// Returns false so that a caller can report and leave in one statement; a null `error` means the
// reason is not wanted.
bool Fail(std::string* error, std::string_view reason) {
    if (error) *error = reason;
    return false;
}

// A number as decimal digits: value = 0.d1d2...dn x 10^intCount. No leading or trailing zeros;
// an empty digit string is zero.
struct Decimal {
    bool negative = false;
    // 1234.5 is held as "12345" with intCount 4, and 0.00123 as "123" with intCount -2.
    std::string digits;
    int intCount = 0;

    bool IsZero() const { return digits.empty(); }

    // Restores the no-outer-zeros rule after an edit. Trailing zeros carry no value, but each
    // leading zero removed shifts the point: "0012" with intCount 3 and "12" with intCount 1 are
    // both 1.2.
    void Trim() {
        while (!digits.empty() && digits.back() == '0')
            digits.pop_back();
        std::size_t lead = 0;
        while (lead < digits.size() && digits[lead] == '0')
            ++lead;
        if (lead > 0) {
            digits.erase(0, lead);
            intCount -= static_cast<int>(lead);
        }
    }

    // Keeps `keep` leading digits, rounding half away from zero.
    void KeepDigits(int keep) {
        // A negative count means the value is below a tenth of the last kept place, so it cannot
        // round up. Zero is different and goes on: 0.5 kept to 0 digits still rounds up to 1.
        if (keep < 0) {
            digits.clear();
            return;
        }
        if (keep >= static_cast<int>(digits.size())) return;
        const bool up = digits[static_cast<std::size_t>(keep)] >= '5';
        digits.resize(static_cast<std::size_t>(keep));
        if (up) {
            int i = keep - 1;
            while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') {
                digits[static_cast<std::size_t>(i)] = '0';
                --i;
            }
            // The carry ran through every kept digit, so a new leading 1 is needed and the point
            // moves: 9.96 to one decimal turns "99" into "100" with intCount 2, which Trim
            // shortens to "1", meaning 10.
            if (i < 0) {
                digits.insert(digits.begin(), '1');
                ++intCount;
            } else {
                ++digits[static_cast<std::size_t>(i)];
            }
        }
        Trim();
    }

    // The digits up to the last wanted place number intCount + decimals. For 0.004 at two decimals
    // that is -2 + 2 = 0, and the 4 rounds away to zero.
    void RoundDecimals(int decimals) { KeepDigits(intCount + decimals); }

    // Puts back the zeros Trim removed, so "12" with intCount 4 gives "1200". Values below one
    // give an empty string, and callers decide whether a "0" is shown.
    std::string IntegerDigits() const {
        if (IsZero() || intCount <= 0) return {};
        std::string s = digits.substr(0, std::min<std::size_t>(digits.size(), intCount));
        s.append(static_cast<std::size_t>(intCount) - s.size(), '0');
        return s;
    }

    char DigitAt(int position) const {  // position 0 = first digit after the point
        // A negative index falls on the zeros between the point and the first stored digit: for
        // 0.05 (intCount -1) position 0 gives '0' and position 1 gives '5'.
        const int p = intCount + position;
        if (p < 0 || p >= static_cast<int>(digits.size())) return '0';
        return digits[static_cast<std::size_t>(p)];
    }
};

Decimal FromUnsigned(std::uint64_t magnitude, bool negative) {
    Decimal d;
    d.negative = negative && magnitude != 0;
    if (magnitude == 0) return d;
    d.digits = std::to_string(magnitude);
    d.intCount = static_cast<int>(d.digits.size());
    d.Trim();
    return d;
}

Decimal FromSigned(std::int64_t value) {
    const bool negative = value < 0;
    // Negating as unsigned also covers the smallest 64-bit integer, whose magnitude does not fit
    // in a signed one.
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    return FromUnsigned(magnitude, negative);
}

// `significant` digits of a finite double, correctly rounded.
Decimal FromDouble(double value, int significant) {
    Decimal d;
    // Negative zero compares equal to 0.0 too, so it loses its sign here.
    if (value == 0.0) return d;
    d.negative = value < 0;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", significant - 1, std::fabs(value));
    const char* p = buffer;
    // Taking only digits skips the decimal separator, whichever character the C locale makes it.
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') d.digits.push_back(*p);
    // The printed form has one digit before its point, hence the + 1: 1234.5 prints as 1.2345e+03
    // and gets intCount 4.
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    d.intCount = exponent + 1;
    d.Trim();
    return d;
}

// The fewest digits that read back as the same value (floats as floats).
Decimal Shortest(double value, bool single) {
    // Nine digits identify any float and seventeen any double, so the loop stops one short and the
    // last case needs no read-back test.
    const int most = single ? 9 : 17;
    for (int n = 1; n < most; ++n) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.*e", n - 1, value);
        // A float is compared after narrowing. Widened to double, 0.1f is not exactly 0.1, yet
        // "1e-01" reads back as the same float and one digit is enough.
        const bool same = single ? std::strtof(buffer, nullptr) == static_cast<float>(value)
                                 : std::strtod(buffer, nullptr) == value;
        if (same) return FromDouble(value, n);
    }
    return FromDouble(value, most);
}

// `floatSignificant` matters only for floating-point arguments, as integers keep all their digits.
// A text gives zero.
Decimal ToDecimal(const CompositeArg& arg, int floatSignificant) {
    switch (arg.kind()) {
        case CompositeArg::Kind::Int:
            return FromSigned(arg.AsInt());
        case CompositeArg::Kind::UInt:
            return FromUnsigned(arg.AsUInt(), false);
        case CompositeArg::Kind::Float:
            return FromDouble(arg.AsFloat(), floatSignificant);
        case CompositeArg::Kind::Text:
            break;
    }
    return {};
}

// Digits a float or double can hold reliably in decimal. Stopping there drops binary noise before
// rounding, so 0.1f becomes 0.1 and not 0.100000001.
int FloatPrecision(const CompositeArg& arg) {
    return arg.bytes() == 4 ? 7 : 15;
}

std::string Grouped(const std::string& integerDigits) {
    std::string out;
    const std::size_t n = integerDigits.size();
    for (std::size_t i = 0; i < n; ++i) {
        out.push_back(integerDigits[i]);
        // A comma follows a digit when a multiple of three digits remains: in "1234567" after the
        // 1 (six left) and after the 4 (three left).
        const std::size_t left = n - 1 - i;
        if (left > 0 && left % 3 == 0) out.push_back(',');
    }
    return out;
}

// Fixed notation with `decimals` places, optionally grouped ("N" and "F").
std::string Fixed(Decimal d, int decimals, bool group) {
    d.RoundDecimals(decimals);
    std::string integer = d.IntegerDigits();
    if (integer.empty()) integer = "0";
    // The sign is decided after rounding, so -0.001 at two decimals prints "0.00" without a minus.
    std::string out = d.negative && !d.IsZero() ? "-" : "";
    out += group ? Grouped(integer) : integer;
    if (decimals > 0) {
        out.push_back('.');
        for (int i = 0; i < decimals; ++i)
            out.push_back(d.DigitAt(i));
    }
    return out;
}

void AppendExponent(std::string& out, int exponent, int minDigits) {
    out.push_back(exponent < 0 ? '-' : '+');
    std::string e = std::to_string(exponent < 0 ? -exponent : exponent);
    if (static_cast<int>(e.size()) < minDigits) e.insert(0, minDigits - e.size(), '0');
    out += e;
}

// General notation: fixed unless the exponent reaches `threshold` or falls to -5 or below.
std::string General(const Decimal& d, int threshold, char e) {
    if (d.IsZero()) return "0";
    std::string out = d.negative ? "-" : "";
    // Power of ten of the first digit. 0.0001 has -4 and stays fixed, while 0.00001 has -5 and
    // becomes "1E-05".
    const int exponent = d.intCount - 1;
    if (exponent >= threshold || exponent < -4) {
        out.push_back(d.digits[0]);
        if (d.digits.size() > 1) {
            out.push_back('.');
            out.append(d.digits, 1);
        }
        out.push_back(e);
        AppendExponent(out, exponent, 2);
        return out;
    }
    std::string integer = d.IntegerDigits();
    out += integer.empty() ? "0" : integer;
    // With a negative intCount this also counts the zeros after the point: 0.05 gives 1 - (-1) = 2
    // places, "05". For 1200 it is 2 - 4, so no point is written.
    const int fraction = static_cast<int>(d.digits.size()) - d.intCount;
    if (fraction > 0) {
        out.push_back('.');
        for (int i = 0; i < fraction; ++i)
            out.push_back(d.DigitAt(i));
    }
    return out;
}

std::string Scientific(Decimal d, int decimals, char e) {
    d.KeepDigits(decimals + 1);
    std::string out = d.negative && !d.IsZero() ? "-" : "";
    // Read after rounding, which may have carried: 9.99 with one decimal becomes "1.0E+001".
    const int exponent = d.IsZero() ? 0 : d.intCount - 1;
    out.push_back(d.IsZero() ? '0' : d.digits[0]);
    if (decimals > 0) {
        out.push_back('.');
        for (int i = 1; i <= decimals; ++i)
            out.push_back(i < static_cast<int>(d.digits.size()) ? d.digits[i] : '0');
    }
    out.push_back(e);
    AppendExponent(out, exponent, 3);
    return out;
}

// Has to run before ToDecimal, because the printed forms of NaN and infinity contain no digits and
// would come out as zero. True means the text has been written and the caller is done.
bool NonFinite(const CompositeArg& arg, std::string& out) {
    if (arg.kind() != CompositeArg::Kind::Float) return false;
    const double v = arg.AsFloat();
    if (std::isnan(v)) {
        out += "NaN";
        return true;
    }
    if (std::isinf(v)) {
        out += v < 0 ? "-\xE2\x88\x9E" : "\xE2\x88\x9E";
        return true;
    }
    return false;
}

bool FormatStandard(const CompositeArg& arg, char letter, int precision, std::string& out,
                    std::string* error) {
    const bool isFloat = arg.kind() == CompositeArg::Kind::Float;
    const char upper = static_cast<char>(letter >= 'a' && letter <= 'z' ? letter - 32 : letter);
    // Tested ahead of NonFinite, so a NaN with "D2" is an error and does not print "NaN".
    if ((upper == 'D' || upper == 'X') && isFloat) return Fail(error, kBadSpecifier);
    if (NonFinite(arg, out)) return true;
    switch (upper) {
        case 'D': {
            Decimal d = ToDecimal(arg, 0);
            std::string digits = d.IsZero() ? "0" : d.IntegerDigits();
            // Zeros are added before the sign, so the precision counts digits only: -5 with "D3"
            // is "-005".
            if (precision > static_cast<int>(digits.size()))
                digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
            if (d.negative) out.push_back('-');
            out += digits;
            return true;
        }
        case 'X': {
            std::uint64_t bits = arg.kind() == CompositeArg::Kind::Int
                                     ? static_cast<std::uint64_t>(arg.AsInt())
                                     : arg.AsUInt();
            // AsInt is sign-extended to 64 bits, so the value is cut back to its own width: a
            // 4-byte -1 prints FFFFFFFF. Eight-byte values skip this because a shift by 64 is
            // undefined.
            if (arg.bytes() < 8) bits &= (std::uint64_t{1} << (arg.bytes() * 8)) - 1;
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, letter == 'x' ? "%llx" : "%llX",
                          static_cast<unsigned long long>(bits));
            std::string digits = buffer;
            if (precision > static_cast<int>(digits.size()))
                digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
            out += digits;
            return true;
        }
        case 'N':
        case 'F':
            out += Fixed(ToDecimal(arg, FloatPrecision(arg)), precision < 0 ? 2 : precision,
                         upper == 'N');
            return true;
        case 'P': {
            Decimal d = ToDecimal(arg, FloatPrecision(arg));
            // Multiplies by 100 by moving the point: 0.125 goes from intCount 0 to 2 and prints
            // "12.50%" at the default two places.
            if (!d.IsZero()) d.intCount += 2;
            out += Fixed(d, precision < 0 ? 2 : precision, true);
            out.push_back('%');
            return true;
        }
        case 'E':
            out +=
                Scientific(ToDecimal(arg, isFloat ? 17 : 0), precision < 0 ? 6 : precision, letter);
            return true;
        case 'G':
        case 'R': {
            const char e = letter == 'g' ? 'e' : 'E';
            if (!isFloat) {
                Decimal d = ToDecimal(arg, 0);
                // With "G3", 12345 is kept as "123", and its exponent 4 reaches the threshold 3,
                // giving "1.23E+04".
                if (upper == 'G' && precision > 0) {
                    d.KeepDigits(precision);
                    out += General(d, precision, e);
                } else {
                    // A 64-bit integer has at most 20 digits, so a threshold of 1000 is out of
                    // reach and the number stays in fixed notation.
                    out += General(d, 1000, e);
                }
                return true;
            }
            const bool single = arg.bytes() == 4;
            if (upper == 'G' && precision > 0) {
                out += General(FromDouble(arg.AsFloat(), precision), precision, e);
            } else {
                // "R" comes here even with a precision, which it ignores. The threshold depends on
                // the type: a float of 10000000 has exponent 7 and prints "1E+07".
                out += General(Shortest(arg.AsFloat(), single), single ? 7 : 15, e);
            }
            return true;
        }
        default:
            return Fail(error, kBadSpecifier);
    }
}

// Custom patterns: "0" digit or zero, "#" digit if any, "." point, "," grouping between
// integer placeholders or scaling by 1000 right before the point, "%" per cent, quotes and "\".
struct CustomSection {
    std::string_view text;
    int integerPlaceholders = 0;
    // Counted from the first '0' up to the point, with any '#' in between: "#,##0" needs 1 digit
    // and "0##" needs 3.
    int minIntegerDigits = 0;
    int decimalPlaceholders = 0;
    // Position of the last '0' after the point; zeros beyond it are dropped from the result, so
    // "0.0#" keeps at least one decimal.
    int minDecimals = 0;
    bool grouping = false;
    int scale = 0;  // powers of ten to apply: +2 per '%', -3 per scaling comma
};

// Splits at ';' except inside quotes or after a backslash. There is at least one section, even for
// an empty spec, so FormatCustom can take the first without a check.
std::vector<std::string_view> SplitSections(std::string_view spec) {
    std::vector<std::string_view> sections;
    std::size_t start = 0;
    char quote = 0;
    for (std::size_t i = 0; i < spec.size(); ++i) {
        const char c = spec[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '\\') {
            ++i;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ';') {
            sections.push_back(spec.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(spec.substr(start));
    return sections;
}

CustomSection AnalyseSection(std::string_view text) {
    CustomSection s;
    s.text = text;
    bool point = false;
    int firstZero = -1;
    int pendingCommas = 0;
    char quote = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            if (c == quote) quote = 0;
            continue;
        }
        switch (c) {
            case '\\':
                ++i;
                break;
            case '\'':
            case '"':
                quote = c;
                break;
            case '0':
            case '#':
                if (point) {
                    ++s.decimalPlaceholders;
                    if (c == '0') s.minDecimals = s.decimalPlaceholders;
                } else {
                    // Commas wait in pendingCommas until it is known what follows. A digit
                    // placeholder on both sides makes them grouping; those still waiting at the
                    // point become scaling.
                    if (pendingCommas > 0 && s.integerPlaceholders > 0) s.grouping = true;
                    pendingCommas = 0;
                    if (c == '0' && firstZero < 0) firstZero = s.integerPlaceholders;
                    ++s.integerPlaceholders;
                }
                break;
            case '.':
                if (!point) {
                    point = true;
                    s.scale -= 3 * pendingCommas;
                    pendingCommas = 0;
                }
                break;
            case ',':
                if (!point) ++pendingCommas;
                break;
            case '%':
                s.scale += 2;
                break;
            default:
                break;
        }
    }
    // Without a point the end of the section takes its place: "0,," has scale -6 and shows 5000000
    // as "5".
    if (!point) s.scale -= 3 * pendingCommas;
    s.minIntegerDigits = firstZero < 0 ? 0 : s.integerPlaceholders - firstZero;
    return s;
}

// Works out the final digits first, then walks the pattern again to place them between the
// literals. `d` is a private copy, so scaling and rounding it does not affect the caller.
void RenderCustom(const CustomSection& s, Decimal d, bool sign, std::string& out) {
    if (!d.IsZero()) d.intCount += s.scale;
    d.RoundDecimals(s.decimalPlaceholders);
    std::string integer = d.IntegerDigits();
    if (static_cast<int>(integer.size()) < s.minIntegerDigits)
        integer.insert(0, static_cast<std::size_t>(s.minIntegerDigits) - integer.size(), '0');
    std::string fraction;
    for (int i = 0; i < s.decimalPlaceholders; ++i)
        fraction.push_back(d.DigitAt(i));
    while (static_cast<int>(fraction.size()) > s.minDecimals && fraction.back() == '0')
        fraction.pop_back();

    // The minus goes before all of the pattern, literals included: -5 with "(0)" gives "-(5)".
    if (sign && d.negative && !d.IsZero()) out.push_back('-');
    const int total = static_cast<int>(integer.size());
    int placeholder = 0;  // integer placeholders seen so far
    int decimalIndex = 0;
    int emitted = 0;  // integer digits written so far
    bool point = false;
    auto emitDigit = [&](int index) {
        out.push_back(integer[static_cast<std::size_t>(index)]);
        // Commas depend on the digits left in the whole padded number, not on where the pattern
        // has them.
        const int left = total - 1 - index;
        if (s.grouping && left > 0 && left % 3 == 0) out.push_back(',');
        ++emitted;
    };
    const std::string_view t = s.text;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if (c == '\\') {
            if (i + 1 < t.size()) out.push_back(t[++i]);
            continue;
        }
        if (c == '\'' || c == '"') {
            // A quote left open runs to the end of the section.
            const std::size_t end = t.find(c, i + 1);
            const std::size_t stop = end == std::string_view::npos ? t.size() : end;
            out.append(t.substr(i + 1, stop - i - 1));
            i = stop;
            continue;
        }
        if ((c == '0' || c == '#') && !point) {
            // The first placeholder also takes every digit beyond the pattern's width.
            const int remaining = s.integerPlaceholders - placeholder;
            while (total - emitted >= remaining && emitted < total)
                emitDigit(emitted);
            ++placeholder;
            continue;
        }
        if ((c == '0' || c == '#') && point) {
            if (decimalIndex < static_cast<int>(fraction.size()))
                out.push_back(fraction[static_cast<std::size_t>(decimalIndex)]);
            ++decimalIndex;
            continue;
        }
        if (c == '.' && !point) {
            point = true;
            // Writes integer digits that had no placeholder, so 12.5 with ".00" still gives
            // "12.50".
            while (emitted < total)
                emitDigit(emitted);
            // No decimals left means no point: 3 with "0.##" is "3".
            if (!fraction.empty()) out.push_back('.');
            continue;
        }
        if (c == ',') continue;
        // '%' is also written here as a plain character; its scaling is already in the digits.
        out.push_back(c);
    }
    while (emitted < total)
        emitDigit(emitted);
}

bool FormatCustom(const CompositeArg& arg, std::string_view spec, std::string& out) {
    if (NonFinite(arg, out)) return true;
    const auto sections = SplitSections(spec);
    Decimal value = ToDecimal(arg, FloatPrecision(arg));
    CustomSection section = AnalyseSection(sections[0]);
    bool sign = true;
    // The second section brings its own mark for negatives, so the minus is turned off: -5 with
    // "0;(0)" gives "(5)".
    if (sections.size() >= 2 && value.negative) {
        section = AnalyseSection(sections[1]);
        sign = false;
    }
    if (sections.size() >= 3) {
        // The zero section is chosen by what would be displayed, not by the raw value: 0.004 with
        // "0.00;(0.00);zero" rounds to nothing and prints "zero".
        Decimal rounded = value;
        if (!rounded.IsZero()) rounded.intCount += section.scale;
        rounded.RoundDecimals(section.decimalPlaceholders);
        if (rounded.IsZero()) {
            section = AnalyseSection(sections[2]);
            sign = false;
        }
    }
    RenderCustom(section, value, sign, out);
    return true;
}

// Accepts one letter followed only by digits; other specs are custom patterns. The length limit
// leaves at most nine digits, so the precision fits an int. An unknown letter passes here and is
// refused by FormatStandard.
bool IsStandard(std::string_view spec, char& letter, int& precision) {
    if (spec.empty() || spec.size() > 10) return false;
    const char c = spec[0];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    // -1 stands for no precision given, which must stay distinct from an explicit 0 as in "N0".
    precision = -1;
    if (spec.size() > 1) {
        precision = 0;
        for (std::size_t i = 1; i < spec.size(); ++i) {
            if (spec[i] < '0' || spec[i] > '9') return false;
            precision = precision * 10 + (spec[i] - '0');
        }
    }
    letter = c;
    return true;
}

// Counts characters by skipping UTF-8 continuation bytes, so a three-byte Korean syllable takes
// one place in an aligned column.
std::size_t CodePoints(std::string_view text, std::size_t from) {
    std::size_t n = 0;
    for (std::size_t i = from; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++n;
    return n;
}

// Needs at least one digit and leaves `i` on the first character after the number.
bool ReadNumber(std::string_view f, std::size_t& i, int& value) {
    if (i >= f.size() || f[i] < '0' || f[i] > '9') return false;
    value = 0;
    while (i < f.size() && f[i] >= '0' && f[i] <= '9') {
        value = value * 10 + (f[i] - '0');
        // Checked after each digit, so the next multiplication by ten cannot overflow.
        if (value >= kMaxItemNumber) return false;
        ++i;
    }
    return true;
}

void SkipSpaces(std::string_view f, std::size_t& i) {
    while (i < f.size() && f[i] == ' ')
        ++i;
}

}  // namespace

bool CompositeFormat::TryFormatValue(const CompositeArg& arg, std::string_view spec,
                                     std::string& out, std::string* error) {
    // A text ignores its format, even one that would be invalid for a number.
    if (arg.kind() == CompositeArg::Kind::Text) {
        out += arg.AsText();
        return true;
    }
    if (spec.empty()) return FormatStandard(arg, 'G', -1, out, error);
    char letter = 0;
    int precision = -1;
    if (IsStandard(spec, letter, precision)) {
        // A broken table must not be able to ask for a gigabyte of zeros.
        if (precision > kMaxPrecision) return Fail(error, kBadSpecifier);
        return FormatStandard(arg, letter, precision, out, error);
    }
    return FormatCustom(arg, spec, out);
}

bool CompositeFormat::TryFormat(std::string_view f, std::span<const CompositeArg> args,
                                std::string& out, std::string* error) {
    std::size_t i = 0;
    while (i < f.size()) {
        const char c = f[i];
        if (c == '}') {
            if (i + 1 < f.size() && f[i + 1] == '}') {
                out.push_back('}');
                i += 2;
                continue;
            }
            return Fail(error, kBadFormat);
        }
        if (c != '{') {
            // Copies everything up to the next brace of either kind in one piece.
            const std::size_t next = f.find_first_of("{}", i);
            const std::size_t stop = next == std::string_view::npos ? f.size() : next;
            out.append(f.substr(i, stop - i));
            i = stop;
            continue;
        }
        if (i + 1 < f.size() && f[i + 1] == '{') {
            out.push_back('{');
            i += 2;
            continue;
        }
        ++i;
        int index = 0;
        if (!ReadNumber(f, i, index)) return Fail(error, kBadFormat);
        SkipSpaces(f, i);
        int width = 0;
        bool left = false;
        if (i < f.size() && f[i] == ',') {
            ++i;
            SkipSpaces(f, i);
            if (i < f.size() && f[i] == '-') {
                left = true;
                ++i;
            }
            if (!ReadNumber(f, i, width)) return Fail(error, kBadFormat);
            SkipSpaces(f, i);
        }
        std::string_view spec;
        if (i < f.size() && f[i] == ':') {
            const std::size_t start = ++i;
            while (i < f.size() && f[i] != '}') {
                // The format ends at the first '}', and a '{' is refused even inside quotes, so a
                // pattern cannot contain braces.
                if (f[i] == '{') return Fail(error, kBadFormat);
                ++i;
            }
            spec = f.substr(start, i - start);
        }
        if (i >= f.size() || f[i] != '}') return Fail(error, kBadFormat);
        ++i;
        // Checked once the item has been parsed, so a malformed item reports the format error
        // first.
        if (index >= static_cast<int>(args.size())) return Fail(error, kBadIndex);
        // The value is appended straight to `out`; this marks where it begins, for measuring and
        // for padding on the left.
        const std::size_t start = out.size();
        if (!TryFormatValue(args[static_cast<std::size_t>(index)], spec, out, error)) return false;
        const std::size_t length = CodePoints(out, start);
        // The width is a minimum and does not cut longer text: 7 with "{0,4}" gets three spaces
        // before it, with "{0,-4}" three after.
        if (static_cast<std::size_t>(width) > length) {
            const std::size_t pad = static_cast<std::size_t>(width) - length;
            if (left)
                out.append(pad, ' ');
            else
                out.insert(start, pad, ' ');
        }
    }
    return true;
}
