#pragma once
// Owns the live profile: reads the save file once at start-up (or creates a first-time
// profile) and rewrites it whenever asked. Saving is synchronous inside the calling frame.
#include <optional>
#include <string>
#include <string_view>

#include "core/SingletonComponent.hpp"
#include "profile/SaveFile.hpp"
#include "profile/User.hpp"

class DataManager : public SingletonComponent<DataManager> {
  public:
    DataManager() = default;

    // Loads the save file, or on a first launch gives submarine 1 and saves. Runs once.
    void Init();
    void SaveData();
    // Replaces the live profile by the saved one; keeps the live one when nothing reads.
    void LoadData();

    // The profile as encrypted compact JSON, for moving it elsewhere; false and "" on failure.
    bool GetUserData(std::string& userData) const;
    // Restores a profile from GetUserData's text and saves it; false, changing nothing, when
    // the text is not a profile.
    bool SetUserData(std::string_view encryptJson);

    User& user() { return m_user; }
    const User& user() const { return m_user; }
    // Saves that reached the disk since this manager was created (the run report shows it).
    int SaveCount() const { return m_saveCount; }

  private:
    // Reads the main file or its backup into the live profile; false when none reads.
    bool LoadSaved();
    // The first-time profile: submarine 1 owned and selected.
    void StartFresh();
    // The game's save file, made again only when the data folder or the debug flag changed, so
    // that a save builds no paths.
    const SaveFile& GameFile();

    bool m_isInit = false;
    int m_saveCount = 0;
    User m_user;
    std::optional<SaveFile> m_file;
    std::string m_fileFolder;
    bool m_fileDebug = false;
    // Set when a save file could not be read for lack of permission: nothing is saved then, so
    // the file stays as it is. The reason, as the program reports it.
    std::string m_accessError;
};
