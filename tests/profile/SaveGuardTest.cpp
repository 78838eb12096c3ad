// What the save file and the profile guard against: one unwritable file, a backup about to be
// replaced by a profile without a submarine, values no game should play with, coins at the top.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ProfileTestSupport.hpp"
#include "platform/services/Log.hpp"
#include "profile/GlobalValue.hpp"
#include "profile/ProfileRepair.hpp"
#include "profile/SaveFile.hpp"

namespace {

using profile_test::ProfileFixture;
namespace fs = std::filesystem;

// Exercises SaveFile directly in the test's folder. File() builds a new object on each call, so
// whatever one SaveFile remembers between saves is not shared with the next; a test that needs
// that memory keeps the object in a variable.
class SaveGuard : public ProfileFixture {
  protected:
    SaveFile File() const { return SaveFile(dataDir_ + "/zzzz_False.txt", false); }
    // Decodes one named file by itself, so the main file and the backup can be checked separately.
    // A bad status fails the test but does not stop it; the user is returned all the same.
    User Read(const std::string& path) const {
        auto read = File().Decode(dr::Files::ReadText(path).value_or(""));
        EXPECT_EQ(read.status, ProfileJson::Status::Ok) << path << ": " << read.error;
        return read.user;
    }
    static User Owning(std::vector<int> ids, int coin) {
        User user;
        for (int id : ids)
            user.submarineGroup.AddSubmarine(id);
        user.coin = coin;
        return user;
    }
};

TEST_F(SaveGuard, EitherFileAloneKeepsTheProgressAndTheOtherIsNamed) {
    for (bool mainBlocked : {true, false}) {
        SCOPED_TRACE(mainBlocked ? "main blocked" : "backup blocked");
        // remove_all, because the round before left a folder with files' name at one of these two
        // paths.
        fs::remove_all(dataDir_ + "/zzzz_False.txt");
        fs::remove_all(dataDir_ + "/zzzz_False.backup.txt");
        const SaveFile file = File();
        const std::string blocked = mainBlocked ? file.Path() : file.BackupPath();
        const std::string open = mainBlocked ? file.BackupPath() : file.Path();
        // A folder where the file should be makes the write fail whatever the user's rights, which
        // permission bits would not do for root.
        fs::create_directories(blocked);
        std::string error;
        // Save succeeds as long as one of the two files was written, yet still fills in the error
        // with the path that failed.
        EXPECT_TRUE(file.Save(Owning({1}, 77), &error));
        EXPECT_NE(error.find(blocked), std::string::npos) << error;
        // Neither path is contained in the other ("zzzz_False.txt" and "zzzz_False.backup.txt"),
        // so this search cannot match the blocked one by accident.
        EXPECT_EQ(error.find(open), std::string::npos) << error;
        EXPECT_EQ(Read(open).coin, 77);
    }
    // The backup is still blocked from the last round; now the main file is too.
    fs::remove(dataDir_ + "/zzzz_False.txt");
    fs::create_directories(dataDir_ + "/zzzz_False.txt");
    std::string error;
    // With both paths taken by folders nothing can be stored, and only then is the result false.
    EXPECT_FALSE(File().Save(Owning({1}, 1), &error)) << "neither file could be written";
    EXPECT_NE(error.find("zzzz_False.backup.txt"), std::string::npos) << error;
}

TEST_F(SaveGuard, AProfileWithoutASubmarineNeverReplacesABackupThatHasOne) {
    // Main file and backup now both hold 900 coins and two submarines.
    ASSERT_TRUE(File().Save(Owning({1, 2}, 900)));
    dr::LogCapture capture;
    const SaveFile later = File();  // a new program: what the backup holds is read from disk
    // The main file follows each save, 0 coins and then 3, while the backup stays at 900.
    ASSERT_TRUE(later.Save(Owning({}, 0)));
    ASSERT_TRUE(later.Save(Owning({}, 3)));
    EXPECT_EQ(Read(later.Path()).coin, 3);
    EXPECT_EQ(Read(later.BackupPath()).coin, 900);
    // Two saves held the backup back, but the same SaveFile object reports it once.
    EXPECT_EQ(capture.CountContaining("keeps the last one that did"), 1u);
    // Once the profile owns a submarine again, the backup follows it.
    ASSERT_TRUE(later.Save(Owning({1}, 5)));
    EXPECT_EQ(Read(later.BackupPath()).coin, 5);
}

TEST_F(SaveGuard, ReadValuesAreRepairedWithOneWarningEach) {
    // Stands in for the submarine table: ids 1 to 3 exist, so 42 is an id this game does not know.
    const auto known = [](int id) { return id >= 1 && id <= 3; };
    struct Case {
        const char* what;
        std::function<void(User&)> make;
        // Expected twice over: as the return value of Repair and as the number of warnings in the
        // log.
        int warnings;
        std::function<void(const User&)> check;
    };
    const Case cases[] = {
        {"a sound profile",
         [](User& u) {
             u = Owning({1, 2}, 10);
             u.submarineGroup.selectMarineId = 2;
         },
         0, [](const User& u) { EXPECT_EQ(u.submarineGroup.selectMarineId, 2); }},
        {"negative coins and ammunition",
         [](User& u) {
             // The coins and the ammunition of type 1 are each raised to 0, which makes two
             // warnings; the 4 of type 2 is valid and stays.
             u = Owning({1}, -5);
             u.SetProjectileAmount(1, -3);
             u.SetProjectileAmount(2, 4);
         },
         2,
         [](const User& u) {
             EXPECT_EQ(u.coin, 0);
             EXPECT_EQ(u.GetProjectileAmount(1), 0);
             EXPECT_EQ(u.GetProjectileAmount(2), 4);
         }},
        {"a selection that is not owned",
         [](User& u) {
             // 1 is a known id but not owned. The selection moves to 2, although 3 was added
             // first.
             u = Owning({3, 2}, 1);
             u.submarineGroup.selectMarineId = 1;
         },
         1, [](const User& u) { EXPECT_EQ(u.submarineGroup.selectMarineId, 2); }},
        {"an unknown submarine selected",
         [](User& u) {
             u = Owning({42, 3}, 1);
             u.submarineGroup.selectMarineId = 42;
         },
         1,
         [](const User& u) {
             EXPECT_EQ(u.submarineGroup.selectMarineId, 3);
             EXPECT_TRUE(u.submarineGroup.IsExist(42)) << "kept for a newer version";
         }},
        {"nothing known owned",
         [](User& u) {
             // No owned submarine is known, so the selection falls back to id 1 even though this
             // profile was not given it.
             u = Owning({42}, 1);
             u.submarineGroup.selectMarineId = 42;
         },
         1, [](const User& u) { EXPECT_EQ(u.submarineGroup.selectMarineId, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        User user;
        c.make(user);
        // Starts after the profile is built, so that the count holds just what Repair logs.
        dr::LogCapture capture;
        EXPECT_EQ(ProfileRepair::Repair(user, known), c.warnings);
        EXPECT_EQ(capture.Count(dr::LogLevel::Warning), static_cast<std::size_t>(c.warnings));
        c.check(user);
    }
}

TEST_F(SaveGuard, CoinsStopAtTheLargestAmountInsteadOfWrapping) {
    DataManager& data = DataManager::instance();
    data.Init();
    // One below the top: the first coin reaches INT_MAX exactly, and the second would overflow a
    // signed int, which C++ leaves undefined.
    data.user().coin = INT_MAX - 1;
    GlobalValue::AddCoin(1);
    GlobalValue::AddCoin(1);
    EXPECT_EQ(GlobalValue::Coin(), INT_MAX);
    // The capped amount is also on disk without an explicit save here, so AddCoin stores the
    // profile itself.
    EXPECT_EQ(Read(SavePath()).coin, INT_MAX);
}

}  // namespace
