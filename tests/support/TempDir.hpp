#pragma once
// A new, empty folder under the system's temporary folder, unique to the caller
// ("deeprun-<tag>-XXXXXX"); "" when it cannot be made.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

inline std::string MakeTempDir(const std::string& tag) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("deeprun-" + tag + "-XXXXXX")).string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const char* dir = ::mkdtemp(buffer.data());
    return dir ? std::string(dir) : std::string();
}

}  // namespace test_support
