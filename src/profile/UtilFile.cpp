/*
 * Passes whole-file work on to the platform's file service, logging when a write fails or a text
 * file to read is absent.
 */
#include "profile/UtilFile.hpp"

#include "core/UtilCryption.hpp"
#include "platform/services/Files.hpp"
#include "platform/services/Log.hpp"

bool UtilFile::IsExist(const std::string& filePath) {
    return dr::Files::Exists(filePath);
}

bool UtilFile::Write(const std::string& filePath, std::string_view data) {
    std::string error;
    if (dr::Files::WriteTextAtomic(filePath, data, &error)) return true;
    dr::Log::Error(error);
    return false;
}

std::string UtilFile::Read(const std::string& filePath) {
    if (!dr::Files::Exists(filePath)) {
        dr::Log::Error("file not found " + filePath);
        return {};
    }
    // A file that exists but cannot be read also gives "", with no log line from here.
    return dr::Files::ReadText(filePath).value_or(std::string());
}

std::optional<std::vector<std::uint8_t>> UtilFile::ReadBinary(const std::string& filePath) {
    return dr::Files::ReadBinary(filePath);
}
