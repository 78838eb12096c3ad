/*
 * Moves the profile between memory, the save file and an encrypted text form. Init must run before
 * the profile is used as the saved one; it loads the file or falls back to StartFresh. Loads and
 * restores fill a separate User first and replace m_user only on success, then drop missions that
 * the table no longer knows. All writes to the file go through SaveData.
 */
#include "profile/DataManager.hpp"

#include "platform/services/Files.hpp"
#include "platform/services/Log.hpp"
#include "profile/GlobalApp.hpp"
#include "profile/ProfileJson.hpp"
#include "profile/SaveFile.hpp"
#include "profile/UtilCryption.hpp"

void DataManager::Init() {
    if (m_isInit) return;
    if (!SaveFile::ForGame().Exists()) {
        StartFresh();
    } else if (!LoadSaved()) {
        // Every file there was damaged and is now kept aside: start as a new player would.
        m_user = User{};
        StartFresh();
    }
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

// A failed write is logged and not counted; the live profile stays as it is, so a later call can
// try again.
void DataManager::SaveData() {
    std::string error;
    if (GameFile().Save(m_user, &error)) {
        ++m_saveCount;
    } else {
        dr::Log::Error(error);
    }
}

void DataManager::LoadData() {
    LoadSaved();
}

bool DataManager::LoadSaved() {
    auto loaded = SaveFile::ForGame().Load();
    switch (loaded.status) {
        case SaveFile::LoadStatus::Loaded:
            m_user = std::move(loaded.user);
            // Nothing is written on this path, so dropped missions leave the file only with the
            // next save.
            m_user.missionGroup.DropUnknownMissions();
            return true;
        case SaveFile::LoadStatus::FromBackup:
            m_user = std::move(loaded.user);
            m_user.missionGroup.DropUnknownMissions();
            // Put the main file back now rather than on the next coin.
            SaveData();
            return true;
        case SaveFile::LoadStatus::Unreadable:
        case SaveFile::LoadStatus::Missing:
            // Neither case has touched m_user, which lets LoadData keep the live profile and lets
            // Init start afresh.
            break;
    }
    return false;
}

bool DataManager::GetUserData(std::string& userData) const {
    userData = UtilCryption::Encrypt(ProfileJson::Write(m_user, false));
    return !userData.empty();
}

bool DataManager::SetUserData(std::string_view encryptJson) {
    // Both decrypting and parsing must succeed before m_user changes. A true result means that the
    // live profile was replaced; a failed write afterwards is only logged.
    auto plain = UtilCryption::Decrypt(encryptJson);
    if (!plain) return false;
    auto read = ProfileJson::Read(*plain);
    if (read.status != ProfileJson::Status::Ok) return false;
    m_user = std::move(read.user);
    m_user.missionGroup.DropUnknownMissions();
    SaveData();
    return true;
}
