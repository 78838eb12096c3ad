#pragma once
// Whole-file access and the folders the game uses. Paths are plain UTF-8 filesystem paths.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dr {

class Files {
  public:
    // The per-user data folder (save file, preferences). Defaults to SDL's pref path for
    // "DeepRun"; --data-dir overrides it. Created on first use.
    static const std::string& DataFolder();
    static void SetDataFolder(std::string folder);
    // Makes sure the data folder exists; false (with reason) when it cannot be created.
    static bool EnsureDataFolder(std::string* error = nullptr);

    static bool Exists(const std::string& path);
    static std::optional<std::string> ReadText(const std::string& path);
    // The same, telling why it failed: errorCode gets the errno (EACCES for no permission,
    // EISDIR for a folder), 0 on success.
    static std::optional<std::string> ReadText(const std::string& path, int& errorCode);
    static std::optional<std::vector<std::uint8_t>> ReadBinary(const std::string& path);

    // Plain write, creating or replacing the file. False with a reason on failure.
    static bool WriteText(const std::string& path, std::string_view data,
                          std::string* error = nullptr);
    // Writes a temporary file beside the target, flushes it to disk and renames it over the
    // target, so a crash mid-write leaves either the old or the new content, never a mix.
    static bool WriteTextAtomic(const std::string& path, std::string_view data,
                                std::string* error = nullptr);

    static bool Rename(const std::string& from, const std::string& to,
                       std::string* error = nullptr);
    static bool Remove(const std::string& path);

    // Joins a folder and a name with exactly one separator.
    static std::string Join(std::string_view folder, std::string_view name);
};

}  // namespace dr
