/*
 * Pins the JSON text of a profile in both directions: the text the writer gives for a User, and
 * the status and User the reader gives for a text. Write takes a flag that picks the compact or
 * the indented form, WriteCompact fills a string the caller passes in, and ToJson builds a tree
 * whose dump is the reference for the direct writer. Read returns a status, an error text and a
 * user, so the reading tests check the status before they look at the user.
 */
#include <gtest/gtest.h>

#include <limits>

#include "profile/ProfileJson.hpp"

namespace {

// Submarine 1 is the one selected by default, so adding it makes the selection valid. The other
// members keep their defaults, which keeps the full expected text short enough to write out by
// hand.
User FirstTimeProfile() {
    User user;
    user.submarineGroup.AddSubmarine(1);
    return user;
}

TEST(ProfileJson, WritesMembersInTheSavedOrder) {
    EXPECT_EQ(ProfileJson::Write(FirstTimeProfile(), false),
              R"({"ver":0,"stagePlay":{"lastScore":0.0,"bestScore":0.0},"projectiles":{},)"
              R"("submarineGroup":{"selectMarineId":1,"submarines":{"1":{"id":1}}},"coin":0,)"
              R"("missionGroup":{"missionDatas":{}},"isRightHandUI":true})");

    // Projectile 3 is added before 1 and must be written first, so the order is that of adding and
    // not of the ids. An amount of 0 still keeps its entry.
    User user = FirstTimeProfile();
    user.SetProjectileAmount(3, 0);
    user.AddProjectile(1, 50);
    user.stagePlay.lastScore = 120.5f;
    // Must come out as 0.1. Widened to double and printed with all its digits, it would be
    // 0.10000000149011612.
    user.stagePlay.bestScore = 0.1f;
    user.missionGroup.missionDatas.Add(7, MissionData(7, 2));
    const std::string json = ProfileJson::Write(user, false);
    EXPECT_NE(json.find(R"("projectiles":{"3":{"id":3,"amount":0},"1":{"id":1,"amount":50}})"),
              std::string::npos)
        << json;
    EXPECT_NE(json.find(R"("lastScore":120.5,"bestScore":0.1})"), std::string::npos) << json;
    EXPECT_NE(json.find(R"("missionDatas":{"7":{"id":7,"cur":2,"isRecv":false}})"),
              std::string::npos);
}

// The save writes its text directly; it must be exactly what the document tree writes.
TEST(ProfileJson, DirectWriterMatchesTheDocumentTree) {
    // Covers the places where number formatting branches: whole values that need a ".0", powers of
    // ten around the switch to exponents, values near the float limit, negative zero, and NaN and
    // infinity, for which JSON has no number.
    const float scores[] = {0.f,
                            120.5f,
                            0.1f,
                            -3.25f,
                            1e10f,
                            1e-7f,
                            3.4e38f,
                            100.f,
                            1e15f,
                            1e16f,
                            7.f / 3,
                            65536.f,
                            -0.f,
                            1e-4f,
                            123456.789f,
                            std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity()};
    // One string serves all the calls, so WriteCompact has to replace its content; if it appended,
    // the second comparison would fail.
    std::string direct;
    for (const float score : scores) {
        User user = FirstTimeProfile();
        user.stagePlay.lastScore = score;
        // The negated value runs each case with the other sign as well, so infinity also tests
        // minus infinity.
        user.stagePlay.bestScore = -score;
        // The comma operator runs the write first and then yields direct, all within one macro
        // argument. The inner parentheses keep that comma from splitting the arguments.
        EXPECT_EQ((ProfileJson::WriteCompact(user, direct), direct),
                  ProfileJson::ToJson(user).dump())
            << score;
    }
    // Goes over what the loop left alone: the other members, both int limits, and maps with
    // several keys added out of order.
    User full;
    full.ver = -7;
    full.coin = std::numeric_limits<int>::min();
    full.isRightHandUI = false;
    full.submarineGroup.selectMarineId = 3;
    for (int id : {3, 1, 2})
        full.submarineGroup.AddSubmarine(id);
    full.SetProjectileAmount(2, std::numeric_limits<int>::max());
    full.SetProjectileAmount(1, 0);
    for (int id : {12, 4, 300}) {
        MissionData m(id, id * 2);
        m.isRecv = id == 4;
        full.missionGroup.missionDatas.Add(id, m);
    }
    // Removing 12 frees the first slot and 9 takes it, so the order becomes 9, 4, 300. The direct
    // writer has to follow the slots, not the order of the Add calls.
    full.missionGroup.missionDatas.Remove(12);
    full.missionGroup.missionDatas.Add(9, MissionData(9, 1));
    ProfileJson::WriteCompact(full, direct);
    EXPECT_EQ(direct, ProfileJson::ToJson(full).dump());
    EXPECT_EQ(ProfileJson::Write(full, false), direct);
}

TEST(ProfileJson, IndentedFormHasOneMemberPerLineAndTwoSpaces) {
    const std::string json = ProfileJson::Write(FirstTimeProfile(), true);
    // Sixteen characters reach from the brace through the "ver" line to the indent of the next
    // member. lastScore is one level deeper and so has four spaces.
    EXPECT_EQ(json.substr(0, 16), "{\n  \"ver\": 0,\n  ");
    EXPECT_NE(json.find("\n    \"lastScore\": 0.0,\n"), std::string::npos);
}

TEST(ProfileJson, ReadsAnyLetterCaseIgnoresUnknownMembersAndKeepsDefaults) {
    // The "amount" inside the submarine is an unknown member too, as a submarine is written with
    // an id only.
    auto read = ProfileJson::Read(R"({"COIN": 77, "Ver": 3, "designerNote": "x",
        "SUBMARINEGROUP": {"SelectMarineId": 2, "Submarines": {"2": {"ID": 2, "amount": 9}}},
        "stageplay": {"BESTSCORE": 12.25}, "extra": {"nested": [1, 2]}})");
    ASSERT_EQ(read.status, ProfileJson::Status::Ok) << read.error;
    EXPECT_EQ(read.user.coin, 77);
    EXPECT_EQ(read.user.ver, 3);
    EXPECT_EQ(read.user.submarineGroup.selectMarineId, 2);
    // Not null only if the selected id and the map key both came through: 2 is selected and 2 is
    // owned.
    ASSERT_TRUE(read.user.submarineGroup.GetSelectSubmarine());
    EXPECT_FLOAT_EQ(read.user.stagePlay.bestScore, 12.25f);
    EXPECT_FLOAT_EQ(read.user.stagePlay.lastScore, 0.0f);
    EXPECT_TRUE(read.user.isRightHandUI);
    EXPECT_TRUE(read.user.projectiles.empty());

    auto noCoin = ProfileJson::Read(R"({"isRightHandUI": false})");
    ASSERT_EQ(noCoin.status, ProfileJson::Status::Ok);
    EXPECT_EQ(noCoin.user.coin, 0);
    EXPECT_FALSE(noCoin.user.isRightHandUI);
}

TEST(ProfileJson, TheMapKeyNotTheInnerIdIsWhatLookupsUse) {
    auto read = ProfileJson::Read(R"({"projectiles": {"2": {"id": 9, "amount": 4}}})");
    ASSERT_EQ(read.status, ProfileJson::Status::Ok);
    // Key 2 and inner id 9 disagree on purpose: the amount 4 is found under 2, while 9 counts as
    // not owned and gives 0.
    EXPECT_EQ(read.user.GetProjectileAmount(2), 4);
    EXPECT_EQ(read.user.GetProjectileAmount(9), 0);
}

TEST(ProfileJson, MissionOrderSurvivesWritingAndReading) {
    User user;
    auto& missions = user.missionGroup.missionDatas;
    missions.Add(5, MissionData(5, 0));
    missions.Add(2, MissionData(2, 1));
    missions.Add(9, MissionData(9, 3));
    missions.Remove(5);
    missions.Add(4, MissionData(4, 0));  // takes 5's slot
    ASSERT_EQ(missions.Keys(), (std::vector<int>{4, 2, 9}));

    // The text lists 4, 2, 9 and reading has to add the entries in that order. A reader that
    // sorted its keys would give 2, 4, 9.
    auto read = ProfileJson::Read(ProfileJson::Write(user, false));
    ASSERT_EQ(read.status, ProfileJson::Status::Ok);
    EXPECT_EQ(read.user.missionGroup.missionDatas.Keys(), (std::vector<int>{4, 2, 9}));
    EXPECT_EQ(read.user.missionGroup.missionDatas.Find(9)->cur, 3);
}

TEST(ProfileJson, TellsNoProfileFromADamagedOne) {
    EXPECT_EQ(ProfileJson::Read("").status, ProfileJson::Status::NoProfile);
    EXPECT_EQ(ProfileJson::Read("null").status, ProfileJson::Status::NoProfile);
    // Each text breaks a rule: JSON cut short, a root that is no object, a coin that is text, a
    // fraction or above the int limit of 2147483647, a map key that is no number, a null or an
    // array in place of an object, a number for a bool, and 1e300, which fits a double but not a
    // float.
    for (const char* bad :
         {"{", "[1,2]", "42", "\"text\"", R"({"coin": "many"})", R"({"coin": 1.5})",
          R"({"coin": 3000000000})", R"({"projectiles": {"one": {"id": 1}}})",
          R"({"projectiles": {"1": null}})", R"({"projectiles": [1]})", R"({"isRightHandUI": 1})",
          R"({"stagePlay": {"bestScore": 1e300}})"}) {
        const auto read = ProfileJson::Read(bad);
        EXPECT_EQ(read.status, ProfileJson::Status::Invalid) << bad;
        EXPECT_FALSE(read.error.empty()) << bad;
    }
}

}  // namespace
