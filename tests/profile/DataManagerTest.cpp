/*
 * Checks how the player's profile travels between memory and disk: first launch, saving, restart,
 * recovery from damaged files, and export and import. The tests change the profile through
 * DataManager or GlobalValue, then decode the files separately, so that what was written is
 * compared with what was meant. A restart is played by ResetDataManager followed by Init, and the
 * checks after it use the reference the reset returns. Where messages matter, a LogCapture is
 * opened just before the step under test, which keeps earlier messages out of the count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "ProfileTestSupport.hpp"
#include "core/Base64.hpp"
#include "platform/services/Log.hpp"
#include "profile/GlobalValue.hpp"
#include "profile/PrefKeys.hpp"
#include "profile/ProfileJson.hpp"
#include "profile/SaveFile.hpp"

namespace {

using profile_test::ProfileFixture;
namespace fs = std::filesystem;

class SaveData : public ProfileFixture {
  protected:
    // Works for the main file and the backup alike, decoding with the debug flag as it stands at
    // the call. A missing file is reported and then decoded as empty text. The checks are EXPECT
    // because ASSERT cannot be used in a function that returns a value, so a user comes back even
    // after a failure.
    User ReadBack(const std::string& path) {
        auto text = dr::Files::ReadText(path);
        EXPECT_TRUE(text) << path;
        auto read = SaveFile(path, GlobalApp::isDebug).Decode(text.value_or(""));
        EXPECT_EQ(read.status, ProfileJson::Status::Ok) << read.error;
        return read.user;
    }
    std::vector<std::string> DamagedFiles() {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dataDir_)) {
            const auto name = entry.path().filename().string();
            if (name.find(".damaged-") != std::string::npos) names.push_back(name);
        }
        // A directory iterator promises no order, so the names are sorted before tests compare
        // whole lists. The order is that of text: "damaged-10" would come before "damaged-2".
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(SaveData, FirstLaunchSavesSubmarineOneOwnedAndSelected) {
    EXPECT_EQ(fs::path(SavePath()).filename(), "zzzz_False.txt");
    DataManager& data = DataManager::instance();
    data.Init();
    ASSERT_TRUE(dr::Files::Exists(SavePath()));
    const std::string content = ReadSave();
    // Finding no character outside this set means the whole file is Base64; a trailing line break
    // would already fail.
    EXPECT_EQ(content.find_first_not_of(
                  "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos)
        << "one line of Base64, no line break";
    EXPECT_EQ(UtilCryption::Decrypt(content),
              R"({"ver":0,"stagePlay":{"lastScore":0.0,"bestScore":0.0},"projectiles":{},)"
              R"("submarineGroup":{"selectMarineId":1,"submarines":{"1":{"id":1}}},"coin":0,)"
              R"("missionGroup":{"missionDatas":{}},"isRightHandUI":true})");

    // Second launch: read, nothing added again.
    data.user().coin = 40;
    data.user().submarineGroup.AddSubmarine(2);
    data.user().submarineGroup.SetSelectSubmarine(2);
    data.SaveData();
    // The reset stands in for closing the game. The key list {1, 2} below also shows that the
    // first-launch gift of submarine 1 is not repeated on a profile that was read.
    DataManager& again = ResetDataManager();
    again.Init();
    EXPECT_EQ(again.user().coin, 40);
    EXPECT_EQ(again.user().submarineGroup.selectMarineId, 2);
    EXPECT_EQ(again.user().submarineGroup.submarines.Keys(), (std::vector<int>{1, 2}));
}

TEST_F(SaveData, AMissingDataFolderIsCreatedByTheFirstSave) {
    // Several levels are missing here, and Init alone has to create them, as no test step saves
    // explicitly.
    dr::Files::SetDataFolder(dataDir_ + "/not/there/yet");
    DataManager::instance().Init();
    EXPECT_TRUE(dr::Files::Exists(dataDir_ + "/not/there/yet/zzzz_False.txt"));
    EXPECT_EQ(ReadBack(SavePath()).submarineGroup.selectMarineId, 1);
}

TEST_F(SaveData, DebugFlagWritesIndentedPlainJsonUnderItsOwnName) {
    // The flag must be set before Init, since it decides both the file name and the format of the
    // first save.
    GlobalApp::isDebug = true;
    EXPECT_EQ(fs::path(SavePath()).filename(), "zzzz_True.txt");
    DataManager::instance().Init();
    const std::string content = ReadSave();
    EXPECT_EQ(content.substr(0, 2), "{\n");
    EXPECT_EQ(ProfileJson::Read(content).status, ProfileJson::Status::Ok);
    EXPECT_FALSE(dr::Files::Exists(dataDir_ + "/zzzz_False.txt"));
}

TEST_F(SaveData, EverySaveRewritesTheFileAndItsBackupLeavingNothingStale) {
    DataManager& data = DataManager::instance();
    data.Init();
    // Both files are read after every save, so the backup must hold the newest profile, not the
    // one before it.
    for (int coin = 1; coin <= 5; ++coin) {
        data.user().coin = coin;
        data.SaveData();
        EXPECT_EQ(ReadBack(SavePath()).coin, coin);
        EXPECT_EQ(ReadBack(SaveFile::ForGame().BackupPath()).coin, coin);
    }
    // A shorter save leaves nothing of the longer one behind in either file.
    data.user().SetProjectileAmount(1, 5000);
    data.user().SetProjectileAmount(2, 70);
    data.SaveData();
    // Dropping both amounts makes the next text shorter, so leftover bytes from the previous save
    // would show up when the files are read back.
    data.user().projectiles.clear();
    data.SaveData();
    EXPECT_TRUE(ReadBack(SavePath()).projectiles.empty());
    EXPECT_TRUE(ReadBack(SaveFile::ForGame().BackupPath()).projectiles.empty());
    for (const auto& entry : fs::directory_iterator(dataDir_)) {
        EXPECT_EQ(entry.path().extension(), entry.path().filename() == "resources" ? "" : ".txt")
            << "no temporary file left behind: " << entry.path();
    }
}

TEST_F(SaveData, AFailedSaveIsLoggedAndKeepsTheProfileInMemory) {
    DataManager& data = DataManager::instance();
    data.Init();
    data.user().coin = 7;
    data.SaveData();
    // A folder where the file should be makes the write fail.
    dr::Files::Remove(SavePath());
    // The folder takes the very path of the save, so it exists but cannot be opened for writing as
    // a file.
    fs::create_directory(SavePath());
    dr::LogCapture capture;
    data.user().coin = 8;
    data.SaveData();
    EXPECT_EQ(capture.Count(dr::LogLevel::Error), 1u);
    EXPECT_EQ(data.user().coin, 8);
}

// A damaged save is kept aside under a telling name, never overwritten; the backup carries on.
TEST_F(SaveData, ThePlayerKeepsEveryCoinThroughADamagedSaveFile) {
    DataManager& data = DataManager::instance();
    data.Init();
    for (int i = 0; i < 30; ++i)
        GlobalValue::Coin(GlobalValue::Coin() + 1);
    // 30 characters are not a whole number of four-character Base64 groups, so the cut text cannot
    // decode. The backup still holds all 30 coins, because each call of the coin setter above
    // saved.
    const std::string damaged = ReadSave().substr(0, 30);
    ASSERT_TRUE(dr::Files::WriteText(SavePath(), damaged));

    dr::LogCapture capture;
    DataManager& restarted = ResetDataManager();
    restarted.Init();
    EXPECT_EQ(restarted.user().coin, 30);
    EXPECT_EQ(capture.Count(dr::LogLevel::Warning), 1u);
    EXPECT_TRUE(capture.Contains("zzzz_False.damaged-1.txt"));
    EXPECT_EQ(DamagedFiles(), (std::vector<std::string>{"zzzz_False.damaged-1.txt"}));
    EXPECT_EQ(dr::Files::ReadText(dataDir_ + "/zzzz_False.damaged-1.txt"), damaged);
    EXPECT_EQ(ReadBack(SavePath()).coin, 30) << "the main file is put back at once";
}

TEST_F(SaveData, UnreadableFilesWithoutABackupStartAsAFirstLaunch) {
    // Each case gets one step further before it fails: no text, bad Base64, 20 bytes that are not
    // whole 16-byte blocks, text that is not JSON, JSON without a profile, and a field of the
    // wrong type.
    const struct {
        const char* what;
        std::string content;
    } cases[] = {
        {"empty", ""},
        {"not Base64", "this is not a save"},
        {"not whole blocks", Base64::Encode(std::string(20, 'x'))},
        {"not JSON", UtilCryption::Encrypt("{coin:")},
        {"no profile", UtilCryption::Encrypt("null")},
        {"wrong shape", UtilCryption::Encrypt(R"({"coin":"lots"})")},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Damaged copies pile up in the same folder from round to round, so round n expects n of
        // them until the limit kDamagedKept is reached.
        ++n;
        // The round before saved a new profile to the backup as well; left in place, it would be
        // read instead of causing a first launch.
        dr::Files::Remove(SaveFile::ForGame().BackupPath());
        ASSERT_TRUE(dr::Files::WriteText(SavePath(), c.content));
        dr::LogCapture capture;
        DataManager& data = ResetDataManager();
        data.Init();
        EXPECT_EQ(data.user().coin, 0);
        EXPECT_EQ(data.user().submarineGroup.submarines.Keys(), (std::vector<int>{1}));
        EXPECT_EQ(data.user().submarineGroup.selectMarineId, 1);
        EXPECT_EQ(capture.Count(dr::LogLevel::Warning), 1u);
        EXPECT_EQ(capture.Count(dr::LogLevel::Error), 0u);
        // Only the newest damaged copies are kept.
        EXPECT_EQ(DamagedFiles().size(), std::min<std::size_t>(n, SaveFile::kDamagedKept));
        EXPECT_EQ(ReadBack(SavePath()).submarineGroup.submarines.size(), 1u);
    }
}

TEST_F(SaveData, ADamagedFileAndADamagedBackupAreBothKeptWithOneWarning) {
    DataManager::instance().Init();
    GlobalValue::Coin(5);
    // "torn" is valid Base64, but its 3 bytes are not a whole cipher block. The backup below is
    // emptied, not removed, so it counts as damaged and is kept aside too.
    ASSERT_TRUE(dr::Files::WriteText(SavePath(), "torn"));
    ASSERT_TRUE(dr::Files::WriteText(SaveFile::ForGame().BackupPath(), ""));

    dr::LogCapture capture;
    DataManager& data = ResetDataManager();
    data.Init();
    EXPECT_EQ(capture.Count(dr::LogLevel::Warning), 1u);
    EXPECT_TRUE(capture.Contains("new profile"));
    EXPECT_EQ(DamagedFiles(),
              (std::vector<std::string>{"zzzz_False.damaged-1.txt", "zzzz_False.damaged-2.txt"}));
    EXPECT_EQ(data.user().coin, 0);
    EXPECT_EQ(data.user().submarineGroup.submarines.Keys(), (std::vector<int>{1}));
    EXPECT_EQ(ReadBack(SaveFile::ForGame().BackupPath()).submarineGroup.selectMarineId, 1);
}

TEST_F(SaveData, LoadDataKeepsTheLiveProfileWhenNothingReads) {
    DataManager& data = DataManager::instance();
    data.Init();
    // The 12 coins are never saved, so they survive only if LoadData leaves the profile in memory
    // alone. Init, by contrast, would start a new one when no file can be read.
    data.user().coin = 12;
    dr::Files::Remove(SavePath());
    dr::Files::Remove(SaveFile::ForGame().BackupPath());
    data.LoadData();
    EXPECT_EQ(data.user().coin, 12);
    EXPECT_FALSE(dr::Files::Exists(SavePath())) << "loading never writes";
}

TEST_F(SaveData, UserDataMovesAProfileAndRejectsBadTexts) {
    DataManager& data = DataManager::instance();
    data.Init();
    data.user().coin = 99;
    std::string exported;
    ASSERT_TRUE(data.GetUserData(exported));
    EXPECT_EQ(UtilCryption::Decrypt(exported), ProfileJson::Write(data.user(), false));

    // The value 1 differs from the exported 99 and from a new profile's 0, so a rejected text that
    // still changed the profile would be noticed. "[1]" is valid JSON, but an array instead of a
    // profile.
    data.user().coin = 1;
    for (const std::string& bad : {std::string(""), std::string("garbage"),
                                   UtilCryption::Encrypt("null"), UtilCryption::Encrypt("[1]")}) {
        EXPECT_FALSE(data.SetUserData(bad)) << bad;
        EXPECT_EQ(data.user().coin, 1);
    }
    ASSERT_TRUE(data.SetUserData(exported));
    EXPECT_EQ(data.user().coin, 99);
    // A successful import is saved at once, without a call to SaveData.
    EXPECT_EQ(ReadBack(SavePath()).coin, 99);
}

TEST_F(SaveData, OnlyTheCoinSetterSaves) {
    DataManager& data = DataManager::instance();
    data.Init();
    // Init has just written the file. Removing it turns its mere existence into proof of a later
    // save.
    dr::Files::Remove(SavePath());
    EXPECT_EQ(GlobalValue::Bullet(), 0);
    EXPECT_EQ(GlobalValue::Rocket(), 0);
    GlobalValue::Bullet(10);
    GlobalValue::Rocket(-2);
    EXPECT_EQ(data.user().GetProjectileAmount(Projectile::BulletId), 10);
    EXPECT_EQ(GlobalValue::Rocket(), -2);
    EXPECT_FALSE(dr::Files::Exists(SavePath()));

    int writes = 0;
    for (int i = 0; i < 30; ++i) {
        GlobalValue::Coin(GlobalValue::Coin() + 1);
        if (dr::Files::Exists(SavePath())) ++writes;
        // Removing the file each time makes every round prove its own write, so 30 coins must give
        // 30 saves.
        dr::Files::Remove(SavePath());
    }
    EXPECT_EQ(writes, 30);
    EXPECT_EQ(GlobalValue::Coin(), 30);
}

TEST_F(SaveData, SetScoreKeepsTheBestAndSaves) {
    DataManager& data = DataManager::instance();
    data.Init();
    StagePlay& stage = data.user().stagePlay;
    stage.SetScore(120.5f);
    // The lower score replaces lastScore but not bestScore. No SaveData call follows, so the 80
    // read back from disk was written by SetScore itself.
    stage.SetScore(80.0f);
    EXPECT_EQ(stage.lastScore, 80.0f);
    EXPECT_EQ(stage.bestScore, 120.5f);
    EXPECT_EQ(ReadBack(SavePath()).stagePlay.lastScore, 80.0f);
    stage.SetScore(120.5f);
    EXPECT_EQ(stage.bestScore, 120.5f);
}

TEST_F(SaveData, StoredPreferenceDefaults) {
    const std::pair<std::string_view, int> keys[] = {{PrefKeys::Bgm, 1},
                                                     {PrefKeys::Sfx, 1},
                                                     {PrefKeys::Vibration, 1},
                                                     {PrefKeys::HighestMission, 1}};
    for (const auto& [key, expected] : keys) {
        // The keys must be absent first, or the values below could be stored ones instead of the
        // defaults.
        EXPECT_FALSE(dr::Prefs::HasKey(key));
    }
    EXPECT_EQ(dr::Prefs::GetInt(PrefKeys::Bgm, PrefKeys::BgmDefault), 1);
    EXPECT_EQ(dr::Prefs::GetInt(PrefKeys::Sfx, PrefKeys::SfxDefault), 1);
    EXPECT_EQ(dr::Prefs::GetInt(PrefKeys::Vibration, PrefKeys::VibrationDefault), 1);
    EXPECT_EQ(GlobalValue::HighestMission(), 1);
    GlobalValue::HighestMission(4);
    // Reading by the literal name with a fallback of 0 shows that the 4 was really stored, and
    // ties the key to the name that existing preferences use.
    EXPECT_EQ(dr::Prefs::GetInt("HighestMission", 0), 4);
    EXPECT_FALSE(dr::Files::Exists(SavePath())) << "preferences never touch the save file";
}

}  // namespace
