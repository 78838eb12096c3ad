/*
 * Converts between calendar fields, text and a single signed count of microseconds since
 * 1970-01-01, held in micros_. FromParts checks the fields and builds the count, and the getters
 * split it again with floored division, so moments before 1970 work too. Local time is the same
 * count shifted by the zone offset, after which the getters read local clock values. Parse reads
 * text into fields and shifts to local time only if the text names a zone; ToString expands a
 * preset or custom pattern with the names of the chosen language.
 */
#include "util/DateTime.hpp"

#include <array>
#include <cctype>
#include <chrono>
#include <cmath>
#include <ctime>

namespace {

// Both are 64-bit, which also lifts the products they take part in to 64 bits; a single day in
// microseconds already overflows 32.
constexpr std::int64_t kMicrosPerSecond = 1000000;
constexpr std::int64_t kMicrosPerDay = 86400 * kMicrosPerSecond;

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March here, so January and February belong to the year before and a
    // leap day falls at the very end, where it shifts no other month.
    y -= m <= 2;
    // The calendar repeats every 400 years, or 146097 days. Subtracting 399 first makes the
    // division round down for negative years, which keeps yoe within 0 to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year. The 153 / 5 term adds up the month lengths: 1 March gives 0, 1
    // April gives 31 and 29 February gives 365.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the number of days from 1 March of year 0 to 1970-01-01. For that date era is 4
    // and doe is 135080, so 584388 + 135080 - 719468 gives 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
    int year;
    int month;
    int day;
};

// The exact inverse of DaysFromCivil, undoing its steps in reverse order: cycle, year within the
// cycle, day of the year, month and day.
Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365. Without this the last day of a four-year
    // group, doe 1460, would land in year 4 instead of year 3.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    // mp counts months from March as 0, so 0 to 9 become March to December, and 10 and 11 become
    // January and February.
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // January and February go back to the calendar year they were taken from in the March-based
    // count. Day 0 arrives here with y 1969 and month 1 and leaves as 1970.
    return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

// The month must be 1 to 12, since it indexes the table unchecked; FromParts tests the month
// before it calls this.
int DaysInMonth(int year, int month) {
    static constexpr std::array<int, 12> days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[static_cast<std::size_t>(month - 1)];
}

// Rounds towards minus infinity where plain division rounds towards zero. One microsecond before
// 1970 is thus in day -1, not day 0, and what remains after removing the whole days is never
// negative.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// Seconds to add to UTC to get local time at that very moment, so daylight saving is taken as it
// stands on that date rather than today.
std::int64_t OffsetAt(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    return local.tm_gmtoff;
}

// Names and patterns of one language. Both tables below fill it by position, so the order of the
// members matters; months start at January and days at Sunday, matching month - 1 and DayOfWeek().
struct Culture {
    std::array<const char*, 12> months;
    std::array<const char*, 12> monthsShort;
    std::array<const char*, 7> days;
    std::array<const char*, 7> daysShort;
    const char* am;
    const char* pm;
    const char* dateSeparator;
    const char* shortDate;
    const char* longDate;
    const char* shortTime;
    const char* longTime;
    const char* monthDay;
    const char* yearMonth;
};

const Culture kEnglish = {
    {"January", "February", "March", "April", "May", "June", "July", "August", "September",
     "October", "November", "December"},
    {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
    {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
    {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"},
    "AM",
    "PM",
    "/",
    "M/d/yyyy",
    "dddd, MMMM d, yyyy",
    "h:mm tt",
    "h:mm:ss tt",
    "MMMM d",
    "MMMM yyyy",
};

// The Korean characters inside the patterns pass through ToString byte by byte as plain text,
// since no byte of a multi-byte UTF-8 character equals an ASCII pattern letter.
const Culture kKorean = {
    {"1월", "2월", "3월", "4월", "5월", "6월", "7월", "8월", "9월", "10월", "11월", "12월"},
    {"1월", "2월", "3월", "4월", "5월", "6월", "7월", "8월", "9월", "10월", "11월", "12월"},
    {"일요일", "월요일", "화요일", "수요일", "목요일", "금요일", "토요일"},
    {"일", "월", "화", "수", "목", "금", "토"},
    "오전",
    "오후",
    "-",
    "yyyy-MM-dd",
    "yyyy년 M월 d일 dddd",
    "tt h:mm",
    "tt h:mm:ss",
    "M월 d일",
    "yyyy년 M월",
};

// Every language other than Korean gets the English names and patterns.
const Culture& CultureOf(LocalManager::Language language) {
    return language == LocalManager::Language::Kr ? kKorean : kEnglish;
}

// --- parsing ---

struct Cursor {
    std::string_view s;
    std::size_t i = 0;

    bool End() const { return i >= s.size(); }
    // Gives a zero character at the end of the text, so callers can test the next character
    // without checking for the end first.
    char Peek() const { return End() ? '\0' : s[i]; }
    void SkipSpaces() {
        while (!End() && (s[i] == ' ' || s[i] == '\t'))
            ++i;
    }
    bool Eat(char c) {
        if (Peek() != c) return false;
        ++i;
        return true;
    }
    // Reads up to `most` digits; the number of digits read (0 when none).
    int Number(int most, int& value) {
        int n = 0;
        value = 0;
        while (!End() && n < most && std::isdigit(static_cast<unsigned char>(s[i]))) {
            value = value * 10 + (s[i] - '0');
            ++i;
            ++n;
        }
        return n;
    }
    // Compares without regard to ASCII case and moves on only when the whole word matches, so a
    // failed try leaves the position free for the next spelling.
    bool EatWord(std::string_view word) {
        if (s.size() - i < word.size()) return false;
        for (std::size_t k = 0; k < word.size(); ++k) {
            if (std::tolower(static_cast<unsigned char>(s[i + k])) !=
                std::tolower(static_cast<unsigned char>(word[k])))
                return false;
        }
        i += word.size();
        return true;
    }
};

// 0 none, 1 morning, 2 afternoon.
int ReadMeridiem(Cursor& c) {
    if (c.EatWord("오전") || c.EatWord("AM") || c.EatWord("A.M.")) return 1;
    if (c.EatWord("오후") || c.EatWord("PM") || c.EatWord("P.M.")) return 2;
    return 0;
}

}  // namespace

// Refuses fields outside their ranges instead of carrying them over: 30 February or second 60
// gives no value. The order of the tests matters, because the day's limit is looked up only once
// the month is known to be valid.
std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute,
                                            int second, int micro) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59 || micro < 0 || micro >= kMicrosPerSecond)
        return std::nullopt;
    const std::int64_t days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    return FromMicros(days * kMicrosPerDay +
                      ((hour * 60 + minute) * 60 + second) * kMicrosPerSecond + micro);
}

DateTime DateTime::UtcNow() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return FromMicros(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}

DateTime DateTime::Now() {
    return UtcToLocal(UtcNow());
}

DateTime DateTime::Today() {
    return Now().Date();
}

std::int64_t DateTime::LocalOffsetSeconds() {
    return OffsetAt(std::time(nullptr));
}

// The seconds are floored to find the offset, while the shift is added to the full count, so the
// fraction of a second survives.
DateTime DateTime::UtcToLocal(DateTime utc) {
    const std::time_t t = static_cast<std::time_t>(FloorDiv(utc.micros_, kMicrosPerSecond));
    return FromMicros(utc.micros_ + OffsetAt(t) * kMicrosPerSecond);
}

std::optional<DateTime> DateTime::Parse(std::string_view text, Language /*culture*/) {
    // Both cultures write the year first or last unambiguously; a day-first order is never
    // used by either, so one reader serves both.
    Cursor c{text};
    c.SkipSpaces();
    int first = 0;
    // The length of the first number decides the order: four digits mean year, month, day; one or
    // two mean month, day, year; three or none are refused.
    const int firstDigits = c.Number(4, first);
    int year = 0, month = 0, day = 0;
    if (firstDigits == 4) {
        const char sep = c.Peek();
        if (sep != '-' && sep != '/' && sep != '.') return std::nullopt;
        ++c.i;
        c.SkipSpaces();
        year = first;
        // The second separator must be the same as the first, so "2024-1/5" is refused.
        if (c.Number(2, month) == 0 || !c.Eat(sep)) return std::nullopt;
        c.SkipSpaces();
        if (c.Number(2, day) == 0) return std::nullopt;
        // Dotted dates may end in a dot, as in "2024. 1. 5.".
        if (sep == '.') c.Eat('.');
    } else if (firstDigits >= 1 && firstDigits <= 2) {
        const char sep = c.Peek();
        if (sep != '/' && sep != '-' && sep != '.') return std::nullopt;
        ++c.i;
        month = first;
        if (c.Number(2, day) == 0 || !c.Eat(sep)) return std::nullopt;
        if (c.Number(4, year) != 4) return std::nullopt;
    } else {
        return std::nullopt;
    }

    int hour = 0, minute = 0, second = 0, micro = 0;
    std::int64_t zoneSeconds = 0;
    bool zoned = false;
    c.SkipSpaces();
    if (c.Peek() == 'T') ++c.i;
    c.SkipSpaces();
    // A date with nothing after it keeps the zeros above and means midnight.
    if (!c.End()) {
        // The half of the day may stand before the time, as in "오후 3:05", or after it, as in "3:05
        // PM"; the second place is tried only if the first held nothing.
        int meridiem = ReadMeridiem(c);
        c.SkipSpaces();
        if (c.Number(2, hour) == 0 || !c.Eat(':') || c.Number(2, minute) != 2) return std::nullopt;
        if (c.Eat(':')) {
            if (c.Number(2, second) != 2) return std::nullopt;
            if (c.Eat('.') || c.Eat(',')) {
                int digits = 0;
                std::int64_t fraction = 0;
                while (!c.End() && std::isdigit(static_cast<unsigned char>(c.Peek()))) {
                    // Digits past the sixth are read but dropped, so longer fractions are cut off
                    // rather than refused.
                    if (digits < 6) {
                        fraction = fraction * 10 + (c.Peek() - '0');
                        ++digits;
                    }
                    ++c.i;
                }
                if (digits == 0) return std::nullopt;
                // Scales short fractions to microseconds: ".5" becomes 500000.
                while (digits < 6) {
                    fraction *= 10;
                    ++digits;
                }
                micro = static_cast<int>(fraction);
            }
        }
        c.SkipSpaces();
        if (meridiem == 0) meridiem = ReadMeridiem(c);
        if (meridiem != 0) {
            // With a half of the day given the hour must be on the 12-hour clock; 12 AM becomes 0,
            // 12 PM stays 12 and 3 PM becomes 15.
            if (hour < 1 || hour > 12) return std::nullopt;
            if (meridiem == 2 && hour < 12) hour += 12;
            if (meridiem == 1 && hour == 12) hour = 0;
        }
        c.SkipSpaces();
        if (c.Eat('Z') || c.Eat('z')) {
            zoned = true;
        } else if (c.Peek() == '+' || c.Peek() == '-') {
            const int sign = c.Peek() == '-' ? -1 : 1;
            ++c.i;
            int zh = 0, zm = 0;
            if (c.Number(2, zh) != 2) return std::nullopt;
            c.Eat(':');
            if (!c.End() && c.Number(2, zm) != 2) return std::nullopt;
            // No zone lies further than 14 hours from UTC.
            if (zh > 14 || zm > 59) return std::nullopt;
            zoned = true;
            zoneSeconds = sign * (zh * 3600 + zm * 60);
        }
    }
    c.SkipSpaces();
    // Leftover text makes the whole input invalid, so a date is never taken from just the start of
    // a longer string.
    if (!c.End()) return std::nullopt;
    auto result = FromParts(year, month, day, hour, minute, second, micro);
    // Subtracting the offset gives UTC, which is then moved to this device's zone: 12:00+09:00 is
    // 03:00 UTC. Text without a zone keeps its clock values as written.
    if (result && zoned)
        result = UtcToLocal(FromMicros(result->micros_ - zoneSeconds * kMicrosPerSecond));
    return result;
}

int DateTime::Day() const {
    return CivilFromDays(FloorDiv(micros_, kMicrosPerDay)).day;
}
// Takes the time since midnight, never negative thanks to the floored day, and cuts it into whole
// hours.
int DateTime::Hour() const {
    return static_cast<int>((micros_ - FloorDiv(micros_, kMicrosPerDay) * kMicrosPerDay) /
                            (3600 * kMicrosPerSecond));
}
// The added 60 turns a negative remainder into a clock value: a microsecond before 1970 is minute
// -1, which reads as 59.
int DateTime::Minute() const {
    return static_cast<int>(FloorDiv(micros_, 60 * kMicrosPerSecond) % 60 + 60) % 60;
}
int DateTime::Second() const {
    return static_cast<int>(FloorDiv(micros_, kMicrosPerSecond) % 60 + 60) % 60;
}
int DateTime::Microsecond() const {
    return static_cast<int>(micros_ - FloorDiv(micros_, kMicrosPerSecond) * kMicrosPerSecond);
}
// Sunday is 0. The 11 is Thursday's 4 plus a full week, which keeps the sum positive for days
// before 1970: day -1 gives 10 % 7 = 3, a Wednesday.
int DateTime::DayOfWeek() const {
    // 1970-01-01 was a Thursday.
    return static_cast<int>((FloorDiv(micros_, kMicrosPerDay) % 7 + 11) % 7);
}
DateTime DateTime::Date() const {
    return FromMicros(FloorDiv(micros_, kMicrosPerDay) * kMicrosPerDay);
}

// Rounded to the nearest microsecond, so an amount such as 0.1, which a double cannot hold
// exactly, does not lose one.
DateTime DateTime::AddSeconds(double seconds) const {
    return FromMicros(micros_ + static_cast<std::int64_t>(std::llround(seconds * 1e6)));
}

// Negative when the other moment is later. Both must be UTC or both local, or the zone offset ends
// up in the result.
double DateTime::SecondsSince(DateTime other) const {
    return static_cast<double>(micros_ - other.micros_) / 1e6;
}

std::string DateTime::ToString(std::string_view format, Language language) const {
    const Culture& culture = CultureOf(language);
    std::string pattern;
    // A single letter picks a preset, so a lone custom letter needs a percent sign before it: "d"
    // is the short date, "%d" the day of the month.
    if (format.size() == 1) {
        switch (format[0]) {
            case 'd':
                pattern = culture.shortDate;
                break;
            case 'D':
                pattern = culture.longDate;
                break;
            case 't':
                pattern = culture.shortTime;
                break;
            case 'T':
                pattern = culture.longTime;
                break;
            case 'f':
                pattern = std::string(culture.longDate) + " " + culture.shortTime;
                break;
            case 'F':
                pattern = std::string(culture.longDate) + " " + culture.longTime;
                break;
            case 'g':
                pattern = std::string(culture.shortDate) + " " + culture.shortTime;
                break;
            case 'G':
                pattern = std::string(culture.shortDate) + " " + culture.longTime;
                break;
            case 'M':
            case 'm':
                pattern = culture.monthDay;
                break;
            case 'Y':
            case 'y':
                pattern = culture.yearMonth;
                break;
            case 's':
                // The quotes make the enclosed characters literal, so the result is the same in
                // every language.
                pattern = "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
                break;
            case 'u':
                pattern = "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
                break;
            case 'o':
            case 'O':
                pattern = "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffff";
                break;
            default:
                pattern = format;
                break;
        }
    } else if (format.empty()) {
        // An empty format gives the same result as "G".
        pattern = std::string(culture.shortDate) + " " + culture.longTime;
    } else {
        pattern = format;
    }

    const Civil civil = CivilFromDays(FloorDiv(micros_, kMicrosPerDay));
    const int hour = Hour();
    // Pads with zeros up to the width but never shortens; a minus sign comes in front and is not
    // counted.
    auto padded = [](std::string& out, long long v, int width) {
        std::string digits = std::to_string(v < 0 ? -v : v);
        if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
        if (v < 0) out.push_back('-');
        out += digits;
    };
    std::string out;
    const std::string_view p = pattern;
    for (std::size_t i = 0; i < p.size();) {
        const char c = p[i];
        // The length of a run of equal letters selects the form: for 5 March, "M" gives 3, "MM"
        // 03, "MMM" the short name and longer runs the full one.
        std::size_t n = 1;
        while (i + n < p.size() && p[i + n] == c)
            ++n;
        switch (c) {
            case 'y':
                // Up to two letters show the year within its century, so 2005 gives 5 or 05;
                // longer runs show the whole year.
                if (n <= 2)
                    padded(out, civil.year % 100, static_cast<int>(n));
                else
                    padded(out, civil.year, static_cast<int>(n));
                break;
            case 'M':
                if (n <= 2)
                    padded(out, civil.month, static_cast<int>(n));
                else
                    out += (n == 3 ? culture.monthsShort : culture.months)[civil.month - 1];
                break;
            case 'd':
                if (n <= 2)
                    padded(out, civil.day, static_cast<int>(n));
                else
                    out += (n == 3 ? culture.daysShort : culture.days)[DayOfWeek()];
                break;
            case 'H':
                padded(out, hour, n >= 2 ? 2 : 1);
                break;
            case 'h':
                // Hours 0 and 12 both show as 12 on the 12-hour clock.
                padded(out, hour % 12 == 0 ? 12 : hour % 12, n >= 2 ? 2 : 1);
                break;
            case 'm':
                padded(out, Minute(), n >= 2 ? 2 : 1);
                break;
            case 's':
                padded(out, Second(), n >= 2 ? 2 : 1);
                break;
            case 'f':
            case 'F': {
                std::string digits = std::to_string(Microsecond());
                // The leading zeros give each digit its place: 1234 microseconds become "001234",
                // and "fff" then shows 001.
                digits.insert(0, 6 - digits.size(), '0');
                digits.push_back('0');  // seven digits of fraction, the last always zero
                // Cuts without rounding, and runs longer than seven letters show seven digits.
                digits.resize(std::min<std::size_t>(n, 7));
                if (c == 'F')
                    while (!digits.empty() && digits.back() == '0')
                        digits.pop_back();
                out += digits;
                break;
            }
            case 't': {
                const std::string_view designator = hour < 12 ? culture.am : culture.pm;
                if (n >= 2) {
                    out += designator;
                } else {
                    // A single "t" shows the first character, not the first byte. Bytes of the
                    // form 10xxxxxx continue a UTF-8 character, so all three bytes of "오" are
                    // kept, while "AM" gives "A".
                    std::size_t len = 1;
                    while (len < designator.size() &&
                           (static_cast<unsigned char>(designator[len]) & 0xC0) == 0x80)
                        ++len;
                    out += designator.substr(0, len);
                }
                break;
            }
            // Stands for the language's own separator, so "yyyy/MM" is written with a dash in
            // Korean.
            case '/':
                for (std::size_t k = 0; k < n; ++k)
                    out += culture.dateSeparator;
                break;
            case '\'':
            case '"': {
                // Text up to the matching quote is copied as it is; without a closing quote the
                // rest of the pattern is literal, and stop + 1 then ends the loop.
                const std::size_t end = p.find(c, i + 1);
                const std::size_t stop = end == std::string_view::npos ? p.size() : end;
                out.append(p.substr(i + 1, stop - i - 1));
                i = stop + 1;
                // The position is already set past the quoted text, so the step by n at the end of
                // the loop must be skipped.
                continue;
            }
            case '\\':
                // The character after a backslash is copied even if it is a pattern letter; a
                // backslash at the very end writes nothing.
                if (i + 1 < p.size()) out.push_back(p[i + 1]);
                i += 2;
                continue;
            case '%':
                // Only the sign itself is skipped, and the letter after it is expanded as usual.
                i += 1;
                continue;
            default:
                out.append(n, c);
                break;
        }
        i += n;
    }
    return out;
}
