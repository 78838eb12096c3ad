#include "profile/SaveFile.hpp"

#include <filesystem>
#include <fstream>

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

bool SaveFile::EnsureFolder(std::string* error) const {
    const auto slash = m_path.find_last_of('/');
    if (slash == std::string::npos || slash == 0) return true;
    const std::string folder = m_path.substr(0, slash);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder)) {
        if (error) {
            *error = "cannot create the folder " + folder + ": " +
                     (ec ? ec.message() : std::string("not a folder"));
        }
        return false;
    }
    return true;
}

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
    // A temporary file renamed over the old one: a crash or a kill mid-save leaves the old or
    // the new save, never a mix. There is no flush to disk: saves come with every coin, inside
    // the frame, and a flush costs milliseconds. Across a power cut the rename keeps the old or
    // the new file on the usual journaling filesystems; a file lost anyway is moved aside on
    // the next start and the backup read.
    if (!ReplaceFile(m_path, content, nullptr)) {
        // Usually the data folder is missing (first launch, or removed while running).
        if (!EnsureFolder(error) || !ReplaceFile(m_path, content, error)) return false;
    }

    // The backup is overwritten in place, after the main file: a kill while it is written
    // leaves the new main file intact, so the backup needs no rename of its own.
    std::string backupError;
    if (!OverwriteFile(BackupPath(), content, &backupError)) {
        dr::Log::Warning("SaveFile: the backup could not be written: " + backupError);
    }
    return true;
}

bool SaveFile::ReplaceFile(const std::string& path, std::string_view content, std::string* error) {
    const std::string tmp = path + ".tmp";
    if (dr::Files::WriteText(tmp, content, error) && dr::Files::Rename(tmp, path, error)) {
        return true;
    }
    dr::Files::Remove(tmp);
    return false;
}

bool SaveFile::OverwriteFile(const std::string& path, std::string_view content,
                             std::string* error) {
    // Writing over the old bytes instead of truncating first spares the filesystem the flush
    // it makes for a file truncated to nothing and written again.
    std::error_code ec;
    const auto oldSize = std::filesystem::file_size(path, ec);
    if (ec) return dr::Files::WriteText(path, content, error);
    {
        std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        out.flush();
        if (!out) return dr::Files::WriteText(path, content, error);
    }
    if (oldSize > content.size()) {
        std::filesystem::resize_file(path, content.size(), ec);
        if (ec) return dr::Files::WriteText(path, content, error);
    }
    return true;
}

std::string SaveFile::MoveAside(const std::string& path, const std::string& reason) const {
    const std::string target = NextDamagedPath();
    std::string error;
    if (dr::Files::Rename(path, target, &error)) {
        return FileName(path) + " cannot be read (" + reason + ") and was kept as " +
               FileName(target);
    }
    dr::Log::Error("SaveFile: " + FileName(path) + " cannot be read (" + reason +
                   ") and could not be moved aside: " + error);
    return {};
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

    // Everything that was moved aside goes into one warning line, with what happens next.
    std::string movedAside;
    auto note = [&movedAside](const std::string& what) {
        if (what.empty()) return;
        if (!movedAside.empty()) movedAside += "; ";
        movedAside += what;
    };

    if (mainExists) {
        auto read = readFile(m_path);
        if (read.status == ProfileJson::Status::Ok) {
            result.status = LoadStatus::Loaded;
            result.user = std::move(read.user);
            return result;
        }
        note(MoveAside(m_path, read.error));
    }
    if (backupExists) {
        auto read = readFile(backup);
        if (read.status == ProfileJson::Status::Ok) {
            if (!movedAside.empty()) {
                dr::Log::Warning("SaveFile: " + movedAside + "; the profile was restored from " +
                                 FileName(backup));
            } else {
                dr::Log::Info("SaveFile: the profile was restored from " + FileName(backup));
            }
            result.status = LoadStatus::FromBackup;
            result.user = std::move(read.user);
            return result;
        }
        note(MoveAside(backup, read.error));
    }
    if (!movedAside.empty()) {
        dr::Log::Warning("SaveFile: " + movedAside + "; the game starts with a new profile");
    }
    result.status = LoadStatus::Unreadable;
    return result;
}
