#pragma once
// Stored preferences: integer values by key, kept in "prefs.json" in the data folder and
// rewritten atomically on every change (the game changes them rarely).
#include <string>
#include <string_view>

namespace dr {

class Prefs {
  public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static bool HasKey(std::string_view key);
    static void DeleteAll();
    // Drops the in-memory copy so the next access reads the file again (data folder changed).
    static void Reload();
    static std::string FilePath();
};

}  // namespace dr
