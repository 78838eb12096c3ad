/*
 * Loads small tables, encrypted into a temporary folder, through TBManager and TableReader, then
 * the tables of the build. The fixture points the resource roots at that folder and destroys the
 * shared manager, so that Init() reads there instead of keeping rows from an earlier test. Tests
 * through the instance cover lookup by id and loading once; tests through the static readers cover
 * what survives a bad cell, row or file and which error lines are logged. Roots, debug flag and
 * manager are process-wide, so they are set before loading.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

#include "core/GlobalApp.hpp"
#include "core/UtilCryption.hpp"
#include "platform/services/Files.hpp"
#include "platform/services/Log.hpp"
#include "platform/services/Resources.hpp"
#include "tables/TBManager.hpp"

namespace {

namespace fs = std::filesystem;

// Row 1 gives its type by name, row 2 by name in lower case and row 3 by number, where 2 reads as
// AutoFire. Row 3 also leaves out resource and price, to show the defaults, and has a comment
// column that must not log an error.
const char* kProjectiles = R"([
  {"Id": 1, "resource": "bullet", "projectileType": "Bullet", "speed": 16, "damage": 20, "maxAmount": 999, "priceAmount": 50, "price": 10, "nameId": 101},
  {"Id": 2, "resource": "rocket", "projectileType": "rocket", "speed": 9, "damage": 50},
  {"Id": 3, "projectileType": 2, "speed": 11, "comment": "designer note"}
])";
const char* kSubmarines = R"([
  {"Id": 1, "hp": 100, "timeRechargeShield": 8.5, "bulletFireRate": 0.15, "nameId": 201, "price": 0},
  {"Id": 2, "hp": 150, "price": 500},
  {"Id": 3, "hp": 220, "price": 1500}
])";
// The ids are out of order so that file order can be told from sorted order. The three conditions
// are different spellings of one value.
const char* kMissions = R"([
  {"Id": 5, "condition": "KIllShark", "targetAmount": 5},
  {"Id": 2, "condition": "killshark", "targetAmount": 6},
  {"Id": 9, "condition": 0, "targetAmount": 7, "icon": "mission_x", "descId": 301}
])";

class Tables : public ::testing::Test {
  public:
    void SetUp() override {
        dr::Log::SetEcho(false);
        GlobalApp::isDebug = false;
        // Read before SetRoots() replaces them, so that TearDown() can put them back for the tests
        // that follow.
        savedRoots_ = dr::Resources::Roots();
        // The process id and the test name keep test processes that run side by side out of each
        // other's folder.
        root_ = (fs::temp_directory_path() /
                 ("deeprun-tables-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                    .string();
        fs::create_directories(root_ + "/Table");
        // Holds the plain JSON read under the debug flag, while Table holds the encrypted text.
        // Where the file system ignores letter case both are one folder, and the endings .json and
        // .txt still keep the files apart.
        fs::create_directories(root_ + "/tables");
        dr::Resources::SetRoots({root_});
        Write("projectile", kProjectiles);
        Write("submarine", kSubmarines);
        Write("mission", kMissions);
        // Init() keeps tables that are already loaded, so a manager left by an earlier test would
        // hide the files just written.
        TBManager::instance().ForceDestroy();
    }
    void TearDown() override {
        TBManager::instance().ForceDestroy();
        dr::Resources::SetRoots(savedRoots_);
        GlobalApp::isDebug = false;
        fs::remove_all(root_);
    }
    // The encrypted resource, as the build makes it.
    void Write(const std::string& name, const std::string& json) {
        // ASSERT_TRUE returns from this helper only: after a failed write the calling test goes
        // on, already marked as failed.
        ASSERT_TRUE(
            dr::Files::WriteText(root_ + "/Table/" + name + ".txt", UtilCryption::Encrypt(json)));
    }
    // Stores the text without encrypting it, for files whose decryption has to fail or to yield
    // nothing.
    void WriteRaw(const std::string& name, const std::string& text) {
        ASSERT_TRUE(dr::Files::WriteText(root_ + "/Table/" + name + ".txt", text));
    }
    std::vector<int> MissionIds() { return TBManager::instance().GetMissions().Keys(); }

    std::string root_;
    std::vector<std::string> savedRoots_;
};

TEST_F(Tables, LoadsTheThreeTablesInFileOrder) {
    // Must exist before Init(), or the errors logged while loading would not be counted.
    dr::LogCapture capture;
    TBManager& tables = TBManager::instance();
    tables.Init();
    EXPECT_EQ(capture.Count(dr::LogLevel::Error), 0u);

    const TBProjectile* bullet = tables.GetProjectile(1);
    ASSERT_TRUE(bullet);
    EXPECT_EQ(bullet->id, 1);
    EXPECT_EQ(bullet->resource, "bullet");
    EXPECT_EQ(bullet->maxAmount, 999);
    EXPECT_EQ(bullet->nameId, 101);
    EXPECT_EQ(tables.GetProjectile(2)->projectileType, TBProjectile::ProjectileType::Rocket);
    EXPECT_EQ(tables.GetProjectile(3)->projectileType, TBProjectile::ProjectileType::AutoFire);
    EXPECT_EQ(tables.GetProjectile(3)->price, 0) << "a missing column keeps its default";
    EXPECT_EQ(tables.GetProjectile(3)->resource, "");

    // 0.15 has no exact binary form, so the comparison allows a few units in the last place.
    EXPECT_FLOAT_EQ(tables.GetSubmarine(1)->timeRechargeShield, 8.5f);
    EXPECT_FLOAT_EQ(tables.GetSubmarine(1)->bulletFireRate, 0.15f);
    EXPECT_EQ(tables.GetSubmarine(3)->price, 1500);
    EXPECT_EQ(tables.GetSubmarine(4), nullptr);

    EXPECT_EQ(MissionIds(), (std::vector<int>{5, 2, 9}));
    for (int id : {5, 2, 9}) {
        EXPECT_EQ(tables.GetMission(id)->condition, TBMission::Condition::KIllShark) << id;
    }
    EXPECT_EQ(tables.GetMission(9)->icon, "mission_x");
}

TEST_F(Tables, InitReadsTheResourcesOnce) {
    TBManager::instance().Init();
    // The file now holds mission 1 alone. Had the second Init() read it, the ids would be {1}
    // instead of the first three.
    Write("mission", R"([{"Id": 1}])");
    TBManager::instance().Init();
    EXPECT_EQ(MissionIds(), (std::vector<int>{5, 2, 9}));
}

TEST_F(Tables, EnumerationCellsTakeAnyLetterCaseOrTheNumber) {
    // The quotes inside the raw strings belong to the JSON: 0 and 8 are number cells, while "2" in
    // quotes is a text cell holding a digit, and it reads as Distance.
    const std::pair<const char*, TBMission::Condition> cases[] = {
        {R"("KIllShark")", TBMission::Condition::KIllShark},
        {R"("KILLSHARK")", TBMission::Condition::KIllShark},
        {"0", TBMission::Condition::KIllShark},
        {R"("destroybomb")", TBMission::Condition::DestroyBomb},
        {"8", TBMission::Condition::PlayGame},
        {R"("CollectMagnet")", TBMission::Condition::CollectMagnet},
        {R"("2")", TBMission::Condition::Distance},
    };
    for (const auto& [cell, expected] : cases) {
        const auto row =
            TableReader::Json::parse(std::string(R"({"Id": 1, "condition": )") + cell + "}");
        EXPECT_EQ(TableReader::ReadRow<TBMission>(row).condition, expected) << cell;
    }
    // 8 is still accepted above, so 9 is the first number past the range, and quoting it does not
    // help. A null cell is refused too, although a column that is absent keeps its default.
    for (const char* bad : {R"("Kill")", "9", "-1", "1.5", "true", "null", R"("9")", R"("")"}) {
        const auto row =
            TableReader::Json::parse(std::string(R"({"Id": 1, "condition": )") + bad + "}");
        // Read directly, a bad cell throws. LoadToDictionary() turns the same failure into a log
        // line, as the next test shows.
        EXPECT_THROW(TableReader::ReadRow<TBMission>(row), TableError) << bad;
    }
}

TEST_F(Tables, AFailingRowKeepsTheRowsBeforeIt) {
    // Loading stops at the first bad row. With the ids 1, 2, 2, 3 the result is {1, 2}: the second
    // 2 fails and 3 is not reached. Column names are matched by letter case, so "id" does not
    // count as "Id".
    const struct {
        const char* what;
        const char* json;
        std::vector<int> kept;
        const char* message;
    } cases[] = {
        {"duplicate id",
         R"([{"Id": 1}, {"Id": 2, "targetAmount": 4}, {"Id": 2}, {"Id": 3}])",
         {1, 2},
         "appears twice"},
        {"no Id", R"([{"Id": 1}, {"id": 2}, {"Id": 3}])", {1}, "no \"Id\""},
        {"Id not an integer", R"([{"Id": "one"}])", {}, "\"Id\""},
        {"cell of the wrong type",
         R"([{"Id": 1}, {"Id": 2, "targetAmount": "many"}])",
         {1},
         "targetAmount"},
        {"not an array", R"({"Id": 1})", {}, "not a JSON array"},
        {"not JSON", "[{", {}, "parse error"},
        {"a row that is not an object", R"([{"Id": 1}, 7])", {1}, "not a JSON object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The static reader opens the file on each call, so overwriting it is enough and the
        // manager need not be destroyed between cases.
        Write("mission", c.json);
        dr::LogCapture capture;
        const auto map = TBManager::LoadToDictionary<TBMission>("mission");
        EXPECT_EQ(map.Keys(), c.kept);
        // Fatal, because the first captured line is read next.
        ASSERT_EQ(capture.Count(dr::LogLevel::Error), 1u);
        const std::string& line = capture.Lines()[0].text;
        EXPECT_NE(line.find(c.message), std::string::npos) << line;
        // Compares the last 17 characters, so the file name has to end the line, after the reason.
        EXPECT_EQ(line.substr(line.size() - std::string(" FileName:mission").size()),
                  " FileName:mission");
    }
    // The first row 2 stays, not the second.
    Write("mission", R"([{"Id": 2, "targetAmount": 4}, {"Id": 2, "targetAmount": 9}])");
    EXPECT_EQ(TBManager::LoadToDictionary<TBMission>("mission").Find(2)->targetAmount, 4);
}

TEST_F(Tables, UnreadableResourcesLeaveTheTableEmptyWithTheirMessages) {
    // Here lines holds one fragment for each expected log line, in the order of logging.
    const struct {
        const char* what;
        std::function<void(Tables&)> prepare;
        std::vector<std::string> lines;
    } cases[] = {
        {"missing",
         [](Tables& t) { fs::remove(t.root_ + "/Table/mission.txt"); },
         {"missing FileName:mission"}},
        {"not Base64",
         [](Tables& t) { t.WriteRaw("mission", "[{\"Id\": 1}]"); },
         {"not valid encrypted text FileName:mission"}},
        {"empty after decryption",
         [](Tables& t) { t.WriteRaw("mission", ""); },
         {"not exist file:mission", "FileName:mission"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one file: the first removes it, and the next one's WriteRaw() creates it
        // again.
        c.prepare(*this);
        dr::LogCapture capture;
        EXPECT_TRUE(TBManager::LoadToDictionary<TBMission>("mission").empty());
        ASSERT_EQ(capture.Lines().size(), c.lines.size());
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(capture.Lines()[i].level, dr::LogLevel::Error);
            EXPECT_NE(capture.Lines()[i].text.find(c.lines[i]), std::string::npos)
                << capture.Lines()[i].text;
        }
        // rfind() with position 0 matches only at the start. Both sides are booleans: the first
        // line must begin with this text in the empty case and must not in the other two.
        EXPECT_EQ(capture.Lines()[0].text.rfind("not exist file:mission", 0) == 0,
                  c.lines[0] == std::string("not exist file:mission"));
    }
}

TEST_F(Tables, OneBadTableLeavesTheOthersLoaded) {
    // The exclamation mark is not in the Base64 alphabet, so this text cannot be decoded.
    WriteRaw("submarine", "garbage!");
    TBManager::instance().Init();
    EXPECT_TRUE(TBManager::instance().GetProjectile(1));
    EXPECT_FALSE(TBManager::instance().GetSubmarine(1));
    EXPECT_EQ(MissionIds(), (std::vector<int>{5, 2, 9}));
}

TEST_F(Tables, DebugFlagReadsThePlainSources) {
    GlobalApp::isDebug = true;
    // The encrypted mission file still holds 5, 2 and 9, so getting 42 alone proves which of the
    // two was read.
    ASSERT_TRUE(dr::Files::WriteText(root_ + "/tables/mission.json", R"([{"Id": 42}])"));
    EXPECT_EQ(TBManager::LoadToDictionary<TBMission>("mission").Keys(), (std::vector<int>{42}));
}

TEST_F(Tables, ListReadersReturnEverythingOrNothing) {
    EXPECT_EQ(TBManager::Load<TBSubmarine>("submarine").size(), 3u);
    EXPECT_EQ(TBManager::LoadRows("submarine").size(), 3u);
    // Row 1 is sound, yet Load() must return nothing. LoadToDictionary() would keep row 1 here.
    Write("submarine", R"([{"Id": 1}, {"Id": 2, "hp": "lots"}])");
    dr::LogCapture capture;
    EXPECT_TRUE(TBManager::Load<TBSubmarine>("submarine").empty());
    EXPECT_TRUE(capture.Contains(" FileName:submarine"));
}

// The tables that ship: built by the encryption step, readable with the game's cipher.
TEST(ShippedTables, DecryptAndHoldTheRowsTheGameNeeds) {
    dr::Log::SetEcho(false);
    GlobalApp::isDebug = false;
    const std::string built = std::string(DEEPRUN_BINARY_DIR) + "/assets";
    // The skip returns from the test at this point, before the roots and the manager are changed.
    if (!fs::exists(built + "/Table/mission.txt")) GTEST_SKIP() << "tables not built";
    dr::Resources::SetRoots({built});
    TBManager::instance().ForceDestroy();
    dr::LogCapture capture;
    TBManager::instance().Init();
    EXPECT_EQ(capture.Count(dr::LogLevel::Error), 0u);
    for (int id : {1, 2, 3}) {
        EXPECT_TRUE(TBManager::instance().GetProjectile(id)) << id;
        EXPECT_TRUE(TBManager::instance().GetSubmarine(id)) << id;
    }
    EXPECT_GE(TBManager::instance().GetMissions().size(), 3u);
    // LoadRows() takes no row type, so it can read this table, which is not fetched through the
    // manager's lookups.
    EXPECT_FALSE(TBManager::LoadRows("String").empty());
    TBManager::instance().ForceDestroy();
}

}  // namespace
