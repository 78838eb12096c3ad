/*
 * Checks how LocalManager picks a language, loads its string table and looks texts up, and how
 * UtilLocal fills in the placeholders. The lookup tests hand rows straight to a manager, while the
 * fixture tests write a table into a temporary resource folder and let Init or the first lookup
 * read it. GlobalApp::isDebug decides which of two files is read, so it has to be set before a
 * table is written or loaded. That flag, the resource roots, the language override and the locale
 * variables are shared by the whole process, so tests that change them put them back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "core/GlobalApp.hpp"
#include "core/UtilCryption.hpp"
#include "platform/core/Engine.hpp"
#include "platform/services/Log.hpp"
#include "platform/services/Resources.hpp"
#include "tables/LocalManager.hpp"
#include "tables/UtilLocal.hpp"

using Language = LocalManager::Language;

namespace {

// Keeps the order of the JSON array, which the first-match cases depend on. Malformed JSON makes
// parse throw, which fails the test.
std::vector<LocalManager::Row> Rows(const char* json) {
    std::vector<LocalManager::Row> rows;
    for (const auto& element : nlohmann::json::parse(json))
        rows.push_back(element);
    return rows;
}

// A resource folder of its own with a "Table/String" text, restored afterwards.
class StringTableFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        savedRoots_ = dr::Resources::Roots();
        savedDebug_ = GlobalApp::isDebug;
        folder_ = std::filesystem::temp_directory_path() /
                  ("deeprun_local_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Both folders are made up front, because a test may switch isDebug midway and an ofstream
        // does not create missing folders.
        std::filesystem::create_directories(folder_ / "Table");
        std::filesystem::create_directories(folder_ / "tables");
        dr::Resources::SetRoots({folder_.string()});
        LocalManager::SetLanguageOverride(std::nullopt);
    }
    void TearDown() override {
        // The world is emptied while the test's roots and folder are still in place.
        dr::World::Get().Reset();
        dr::Resources::SetRoots(savedRoots_);
        GlobalApp::isDebug = savedDebug_;
        LocalManager::SetLanguageOverride(std::nullopt);
        std::filesystem::remove_all(folder_);
    }
    // Where the build puts the table: encrypted for a release run, plain for a debug run.
    void WriteTable(const std::string& text) {
        // The flag chooses only the path: nothing is encrypted here, so a release test passes text
        // that is already encrypted. Binary mode keeps those bytes unchanged.
        const auto path = GlobalApp::isDebug ? folder_ / "tables" / "String.json"
                                             : folder_ / "Table" / "String.txt";
        std::ofstream(path, std::ios::binary) << text;
    }

    std::filesystem::path folder_;
    std::vector<std::string> savedRoots_;
    bool savedDebug_ = false;
};

}  // namespace

// The rows mix usable ids with ones that must match nothing. 10.0 is a whole number and answers to
// 10, but 12.5 must not be cut down to 12, and the text "9" is not the number 9.
// 18446744073709551615 is 2^64 - 1, which would turn into -1 if it were squeezed into a signed
// integer.
TEST(LocalManager, LooksTextsUpInFileOrderByTheCurrentLanguagesColumn) {
    LocalManager manager;
    manager.SetStrings(Rows(R"([
        {"Id": 5, "Kr": "", "En": "five"},
        {"Id": 7, "Kr": "칠"},
        {"Id": 7, "Kr": "칠 둘째", "En": "seven"},
        {"Id": 8, "Kr": null, "En": "eight"},
        {"Id": "9", "Kr": "문자 id", "En": "text id"},
        {"Kr": "id 없음", "En": "no id"},
        {"Id": 10.0, "Kr": "십", "En": "ten", "Note": "designer comment"},
        {"Id": 11, "Kr": "줄\n바꿈", "En": "line\nbreak"},
        {"Id": 18446744073709551615, "En": "too big"},
        {"Id": 1e300, "En": "far too big"},
        {"Id": 12.5, "En": "not whole"}
    ])"));
    struct Case {
        Language language;
        int id;
        const char* expected;
    };
    const Case cases[] = {
        {Language::Kr, 5, "No Text"},  // empty text
        {Language::En, 5, "five"},
        {Language::En, 7, "seven"},    // the first row 7 has no English column
        {Language::Kr, 7, "칠"},       // the first match wins
        {Language::Kr, 8, "No Text"},  // null
        {Language::En, 9, "No Text"},  // an id that is not a number
        {Language::En, 10, "ten"},
        {Language::Kr, 11, "줄\n바꿈"},
        {Language::En, 404, "No Text"},
        {Language::En, -1, "No Text"},  // not the wrapped-around huge id
        {Language::En, 12, "No Text"},
    };
    // One manager serves all cases, so a lookup has to follow the language set just before it, not
    // the one in force when the rows were given.
    for (const Case& c : cases) {
        manager.curLanguage(c.language);
        EXPECT_EQ(manager.GetText(c.id), c.expected) << c.id;
    }
}

// Letter case and the separator, "_" or "-", make no difference, and a country or encoding suffix
// is ignored. The language part has to match as a whole: comparing only the first two letters
// would take "kok" for "ko".
TEST(LocalManager, KoreanLocalesGiveKoreanAndEveryOtherLanguageEnglish) {
    struct Case {
        const char* locale;
        Language expected;
    };
    const Case cases[] = {
        {"ko", Language::Kr},          {"ko_KR", Language::Kr}, {"KO-kr", Language::Kr},
        {"ko_KR.UTF-8", Language::Kr}, {"ja", Language::En},    {"ja_JP", Language::En},
        {"th", Language::En},          {"en_US", Language::En}, {"", Language::En},
        {"kok", Language::En},  // Konkani, not Korean
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocalManager::LanguageFromLocale(c.locale), c.expected);
}

TEST(LocalManager, DeviceLanguageComesFromTheSystemLocale) {
    // The value is copied into a string because setenv may invalidate the pointer from getenv.
    // Afterwards the pointer only tells whether the variable was set at all.
    const char* savedLang = std::getenv("LANG");
    const std::string saved = savedLang ? savedLang : "";
    // LANGUAGE can take priority over LANG in locale lookups, so it is removed while LANG is being
    // tested.
    const char* savedLanguage = std::getenv("LANGUAGE");
    const std::string savedL = savedLanguage ? savedLanguage : "";
    ::unsetenv("LANGUAGE");
    ::setenv("LANG", "ko_KR.UTF-8", 1);
    EXPECT_EQ(LocalManager::GetDeviceLanguage(), Language::Kr);
    ::setenv("LANG", "ja_JP.UTF-8", 1);
    // The second answer differs within the same process, so the language is worked out at each
    // call and not remembered.
    EXPECT_EQ(LocalManager::GetDeviceLanguage(), Language::En);
    // A variable that was not set is removed again, which is not the same as leaving it empty.
    if (savedLang)
        ::setenv("LANG", saved.c_str(), 1);
    else
        ::unsetenv("LANG");
    // Needs no else branch: LANGUAGE is already unset at this point.
    if (savedLanguage) ::setenv("LANGUAGE", savedL.c_str(), 1);
}

// Both "kr" and "ko" mean Korean, in upper or lower case. An unknown name gives nullopt rather
// than a default, so the caller can tell it from a real choice.
TEST(LocalManager, CommandLineLanguageNames) {
    EXPECT_EQ(LocalManager::ParseLanguage("kr"), Language::Kr);
    EXPECT_EQ(LocalManager::ParseLanguage("KO"), Language::Kr);
    EXPECT_EQ(LocalManager::ParseLanguage("En"), Language::En);
    EXPECT_EQ(LocalManager::ParseLanguage("jp"), std::nullopt);
    EXPECT_EQ(LocalManager::ParseLanguage(""), std::nullopt);
}

// The device is Korean throughout, so each English result shows that something outranked it: first
// the scene's own language with autoLanguage off, then the override while autoLanguage keeps its
// default.
TEST_F(StringTableFixture, InitChoosesOverrideThenDeviceThenSceneLanguage) {
    GlobalApp::isDebug = true;
    WriteTable(R"([{"Id": 1, "Kr": "안녕", "En": "Hello"}])");
    const char* savedLang = std::getenv("LANG");
    const std::string saved = savedLang ? savedLang : "";
    ::setenv("LANG", "ko_KR.UTF-8", 1);

    LocalManager automatic;
    automatic.Init();
    EXPECT_EQ(automatic.curLanguage(), Language::Kr);
    EXPECT_EQ(automatic.GetText(1), "안녕");

    LocalManager scene;
    scene.autoLanguage(false);
    scene.curLanguage(Language::En);
    scene.Init();
    EXPECT_EQ(scene.curLanguage(), Language::En);
    EXPECT_EQ(scene.GetText(1), "Hello");

    // The override is static and applies to managers made later; TearDown clears it.
    LocalManager::SetLanguageOverride(Language::En);
    LocalManager overridden;
    overridden.Init();
    EXPECT_EQ(overridden.curLanguage(), Language::En);

    if (savedLang)
        ::setenv("LANG", saved.c_str(), 1);
    else
        ::unsetenv("LANG");
}

TEST_F(StringTableFixture, ReadsTheEncryptedTableOfAReleaseBuild) {
    GlobalApp::isDebug = false;
    // Encrypt produces the form that Init has to decrypt when isDebug is false.
    WriteTable(UtilCryption::Encrypt(R"([{"Id": 3, "Kr": "셋", "En": "three"}])"));
    LocalManager::SetLanguageOverride(Language::Kr);
    LocalManager manager;
    manager.Init();
    EXPECT_EQ(manager.GetText(3), "셋");
}

// Whatever is wrong with the table, Init must return normally, leave no rows behind and log an
// error that names the cause.
TEST_F(StringTableFixture, AnUnreadableTableLogsAnErrorAndAnswersNoText) {
    struct Case {
        const char* name;
        std::optional<std::string> text;  // nothing: no resource at all
        bool debug;
        const char* logFragment;
    };
    // The last column is a piece of the expected log line, so each failure is told apart. "[]" is
    // valid JSON, yet in a release run it must fail at decryption, before any parsing.
    const Case cases[] = {
        {"missing", std::nullopt, true, "tables/String"},
        {"empty", std::string(), true, "not exist file:String"},
        {"not json", std::string("{oops"), true, "parse error"},
        {"not an array", std::string(R"({"Id": 1})"), true, "not a JSON array"},
        {"not objects", std::string("[1, 2]"), true, "not an object"},
        {"not encrypted", std::string("[]"), false, "decrypted"},
        {"missing release", std::nullopt, false, "Table/String"},
    };
    for (const Case& c : cases) {
        // Both files go, since the previous case may have written either one; a leftover would
        // give the "missing" cases a table to read.
        std::filesystem::remove(folder_ / "Table" / "String.txt");
        std::filesystem::remove(folder_ / "tables" / "String.json");
        // Set before WriteTable, which picks its path by this flag.
        GlobalApp::isDebug = c.debug;
        if (c.text) WriteTable(*c.text);
        // A new capture for each case, so an error from an earlier case cannot satisfy the count.
        dr::LogCapture log;
        LocalManager manager;
        manager.Init();
        EXPECT_TRUE(manager.strings().empty()) << c.name;
        EXPECT_EQ(manager.GetText(1), "No Text") << c.name;
        EXPECT_GE(log.Count(dr::LogLevel::Error), 1u) << c.name;
        EXPECT_TRUE(log.Contains(c.logFragment)) << c.name;
    }
}

// Init is not called here: the lookup itself has to load the table, and it uses the language set
// by hand.
TEST_F(StringTableFixture, GetTextInEditorLoadsTheTableOnFirstUse) {
    GlobalApp::isDebug = true;
    WriteTable(R"([{"Id": 2, "Kr": "둘", "En": "two"}])");
    LocalManager manager;
    manager.curLanguage(Language::En);
    EXPECT_EQ(manager.GetTextInEditor(2), "two");
}

TEST_F(StringTableFixture, UtilLocalFillsPlaceholdersAndLogsTextsThatDoNotFit) {
    GlobalApp::isDebug = true;
    WriteTable(R"([
        {"Id": 301, "Kr": "상어 {0}마리 처치", "En": "Defeat {0} sharks"},
        {"Id": 302, "Kr": "{0}와 {1}", "En": "{0} and {1}"},
        {"Id": 303, "Kr": "{0:N0}코인", "En": "{0:N0} coins"}
    ])");
    LocalManager::SetLanguageOverride(Language::En);
    // UtilLocal reads from the shared instance, so that one is loaded instead of a local manager.
    LocalManager::instance().Init();

    // With no arguments the text comes back with its placeholders untouched.
    EXPECT_EQ(UtilLocal::Get(301), "Defeat {0} sharks");
    EXPECT_EQ(UtilLocal::Get(301, 5), "Defeat 5 sharks");
    // N0 groups the digits in thousands with no decimals, so 12500 becomes "12,500".
    EXPECT_EQ(UtilLocal::Get(303, 12500), "12,500 coins");
    EXPECT_EQ(UtilLocal::Get(999), "No Text");
    EXPECT_EQ(UtilLocal::Get(999, 1), "No Text");

    dr::LogCapture log;
    // Text 302 needs two values and gets one, so {1} cannot be filled. The result is an empty
    // string, and one Info line quotes the raw text.
    EXPECT_EQ(UtilLocal::Get(302, 1), "");
    EXPECT_EQ(log.Count(dr::LogLevel::Info), 1u);
    EXPECT_TRUE(log.Contains("{0} and {1}"));

    // The override also switches the live manager.
    LocalManager::SetLanguageOverride(Language::Kr);
    EXPECT_EQ(UtilLocal::Get(301, 5), "상어 5마리 처치");
    EXPECT_EQ(LocalManager::CurrentLanguage(), Language::Kr);
}

// Uses no fixture, so it reads the real resource roots and restores the flag and the override by
// hand. The release pass and the debug pass read different files, and both must give the same
// title.
TEST(LocalManagerShipped, ReadsTheShippedStringTableInReleaseAndDebugRuns) {
    const bool saved = GlobalApp::isDebug;
    LocalManager::SetLanguageOverride(Language::En);
    for (bool debug : {false, true}) {
        GlobalApp::isDebug = debug;
        dr::LogCapture log;
        LocalManager manager;
        manager.Init();
        EXPECT_EQ(log.Count(dr::LogLevel::Error), 0u) << debug;
        // A lower bound rather than an exact count, so adding texts does not break the test.
        EXPECT_GT(manager.strings().size(), 100u) << debug;
        EXPECT_EQ(manager.GetText(1000), "Deep Run") << debug;
    }
    GlobalApp::isDebug = saved;
    LocalManager::SetLanguageOverride(std::nullopt);
}
