#pragma once
// The save file and preferences in a new folder of their own for the life of the object (ctest
// runs tests side by side); the previous data folder is put back and the new one removed after.
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/services/Files.hpp"
#include "platform/services/Prefs.hpp"
#include "support/TempDir.hpp"

namespace test_support {

class PrivateDataFolder {
  public:
    explicit PrivateDataFolder(const std::string& tag)
        : saved_(dr::Files::DataFolder()), folder_(MakeTempDir(tag)) {
        dr::Files::SetDataFolder(folder_);
        dr::Prefs::Reload();
    }
    ~PrivateDataFolder() {
        dr::Files::SetDataFolder(saved_);
        dr::Prefs::Reload();
        std::error_code ec;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
    }
    PrivateDataFolder(const PrivateDataFolder&) = delete;
    PrivateDataFolder& operator=(const PrivateDataFolder&) = delete;

    const std::string& path() const { return folder_; }

  private:
    std::string saved_;
    std::string folder_;
};

}  // namespace test_support
