#pragma once
// The profile's file: atomic replacement, a backup copy of the last good save beside it, and
// damaged files moved aside instead of being overwritten. Free of the engine so tools and
// tests can use it directly.
#include <string>
#include <string_view>

#include "profile/ProfileJson.hpp"
#include "profile/User.hpp"

class SaveFile {
  public:
    // main: the save file's path, e.g. ".../zzzz_False.txt". debug: plain indented JSON.
    SaveFile(std::string mainPath, bool debug);
    // The game's own file, as chosen by the debug flag.
    static SaveFile ForGame();

    const std::string& Path() const { return m_path; }
    const std::string& BackupPath() const { return m_backupPath; }  // ".../zzzz_False.backup.txt"
    // ".../zzzz_False.damaged-<n>.txt", n one above the newest kept copy.
    std::string NextDamagedPath() const;
    // Damaged copies kept beside the save; older ones are removed.
    static constexpr int kDamagedKept = 5;
    // Removes the temporary files a killed save left and the damaged copies beyond the newest
    // kDamagedKept. Only while no other program uses the folder.
    void RemoveLeftovers() const;

    // The main file or its backup is there (a save has happened before).
    bool Exists() const;

    // The file's content for a profile: compact encrypted JSON, or indented plain JSON.
    std::string Encode(const User& user) const;
    // The same into a caller's buffer; false when the profile could not be encrypted.
    bool EncodeTo(const User& user, std::string& out) const;
    // Reads file content back; Invalid also covers text that does not decrypt.
    ProfileJson::ReadResult Decode(std::string_view content) const;

    // Writes the main file, then the backup, each with a single write over its old bytes (a
    // new or shrinking file is written beside and renamed over instead). A kill at any moment
    // leaves at least one of the two whole: the main file is complete before the backup is
    // touched. Either file alone keeps the progress, so each is tried whatever happened to the
    // other. True when at least one was written; error names each file that was not (it is
    // also set when the result is true). A profile that owns no submarine never replaces a
    // backup that owns one.
    bool Save(const User& user, std::string* error = nullptr) const;

    enum class LoadStatus {
        Missing,     // neither file exists: a first launch
        Loaded,      // read from the main file
        FromBackup,  // the main file was missing or damaged; the backup was read
        Unreadable,  // files exist, none reads; damaged ones were moved aside
        Denied,      // a file may not be read (permissions): nothing was touched; see error
    };
    struct LoadResult {
        LoadStatus status = LoadStatus::Missing;
        User user;
        std::string error;  // "cannot read <path>: Permission denied" when Denied
    };
    LoadResult Load() const;
    // False, with "cannot read <path>: Permission denied", when the main file or the backup
    // exists but may not be read.
    bool CheckAccess(std::string* error = nullptr) const;

  private:
    // The folder of the save file (the data folder for the game's own file).
    bool EnsureFolder(std::string* error) const;
    // Writes path + ".tmp" and renames it over path.
    static bool ReplaceFile(const std::string& path, std::string_view content, std::string* error);
    // One write over an existing file that is not longer than content; otherwise ReplaceFile.
    static bool StoreFile(const std::string& path, std::string_view content, std::string* error);
    // Renames a file that does not read so the next save cannot overwrite it; returns what was
    // done, for the one warning line of a load ("" when the rename failed, which logs an error).
    std::string MoveAside(const std::string& path, const std::string& reason) const;

    // Whether the backup on disk owns a submarine; unknown until read or written, then kept
    // so that the save on every coin reads no file.
    bool BackupOwnsSubmarine() const;

    std::string m_path;
    std::string m_backupPath;
    bool m_debug;
    mutable int m_backupHasSubmarine = -1;  // -1 unknown, 0 no, 1 yes
    mutable bool m_backupKeptSaid = false;
};
