/*
 * Pins down how dates are parsed and written, how time zones are looked up, how a start time is
 * stepped forward and how a once-a-day gate opens. The tests share a fixture that changes the
 * process-wide TZ variable and language override, then restores TZ and clears the override. With
 * the offset fixed at nine hours, most expected values can be plain literals; results that depend
 * on the current time are computed or bounded instead. Tests that also change the debug flag or
 * data folder put those back in their own last lines.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "core/GlobalApp.hpp"
#include "platform/services/Files.hpp"
#include "platform/services/Log.hpp"
#include "platform/services/Prefs.hpp"
#include "tables/LocalManager.hpp"
#include "util/Util.hpp"

using Language = LocalManager::Language;

namespace {

// Runs with the device clock in Seoul (UTC+9, no daylight saving) and a language fixed by the
// command-line override, so dates read the same on every machine.
class SeoulClock : public ::testing::Test {
  protected:
    void SetUp() override {
        // The value is copied into a string because the setenv below may invalidate the pointer.
        // hadTz_ keeps an unset TZ apart from an empty one, so TearDown knows whether to set or
        // unset it.
        const char* tz = std::getenv("TZ");
        hadTz_ = tz != nullptr;
        if (tz) savedTz_ = tz;
        ::setenv("TZ", "Asia/Seoul", 1);
        ::tzset();
        LocalManager::SetLanguageOverride(Language::En);
    }
    void TearDown() override {
        if (hadTz_)
            ::setenv("TZ", savedTz_.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
        LocalManager::SetLanguageOverride(std::nullopt);
    }
    static DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int us = 0) {
        // The result is dereferenced directly, so the parts must form a real date.
        return *DateTime::FromParts(y, mo, d, h, mi, s, us);
    }

    bool hadTz_ = false;
    std::string savedTz_;
};

}  // namespace

TEST_F(SeoulClock, ParsesIsoAndBothCulturesGeneralForms) {
    struct Case {
        const char* text;
        DateTime expected;
    };
    // Text with an offset is converted to Seoul time: 00:30 at -05:00 is 05:30 UTC, hence 14:30.
    // Text without one keeps its clock time. Twelve AM, or 오전 12, is hour 0.
    const Case cases[] = {
        {"2024-03-14", At(2024, 3, 14)},
        {"2024-03-14T17:07:09", At(2024, 3, 14, 17, 7, 9)},
        {"2024-03-14 17:07:09.25", At(2024, 3, 14, 17, 7, 9, 250000)},
        {"3/14/2024 5:07:09 PM", At(2024, 3, 14, 17, 7, 9)},
        {"3/14/2024 12:00:00 AM", At(2024, 3, 14, 0, 0, 0)},
        {"3/14/2024", At(2024, 3, 14)},
        {"2024-03-14 오후 5:07:09", At(2024, 3, 14, 17, 7, 9)},
        {"2024. 3. 14. 오전 12:30:00", At(2024, 3, 14, 0, 30, 0)},
        {"2024-03-14T08:00:00Z", At(2024, 3, 14, 17, 0, 0)},
        {"2024-03-14T08:00:00+09:00", At(2024, 3, 14, 8, 0, 0)},
        {"2024-03-14T00:30:00-05:00", At(2024, 3, 14, 14, 30, 0)},
        {"  2024-02-29 23:59:59  ", At(2024, 2, 29, 23, 59, 59)},
    };
    for (const Case& c : cases) {
        const auto parsed = Util::ToDateTime(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(parsed->micros(), c.expected.micros())
            << c.text << " -> " << Util::ToString(*parsed, "o");
    }
    // 2023 is not a leap year, 13 cannot go with PM, and 14/3/2024 fails because the month comes
    // first.
    for (const char* bad : {"", "hello", "2024-13-01", "2023-02-29", "2024-03-14 25:00",
                            "2024-03-14 13:00 PM", "14/3/2024", "2024-03-14 12:00 junk"}) {
        DateTime out;
        EXPECT_FALSE(Util::TryDateTimeParse(bad, out)) << bad;
    }
}

TEST_F(SeoulClock, WritesTheCulturesFormats) {
    const DateTime monday = At(2024, 3, 4, 7, 5, 9);
    struct Case {
        Language culture;
        const char* format;
        const char* expected;
    };
    // The slash in a format stands for the culture's date separator, so yy/MM/dd gives dashes in
    // Korean. Quoted text is copied literally, which keeps the letters of 'Day' from being read as
    // format codes.
    const Case cases[] = {
        {Language::En, "G", "3/4/2024 7:05:09 AM"},
        {Language::Kr, "G", "2024-03-04 오전 7:05:09"},
        {Language::En, "yy/MM/dd", "24/03/04"},
        {Language::Kr, "yy/MM/dd", "24-03-04"},
        {Language::En, "dddd, MMMM d", "Monday, March 4"},
        {Language::Kr, "D", "2024년 3월 4일 월요일"},
        {Language::En, "HH:mm:ss.fff", "07:05:09.000"},
        {Language::En, "s", "2024-03-04T07:05:09"},
        {Language::En, "'Day' d", "Day 4"},
        {Language::En, "h tt", "7 AM"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(monday.ToString(c.format, c.culture), c.expected) << c.format;

    for (Language culture : {Language::En, Language::Kr}) {
        const DateTime evening = At(2025, 12, 31, 23, 59, 58);
        const auto back = DateTime::Parse(evening.ToString(culture), culture);
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, evening);
    }
}

TEST_F(SeoulClock, GetFormatStringTimeShowsTheDateInLocalTime) {
    // The input is taken as UTC: 20:00 plus nine hours is 05:00 on the 15th, while 10:00 becomes
    // 19:00 on the same day.
    EXPECT_EQ(Util::GetFormatStringTime("2024-03-14 20:00:00"), "24/03/15");
    EXPECT_EQ(Util::GetFormatStringTime("2024-03-14 10:00:00"), "24/03/14");
    EXPECT_EQ(Util::GetFormatStringTime("not a date"), "");
    LocalManager::SetLanguageOverride(Language::Kr);
    EXPECT_EQ(Util::GetFormatStringTime("2024-03-14 10:00:00"), "24-03-14");
}

TEST_F(SeoulClock, GetCurStartTimeStepsThroughTheCycle) {
    // The extra hour keeps the elapsed time safely past 20 whole days while the test runs.
    const DateTime start = DateTime::Now().AddDays(-20).AddHours(-1);
    const std::string text = Util::ToString(start, "yyyy-MM-dd HH:mm:ss");
    // The text carries no fraction of a second, so the expected value is built from the parsed
    // text rather than from start. The steps below add 90 hours and 17 days, 20 days 18 hours in
    // all, which lands about 17 hours from now.
    const DateTime startSeconds = *Util::ToDateTime(text);
    // 20 whole days: (20 mod 15) x 18 = 90 hours, of which 3 whole days.
    EXPECT_EQ(Util::GetCurStartTime(text), startSeconds.AddHours(90).AddDays(17));

    const DateTime before = DateTime::Now();
    // Unreadable text yields the current time, so the result is bounded by a reading taken just
    // before, with five seconds of slack.
    const DateTime fallback = Util::GetCurStartTime("never");
    EXPECT_GE(fallback, before);
    EXPECT_LE(fallback.SecondsSince(before), 5.0);
}

TEST_F(SeoulClock, TimeZoneOffsetsByName) {
    EXPECT_EQ(DateTime::LocalOffsetSeconds(), 9 * 3600);
    EXPECT_EQ(Util::getTimeZoneTimeSpan(""), 9 * 3600);
    EXPECT_EQ(Util::getTimeZoneTimeSpan("Asia/Seoul"), 9 * 3600);
    EXPECT_EQ(Util::getTimeZoneTimeSpan("UTC"), 0);
    const auto newYork = Util::getTimeZoneTimeSpan("America/New_York");
    // Either offset is right, depending on whether daylight saving is in force on the day of the
    // run.
    EXPECT_TRUE(newYork == -5 * 3600 || newYork == -4 * 3600) << newYork;
    // Minutes here, not seconds: the zone's offset less the first argument, so 0 - 60 = -60 and
    // 540 - 540 = 0.
    EXPECT_EQ(Util::getDiffTimeZoneOffsetWithServer(60, "UTC"), -60);
    EXPECT_EQ(Util::getDiffTimeZoneOffsetWithServer(540, "Asia/Seoul"), 0);

    const bool savedDebug = GlobalApp::isDebug;
    // CDebug writes nothing while the flag is false, so the error count below needs it on.
    GlobalApp::isDebug = true;
    for (const char* unknown :
         {"Nowhere/Zone", "../../etc/passwd", "/etc/localtime", "Asia/../UTC"}) {
        dr::LogCapture log;
        // An unknown name falls back to the local offset. Asia/../UTC would give 0 if it were
        // followed as a path, so nine hours shows it was refused.
        EXPECT_EQ(Util::getTimeZoneTimeSpan(unknown), 9 * 3600) << unknown;
        EXPECT_EQ(log.Count(dr::LogLevel::Error), 1u) << unknown;
    }
    GlobalApp::isDebug = savedDebug;
}

TEST_F(SeoulClock, CheckTodayOpensOncePerLocalDay) {
    const std::string savedFolder = dr::Files::DataFolder();
    // The process id in the name keeps simultaneous runs out of each other's preferences.
    const auto folder =
        std::filesystem::temp_directory_path() / ("deeprun_today_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    dr::Files::SetDataFolder(folder.string());
    // Must follow SetDataFolder, so that the preferences are read from the new, empty folder.
    dr::Prefs::Reload();

    // Passing false only asks and stores nothing; passing true also stores the gate, which closes
    // the next call.
    EXPECT_TRUE(Util::CheckToday("daily_gift", false));
    EXPECT_FALSE(dr::Prefs::HasKey("daily_gift"));
    EXPECT_TRUE(Util::CheckToday("daily_gift", true));
    EXPECT_FALSE(Util::CheckToday("daily_gift", true));
    // The stored gate is the coming local midnight, in seconds from 1970-01-01 09:00 local.
    const DateTime epoch = At(1970, 1, 1, 9);
    // 09:00 in Seoul is midnight UTC, so the stored number equals the Unix time of the coming
    // local midnight.
    EXPECT_EQ(dr::Prefs::GetInt("daily_gift"),
              static_cast<int>(DateTime::Today().AddDays(1).SecondsSince(epoch)));
    dr::Prefs::SetInt("daily_gift", 1);  // a gate from long ago
    EXPECT_TRUE(Util::CheckToday("daily_gift", false));

    // The folder is switched back and the preferences reloaded before the temporary folder is
    // deleted.
    dr::Files::SetDataFolder(savedFolder);
    dr::Prefs::Reload();
    std::filesystem::remove_all(folder);
}
