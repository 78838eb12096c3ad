#pragma once
// A wall-clock date and time without a zone (local unless said otherwise), to the microsecond,
// with the parsing and formatting of the game's two cultures (Korean, English).
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tables/LocalManager.hpp"

class DateTime {
  public:
    using Language = LocalManager::Language;

    DateTime() = default;
    // Nothing when a part is out of range (month 13, February 30, hour 24).
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0,
                                             int minute = 0, int second = 0, int micro = 0);
    static DateTime Now();     // local wall clock
    static DateTime UtcNow();  // UTC wall clock
    static DateTime Today();   // local midnight of today
    // The device's current offset from UTC, in seconds (local now - UTC now).
    static std::int64_t LocalOffsetSeconds();
    // Local wall time of a UTC wall time, with the zone rules in force at that instant.
    static DateTime UtcToLocal(DateTime utc);

    // ISO 8601 ("2024-03-14", "2024-03-14T17:07:09", "...Z", "...+09:00"; a zone converts to
    // local time) and the culture's general forms ("3/14/2024 5:07:09 PM",
    // "2024-03-14 오후 5:07:09", "2024. 3. 14. 오후 5:07:09").
    static std::optional<DateTime> Parse(std::string_view text, Language culture);

    // Custom patterns (yyyy, yy, MMMM, MMM, MM, M, dddd, ddd, dd, d, HH, H, hh, h, mm, m, ss, s,
    // f..fffffff, tt, '/', ':', quotes, '\') and the single-letter standard ones
    // (d, D, t, T, f, F, g, G, M, Y, s, u, o).
    std::string ToString(std::string_view format, Language culture) const;
    // The culture's general form ("G").
    std::string ToString(Language culture) const { return ToString("G", culture); }

    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Microsecond() const;
    int DayOfWeek() const;  // 0 = Sunday
    DateTime Date() const;  // midnight of the same day

    DateTime AddSeconds(double seconds) const;
    DateTime AddHours(double hours) const { return AddSeconds(hours * 3600.0); }
    DateTime AddDays(double days) const { return AddSeconds(days * 86400.0); }
    // this - other, in seconds.
    double SecondsSince(DateTime other) const;

    // Microseconds since 1970-01-01 00:00:00 of the same wall clock.
    std::int64_t micros() const { return micros_; }
    static DateTime FromMicros(std::int64_t micros) {
        DateTime d;
        d.micros_ = micros;
        return d;
    }

    auto operator<=>(const DateTime&) const = default;

  private:
    std::int64_t micros_ = 0;
};
