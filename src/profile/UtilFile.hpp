#pragma once
// Whole-file helpers with the game's log texts.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class UtilFile {
  public:
    static bool IsExist(const std::string& filePath);
    // Replaces the file atomically; false (with the reason logged) on failure.
    static bool Write(const std::string& filePath, std::string_view data);
    // The whole file; "" with "file not found <path>" logged when it does not exist.
    static std::string Read(const std::string& filePath);
    // nullopt when the file does not exist or cannot be read.
    static std::optional<std::vector<std::uint8_t>> ReadBinary(const std::string& filePath);
};
