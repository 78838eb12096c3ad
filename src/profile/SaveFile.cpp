#include "profile/SaveFile.hpp"

#include "platform/services/Files.hpp"
#include "platform/services/Log.hpp"
#include "profile/GlobalApp.hpp"
#include "profile/UtilCryption.hpp"

namespace {

// "dir/zzzz_False.txt" + ".backup" -> "dir/zzzz_False.backup.txt"
std::string WithSuffix(const std::string& path, std::string_view suffix) {
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return path + std::string(suffix);
    }
    return path.substr(0, dot) + std::string(suffix) + path.substr(dot);
}

std::string FileName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

SaveFile::SaveFile(std::string mainPath, bool debug)
    : m_path(std::move(mainPath)), m_debug(debug) {}

SaveFile SaveFile::ForGame() {
    return SaveFile(GlobalApp::GetAppLocalFileName(), GlobalApp::isDebug);
}

std::string SaveFile::BackupPath() const {
    return WithSuffix(m_path, ".backup");
}

std::string SaveFile::NextDamagedPath() const {
    for (int n = 1;; ++n) {
        std::string candidate = WithSuffix(m_path, ".damaged-" + std::to_string(n));
        if (!dr::Files::Exists(candidate)) return candidate;
    }
}

bool SaveFile::Exists() const {
    return dr::Files::Exists(m_path) || dr::Files::Exists(BackupPath());
}

std::string SaveFile::Encode(const User& user) const {
    if (m_debug) return ProfileJson::Write(user, true);
    return UtilCryption::Encrypt(ProfileJson::Write(user, false));
}

ProfileJson::ReadResult SaveFile::Decode(std::string_view content) const {
    if (m_debug) return ProfileJson::Read(content);
    if (content.empty()) return ProfileJson::Read(content);
    auto plain = UtilCryption::Decrypt(content);
    if (!plain) {
        ProfileJson::ReadResult result;
        result.status = ProfileJson::Status::Invalid;
        result.error = "the text does not decrypt";
        return result;
    }
    return ProfileJson::Read(*plain);
}

bool SaveFile::Save(const User& user, std::string* error) const {
    const std::string content = Encode(user);
    if (content.empty()) {
        if (error) *error = "the profile could not be encrypted";
        return false;
    }
    if (!dr::Files::EnsureDataFolder(error)) return false;
    if (!dr::Files::WriteTextAtomic(m_path, content, error)) return false;

    // The backup only has to survive a killed process, not a power cut (the main file does
    // that), so it skips the flush: a plain write of a temporary file and a rename.
    const std::string backup = BackupPath();
    const std::string tmp = backup + ".tmp";
    std::string backupError;
    if (!dr::Files::WriteText(tmp, content, &backupError) ||
        !dr::Files::Rename(tmp, backup, &backupError)) {
        dr::Log::Warning("SaveFile: the backup could not be written: " + backupError);
    }
    return true;
}

void SaveFile::MoveAside(const std::string& path, const std::string& reason) const {
    const std::string target = NextDamagedPath();
    std::string error;
    if (dr::Files::Rename(path, target, &error)) {
        dr::Log::Warning("SaveFile: " + FileName(path) + " cannot be read (" + reason +
                         "); it was kept as " + FileName(target));
    } else {
        dr::Log::Error("SaveFile: " + FileName(path) + " cannot be read (" + reason +
                       ") and could not be moved aside: " + error);
    }
}

SaveFile::LoadResult SaveFile::Load() const {
    LoadResult result;
    const std::string backup = BackupPath();
    const bool mainExists = dr::Files::Exists(m_path);
    const bool backupExists = dr::Files::Exists(backup);
    if (!mainExists && !backupExists) return result;

    auto readFile = [&](const std::string& path) {
        auto text = dr::Files::ReadText(path);
        if (!text) {
            ProfileJson::ReadResult failed;
            failed.status = ProfileJson::Status::Invalid;
            failed.error = "the file cannot be opened";
            return failed;
        }
        auto read = Decode(*text);
        if (read.status == ProfileJson::Status::NoProfile) read.error = "it holds no profile";
        return read;
    };

    if (mainExists) {
        auto read = readFile(m_path);
        if (read.status == ProfileJson::Status::Ok) {
            result.status = LoadStatus::Loaded;
            result.user = std::move(read.user);
            return result;
        }
        MoveAside(m_path, read.error);
    }
    if (backupExists) {
        auto read = readFile(backup);
        if (read.status == ProfileJson::Status::Ok) {
            dr::Log::Info("SaveFile: the profile was restored from " + FileName(backup));
            result.status = LoadStatus::FromBackup;
            result.user = std::move(read.user);
            return result;
        }
        MoveAside(backup, read.error);
    }
    result.status = LoadStatus::Unreadable;
    return result;
}
