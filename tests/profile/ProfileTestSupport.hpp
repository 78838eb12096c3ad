/*
 * Gives each profile test its own surroundings by pointing process-wide state (data folder,
 * resource roots, debug flag, two singletons) at a temporary directory. SetUp goes in order of
 * dependence: folder, then resource root, then the tables written below it, and the DataManager
 * last. A test may call SetMissionTable or ResetDataManager midway to swap the table or imitate a
 * restart; neither deletes the save in the folder. TearDown destroys both managers before it
 * restores the roots and removes the folder.
 */
#pragma once
// A fresh data folder, a fresh DataManager and a small encrypted mission table per test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/GlobalApp.hpp"
#include "core/Singleton.hpp"
#include "core/UtilCryption.hpp"
#include "platform/core/World.hpp"
#include "platform/services/Files.hpp"
#include "platform/services/Log.hpp"
#include "platform/services/Prefs.hpp"
#include "platform/services/Resources.hpp"
#include "profile/DataManager.hpp"
#include "profile/SaveFile.hpp"
#include "support/TempDir.hpp"
#include "tables/TBManager.hpp"

namespace profile_test {

using test_support::MakeTempDir;

// Ten missions of every kind; ids 1..10, file order 1..10.
inline const char* kMissionTable = R"([
  {"Id": 1, "condition": "KIllShark", "targetAmount": 5, "rewardCoin": 100, "icon": "a", "descId": 301},
  {"Id": 2, "condition": "KIllShark", "targetAmount": 10, "rewardCoin": 10, "icon": "b", "descId": 302},
  {"Id": 3, "condition": "Distance", "targetAmount": 500, "rewardCoin": 20, "icon": "c", "descId": 303},
  {"Id": 4, "condition": "DestroyBomb", "targetAmount": 3, "rewardCoin": 30, "icon": "d", "descId": 304},
  {"Id": 5, "condition": "UseRocket", "targetAmount": 3, "rewardCoin": 30, "icon": "e", "descId": 305},
  {"Id": 6, "condition": "UseShield", "targetAmount": 3, "rewardCoin": 30, "icon": "f", "descId": 306},
  {"Id": 7, "condition": "CollectShield", "targetAmount": 2, "rewardCoin": 30, "icon": "g", "descId": 307},
  {"Id": 8, "condition": "CollectMagnet", "targetAmount": 2, "rewardCoin": 30, "icon": "h", "descId": 308},
  {"Id": 9, "condition": "CollectBullet", "targetAmount": 2, "rewardCoin": 30, "icon": "i", "descId": 309},
  {"Id": 10, "condition": "PlayGame", "targetAmount": 3, "rewardCoin": 30, "icon": "j", "descId": 310}
])";

class ProfileFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        dr::Log::SetEcho(false);
        GlobalApp::isDebug = false;
        dataDir_ = MakeTempDir("profile");
        ASSERT_FALSE(dataDir_.empty());
        dr::Files::SetDataFolder(dataDir_);
        dr::Prefs::Reload();
        // Taken before SetRoots replaces them below, because TearDown has nothing else to restore
        // them from.
        savedRoots_ = dr::Resources::Roots();
        resourceDir_ = dataDir_ + "/resources";
        std::filesystem::create_directories(resourceDir_ + "/Table");
        dr::Resources::SetRoots({resourceDir_});
        SetMissionTable(kMissionTable);
        ResetDataManager();
    }

    void TearDown() override {
        // Leave no manager behind: the next test, or the leak check at exit, starts clean.
        if (DataManager::HasInstance()) DataManager::instance().ForceDestroy();
        TBManager::instance().ForceDestroy();
        dr::World::Get().Reset();
        dr::Resources::SetRoots(savedRoots_);
        GlobalApp::isDebug = false;
        // With an error_code, remove_all reports a failed deletion instead of throwing, so a
        // leftover folder does not fail the test.
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    // Writes the table resources and reloads the table manager from them.
    void SetMissionTable(const std::string& json) {
        WriteTable("mission", json);
        // The old manager goes first, so rows of the previous table cannot linger; instance() then
        // makes a new one for Init to fill.
        TBManager::instance().ForceDestroy();
        TBManager::instance().Init();
    }
    void WriteTable(const std::string& name, const std::string& json) {
        // Tables are stored as encrypted text, so plain JSON goes through Encrypt first; "mission"
        // ends up in Table/mission.txt under the resource root.
        ASSERT_TRUE(dr::Files::WriteText(resourceDir_ + "/Table/" + name + ".txt",
                                         UtilCryption::Encrypt(json)));
    }

    // A restart of the game process: a new DataManager reading the same folder.
    DataManager& ResetDataManager() {
        // instance() creates a manager when there is none, so the check avoids making one just to
        // destroy it.
        if (DataManager::HasInstance()) DataManager::instance().ForceDestroy();
        dr::World::Get().Reset();
        return DataManager::instance();
    }

    std::string SavePath() const { return GlobalApp::GetAppLocalFileName(); }
    // A missing save reads as empty text, so this cannot tell it from an empty file.
    std::string ReadSave() const { return dr::Files::ReadText(SavePath()).value_or(""); }

    std::string dataDir_;
    std::string resourceDir_;
    std::vector<std::string> savedRoots_;
};

}  // namespace profile_test
