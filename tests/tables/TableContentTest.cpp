/*
 * Checks the content of the JSON source tables: columns, ranges, ids and the links between tables.
 * The tables are parsed straight from the source folder, without TBManager. The fixture indexes
 * the String table by id, so that a nameId or descId in another table can be followed to its Kr
 * and En texts, whose placeholders are then compared and filled through CompositeFormat. The last
 * test decrypts the built files and compares them with these sources, which carries the other
 * checks over to what ships.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "core/UtilCryption.hpp"
#include "tables/CompositeFormat.hpp"

namespace {

const std::filesystem::path kTables = std::filesystem::path(DEEPRUN_SOURCE_DIR) / "assets/tables";

// A file that cannot be opened leaves the text empty, and parse() then throws, so a missing table
// fails the test instead of passing as one without rows.
nlohmann::json ReadTable(const std::string& name) {
    std::ifstream in(kTables / (name + ".json"));
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
}

// Placeholder indices used by a text ("{0}", "{1:N0}" -> {0, 1}).
std::set<int> Placeholders(const std::string& text) {
    std::set<int> found;
    // Only the digits right after the brace are captured; a format such as ":N0" is skipped up to
    // the closing brace. Static, so that the pattern is compiled once.
    static const std::regex item(R"(\{(\d+)[^}]*\})");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), item);
         it != std::sregex_iterator(); ++it)
        found.insert(std::stoi((*it)[1]));
    return found;
}

class TableContent : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const auto& row : ReadTable("String")) {
            const int id = row.at("Id").get<int>();
            // Without this check a second row with the same id would silently replace the first. A
            // fatal failure in SetUp() also keeps the test body from running.
            ASSERT_FALSE(strings_.count(id)) << "duplicate string id " << id;
            strings_[id] = row;
        }
    }
    // The fatal checks return from this helper only, so the caller goes on with its next row. The
    // id is tested first because strings_[id] would insert an empty entry for an unknown one.
    void ExpectText(int id, const std::string& where) {
        ASSERT_TRUE(strings_.count(id)) << where << " uses string " << id << ", which is missing";
        const auto& row = strings_[id];
        for (const char* column : {"Kr", "En"}) {
            // contains() has to come first: the row is const, and indexing a const object with an
            // absent key is not allowed.
            ASSERT_TRUE(row.contains(column) && row[column].is_string()) << id << " " << column;
            EXPECT_FALSE(row[column].get<std::string>().empty()) << id << " " << column;
        }
    }
    std::map<int, nlohmann::json> strings_;
};

}  // namespace

TEST_F(TableContent, ProjectilesAndSubmarinesHaveEveryColumnAndANamedText) {
    // An id outside 1 to 3 makes at() throw below, which fails the test.
    const std::map<int, std::string> types = {{1, "Bullet"}, {2, "Rocket"}, {3, "AutoFire"}};
    const auto projectiles = ReadTable("projectile");
    ASSERT_EQ(projectiles.size(), 3u);
    for (const auto& row : projectiles) {
        const int id = row.at("Id").get<int>();
        EXPECT_EQ(row.at("projectileType"), types.at(id));
        EXPECT_TRUE(row.at("resource").is_string());
        // get<int>() cuts fractions off, so a value of 0.5 would read as 0 and fail here.
        for (const char* column : {"speed", "damage", "maxAmount", "priceAmount", "price"})
            EXPECT_GT(row.at(column).get<int>(), 0) << "projectile " << id << " " << column;
        ExpectText(row.at("nameId").get<int>(), "projectile " + std::to_string(id));
    }

    const auto submarines = ReadTable("submarine");
    ASSERT_EQ(submarines.size(), 3u);
    std::set<int> ids;
    for (const auto& row : submarines) {
        const int id = row.at("Id").get<int>();
        ids.insert(id);
        EXPECT_TRUE(row.at("resource").is_string());
        EXPECT_GT(row.at("hp").get<int>(), 0);
        for (const char* column : {"timeRechargeShield", "timeUseShield", "timeMagnet",
                                   "bulletFireRate", "rocketFireRate", "autoFireRate"})
            EXPECT_GT(row.at(column).get<double>(), 0.0) << "submarine " << id << " " << column;
        // Zero is allowed for a submarine, while a projectile's price has to be positive.
        EXPECT_GE(row.at("price").get<int>(), 0);
        ExpectText(row.at("nameId").get<int>(), "submarine " + std::to_string(id));
    }
    // With exactly three rows, this set also rules out a repeated id.
    EXPECT_EQ(ids, (std::set<int>{1, 2, 3}));
}

TEST_F(TableContent, MissionsUseEveryConditionWithItsIconAndADescription) {
    // The names must match letter for letter, which is stricter than the table reader, where case
    // does not matter.
    const std::map<std::string, std::string> icons = {
        {"KIllShark", "mission_kill_shark"},
        {"DestroyBomb", "mission_destroy_bomb"},
        {"Distance", "mission_distance"},
        {"UseRocket", "mission_use_rocket"},
        {"UseShield", "mission_use_shield"},
        {"CollectShield", "mission_collect_shield"},
        {"CollectMagnet", "mission_collect_magnet"},
        {"CollectBullet", "mission_collect_bullet"},
        {"PlayGame", "mission_play_game"},
    };
    const auto missions = ReadTable("mission");
    EXPECT_GE(missions.size(), 15u);
    std::set<std::string> used;
    std::set<int> ids;
    for (const auto& row : missions) {
        const int id = row.at("Id").get<int>();
        EXPECT_TRUE(ids.insert(id).second) << "duplicate mission " << id;
        const std::string condition = row.at("condition").get<std::string>();
        ASSERT_TRUE(icons.count(condition)) << "mission " << id << ": " << condition;
        used.insert(condition);
        EXPECT_EQ(row.at("icon"), icons.at(condition)) << "mission " << id;
        EXPECT_GT(row.at("targetAmount").get<int>(), 1) << "mission " << id;
        EXPECT_GT(row.at("rewardCoin").get<int>(), 0) << "mission " << id;
        const int descId = row.at("descId").get<int>();
        ExpectText(descId, "mission " + std::to_string(id));
        for (const char* column : {"Kr", "En"}) {
            const std::string text = strings_[descId][column];
            // The description is filled with a single value, so it has to use index 0 and no
            // other, in both languages.
            EXPECT_EQ(Placeholders(text), std::set<int>{0}) << descId << " " << column;
            const std::string filled = CompositeFormat::Format(text, 42);
            EXPECT_NE(filled.find("42"), std::string::npos) << descId << " " << column;
        }
    }
    // Each name in used was found in icons first, so equal sizes mean that all nine conditions
    // occur in some mission.
    EXPECT_EQ(used.size(), icons.size());
}

TEST_F(TableContent, BothLanguagesOfATextTakeTheSameArguments) {
    for (const auto& [id, row] : strings_) {
        ExpectText(id, "the string table");
        const std::string kr = row["Kr"], en = row["En"];
        const auto places = Placeholders(kr);
        // Sets are compared, so a translation may place or repeat its arguments differently, as
        // long as it uses the same indices.
        EXPECT_EQ(places, Placeholders(en)) << id;
        std::string out;
        // Covers the indices 0 to 2. Texts that use fewer must still format, with the rest
        // ignored.
        const CompositeArg args[] = {CompositeArg(1), CompositeArg(2), CompositeArg(3)};
        for (const std::string& text : {kr, en}) {
            out.clear();
            EXPECT_TRUE(CompositeFormat::TryFormat(text, args, out)) << id << ": " << text;
        }
    }
}

TEST(TableResources, TheBuildShipsTheTablesItWasGiven) {
    const std::filesystem::path built = std::filesystem::path(DEEPRUN_BINARY_DIR) / "assets/Table";
    // One file stands for the set. If it is there and another is not, the test fails below instead
    // of skipping.
    if (!std::filesystem::exists(built / "String.txt"))
        GTEST_SKIP() << "this build has no encrypted tables";
    for (const char* name : {"projectile", "submarine", "mission", "String"}) {
        std::ifstream in(built / (std::string(name) + ".txt"));
        std::stringstream text;
        text << in.rdbuf();
        const auto plain = UtilCryption::Decrypt(text.str());
        ASSERT_TRUE(plain) << name;
        // Comparing parsed values leaves out spacing and the order of the keys within a row.
        EXPECT_EQ(nlohmann::json::parse(*plain), ReadTable(name)) << name;
    }
}
