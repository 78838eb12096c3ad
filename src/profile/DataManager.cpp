#include "profile/DataManager.hpp"

#include "core/GlobalApp.hpp"
#include "core/UtilCryption.hpp"
#include "platform/services/Files.hpp"
#include "platform/services/Log.hpp"
#include "profile/ProfileJson.hpp"
#include "profile/ProfileRepair.hpp"
#include "profile/SaveFile.hpp"
#include "tables/TBManager.hpp"
#include "util/CDebug.hpp"

namespace {

// A submarine this version can fly: one of the table's, or of the three built in when the
// table did not load.
bool IsKnownSubmarine(int id) {
    const TBManager& tables = TBManager::instance();
    if (!tables.GetSubmarines().empty()) return tables.GetSubmarine(id) != nullptr;
    return id >= Submarine::Submarine1Id && id <= Submarine::Submarine3Id;
}

std::string FileNameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void DataManager::Init() {
    if (m_isInit) return;
    const SaveFile file = SaveFile::ForGame();
    if (!file.Exists()) {
        StartFresh();
        CDebug::log("DataManager: a first-time profile was saved to " + FileNameOf(file.Path()));
    } else if (!LoadSaved()) {
        if (!m_accessError.empty()) {
            // Not damage: the file is left alone, and the program stops before anything saves.
            dr::Log::Error("DataManager: " + m_accessError);
        } else {
            // Every file there was damaged and is now kept aside: start as a new player would.
            m_user = User{};
            StartFresh();
        }
    } else {
        CDebug::log("DataManager: the profile was read from " + FileNameOf(file.Path()));
    }
    file.RemoveLeftovers();
    m_isInit = true;
}

void DataManager::StartFresh() {
    if (m_user.submarineGroup.AddSubmarine(Submarine::Submarine1Id)) {
        m_user.submarineGroup.selectMarineId = Submarine::Submarine1Id;
    }
    SaveData();
}

const SaveFile& DataManager::GameFile() {
    const std::string& folder = dr::Files::DataFolder();
    // m_fileFolder and m_fileDebug record what m_file was built under, so a change in either one
    // rebuilds it.
    if (!m_file || m_fileFolder != folder || m_fileDebug != GlobalApp::isDebug) {
        m_file.emplace(SaveFile::ForGame());
        m_fileFolder = folder;
        m_fileDebug = GlobalApp::isDebug;
    }
    return *m_file;
}

void DataManager::SaveData() {
    if (!m_accessError.empty()) return;
    std::string error;
    if (GameFile().Save(m_user, &error)) ++m_saveCount;
    if (!error.empty()) dr::Log::Error("DataManager: saving failed: " + error);
}

void DataManager::LoadData() {
    LoadSaved();
}

bool DataManager::LoadSaved() {
    auto loaded = SaveFile::ForGame().Load();
    switch (loaded.status) {
        case SaveFile::LoadStatus::Loaded:
            m_user = std::move(loaded.user);
            m_user.missionGroup.DropUnknownMissions();
            // The repaired values go to the file at once, as the player will see them.
            if (ProfileRepair::Repair(m_user, IsKnownSubmarine) > 0) SaveData();
            return true;
        case SaveFile::LoadStatus::FromBackup:
            m_user = std::move(loaded.user);
            m_user.missionGroup.DropUnknownMissions();
            ProfileRepair::Repair(m_user, IsKnownSubmarine);
            // Put the main file back now rather than on the next coin.
            SaveData();
            return true;
        case SaveFile::LoadStatus::Denied:
            m_accessError = loaded.error;
            return false;
        case SaveFile::LoadStatus::Unreadable:
        case SaveFile::LoadStatus::Missing:
            break;
    }
    return false;
}

bool DataManager::GetUserData(std::string& userData) const {
    userData = UtilCryption::Encrypt(ProfileJson::Write(m_user, false));
    return !userData.empty();
}

bool DataManager::SetUserData(std::string_view encryptJson) {
    auto plain = UtilCryption::Decrypt(encryptJson);
    if (!plain) return false;
    auto read = ProfileJson::Read(*plain);
    if (read.status != ProfileJson::Status::Ok) return false;
    m_user = std::move(read.user);
    m_user.missionGroup.DropUnknownMissions();
    ProfileRepair::Repair(m_user, IsKnownSubmarine);
    SaveData();
    return true;
}
