/*
 * Keeps the profile in two files, a main one and a backup, and reads back the first that decodes.
 * A save encodes the profile once into a reused buffer, writes the main file and then the backup;
 * a load tries them in the same order and renames a file that does not decode, so that the next
 * save cannot overwrite it. Files moved aside share one numbered series, whose oldest members are
 * pruned separately. Whether the backup owns a submarine is cached between saves, because it
 * decides if the backup may be replaced.
 */
#include "profile/SaveFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

#include "core/GlobalApp.hpp"
#include "core/UtilCryption.hpp"
#include "platform/services/Files.hpp"
#include "platform/services/Log.hpp"

namespace {

// "dir/zzzz_False.txt" + ".backup" -> "dir/zzzz_False.backup.txt"
std::string WithSuffix(const std::string& path, std::string_view suffix) {
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder name: "a.b/save" has no extension and
    // becomes "a.b/save.backup", not "a.backup.b/save".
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
    // A bare file name lies in the current folder and "/name" in the root, so there is nothing to
    // create.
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

// The backup path is built from m_path, not from the moved-from parameter, so m_path must stay
// declared before m_backupPath.
SaveFile::SaveFile(std::string mainPath, bool debug)
    : m_path(std::move(mainPath)), m_backupPath(WithSuffix(m_path, ".backup")), m_debug(debug) {}

SaveFile SaveFile::ForGame() {
    return SaveFile(GlobalApp::GetAppLocalFileName(), GlobalApp::isDebug);
}

namespace {

// n of "<stem>.damaged-<n><ext>" when name is one of path's damaged copies, else 0.
int DamagedNumber(const std::string& path, const std::string& name) {
    const std::string file = FileName(path);
    const auto dot = file.find_last_of('.');
    const std::string stem = dot == std::string::npos ? file : file.substr(0, dot);
    const std::string ext = dot == std::string::npos ? std::string() : file.substr(dot);
    const std::string prefix = stem + ".damaged-";
    // The length test comes first so that at least one character is left for the number and the
    // prefix and extension cannot overlap. For "zzzz_False.damaged-12.txt" the part between them
    // is "12".
    if (name.size() <= prefix.size() + ext.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - ext.size(), ext.size(), ext) != 0) {
        return 0;
    }
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - ext.size());
    // Nine digits at most keep the value below the limit of a 32-bit int, so std::stoi cannot
    // throw for range. Other names give 0, which DamagedCopies skips.
    if (digits.empty() || digits.size() > 9 ||
        digits.find_first_not_of("0123456789") != std::string::npos) {
        return 0;
    }
    return std::stoi(digits);
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The damaged copies of path, oldest first.
std::vector<std::pair<int, std::string>> DamagedCopies(const std::string& path) {
    std::vector<std::pair<int, std::string>> copies;
    std::error_code ec;
    // The error_code forms end the loop instead of throwing. A folder that cannot be listed
    // therefore gives an empty or partial list, not a failure.
    for (std::filesystem::directory_iterator it(FolderOf(path), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (const int n = DamagedNumber(path, name); n > 0) {
            copies.emplace_back(n, it->path().string());
        }
    }
    // Pairs sort by number first, so copy 10 comes after copy 9, which sorting by name would not
    // give.
    std::sort(copies.begin(), copies.end());
    return copies;
}

}  // namespace

std::string SaveFile::NextDamagedPath() const {
    const auto copies = DamagedCopies(m_path);
    int n = copies.empty() ? 1 : copies.back().first + 1;
    // The listing may have been cut short by an error, so each candidate is still checked on disk
    // before it is returned.
    for (;; ++n) {
        std::string candidate = WithSuffix(m_path, ".damaged-" + std::to_string(n));
        if (!dr::Files::Exists(candidate)) return candidate;
    }
}

void SaveFile::RemoveLeftovers() const {
    for (const std::string& path : {m_path, m_backupPath}) {
        // The same name that ReplaceFile writes to; the two must change together.
        const std::string tmp = path + ".tmp";
        if (dr::Files::Exists(tmp) && dr::Files::Remove(tmp)) {
            dr::Log::Info("SaveFile: removed " + FileName(tmp) + ", left by an interrupted save");
        }
    }
    auto copies = DamagedCopies(m_path);
    // With 7 copies and 5 kept, i takes 0 and 1, the two oldest. Adding on the left avoids the
    // unsigned underflow that size() - kDamagedKept would have with fewer than 5 copies.
    for (std::size_t i = 0; i + kDamagedKept < copies.size(); ++i) {
        dr::Files::Remove(copies[i].second);
    }
}

bool SaveFile::Exists() const {
    return dr::Files::Exists(m_path) || dr::Files::Exists(BackupPath());
}

std::string SaveFile::Encode(const User& user) const {
    std::string out;
    EncodeTo(user, out);
    return out;
}

bool SaveFile::EncodeTo(const User& user, std::string& out) const {
    if (m_debug) {
        out = ProfileJson::Write(user, true);
        return true;
    }
    // Kept per thread so that its capacity is reused by the next save.
    thread_local std::string plain;
    ProfileJson::WriteCompact(user, plain);
    // An empty result counts as a failure, so Save stops before it touches either file.
    return UtilCryption::EncryptTo(plain, out) && !out.empty();
}

ProfileJson::ReadResult SaveFile::Decode(std::string_view content) const {
    if (m_debug) return ProfileJson::ReadSaved(content);
    // Empty content skips decryption so that it is reported as no profile rather than as text that
    // does not decrypt.
    if (content.empty()) return ProfileJson::ReadSaved(content);
    auto plain = UtilCryption::Decrypt(content);
    if (!plain) {
        ProfileJson::ReadResult result;
        result.status = ProfileJson::Status::Invalid;
        result.error = "the text does not decrypt";
        return result;
    }
    return ProfileJson::ReadSaved(*plain);
}

bool SaveFile::BackupOwnsSubmarine() const {
    if (m_backupHasSubmarine < 0) {
        auto text = dr::Files::ReadText(m_backupPath);
        // A backup that is missing or does not decode counts as owning no submarine, so it does
        // not block the next write. The answer is then cached, and Save updates it after each
        // backup write.
        const auto read = text ? Decode(*text) : ProfileJson::ReadResult{};
        const bool owns =
            read.status == ProfileJson::Status::Ok && !read.user.submarineGroup.submarines.empty();
        m_backupHasSubmarine = owns ? 1 : 0;
    }
    return m_backupHasSubmarine == 1;
}

bool SaveFile::Save(const User& user, std::string* error) const {
    // Saves come with every coin, inside the frame: the text is built in a buffer kept between
    // saves, and in the usual case each file costs one write over its old bytes (a rename over
    // the old file frees and reallocates its blocks, which costs a hundred times more).
    thread_local std::string content;
    if (error) error->clear();
    if (!EncodeTo(user, content)) {
        if (error) *error = "the profile could not be encrypted";
        return false;
    }
    std::string failures;
    auto fail = [&failures](const std::string& why) {
        if (!failures.empty()) failures += "; ";
        failures += why;
    };
    // There is no flush to disk either: a flush costs milliseconds. A file lost across a power
    // cut anyway is moved aside on the next start and the other one read.
    bool mainWritten = StoreFile(m_path, content, nullptr);
    if (!mainWritten) {
        // Usually the data folder is missing (first launch, or removed while running).
        std::string why;
        // Whichever of the two steps fails leaves its reason in why; the write is not tried when
        // the folder cannot be made.
        mainWritten = EnsureFolder(&why) && StoreFile(m_path, content, &why);
        if (!mainWritten) fail(why);
    }
    const bool ownsSubmarine = !user.submarineGroup.submarines.empty();
    bool backupWritten = false;
    // The cheap test comes first: BackupOwnsSubmarine, which may read and decode a file, is asked
    // only for a profile without submarines.
    if (!ownsSubmarine && BackupOwnsSubmarine()) {
        // A profile without a submarine is never what a player built up; keep the one that
        // has one for the next start.
        if (!m_backupKeptSaid) {
            dr::Log::Warning("SaveFile: the profile owns no submarine; " + FileName(m_backupPath) +
                             " keeps the last one that did");
            m_backupKeptSaid = true;
        }
    } else {
        std::string why;
        backupWritten = StoreFile(m_backupPath, content, &why);
        // If the main file was written, the folder is there and creating it again could not help,
        // so the retry runs only when both writes failed.
        if (!backupWritten && !mainWritten) {
            backupWritten = EnsureFolder(&why) && StoreFile(m_backupPath, content, &why);
        }
        if (backupWritten) {
            // Updated only after a successful write, so the cache describes what was last stored.
            m_backupHasSubmarine = ownsSubmarine ? 1 : 0;
        } else {
            fail(why);
        }
    }
    if (error) *error = failures;
    return mainWritten || backupWritten;
}

bool SaveFile::ReplaceFile(const std::string& path, std::string_view content, std::string* error) {
    // The temporary file sits beside its target, so the rename stays within one folder.
    const std::string tmp = path + ".tmp";
    if (dr::Files::WriteText(tmp, content, error) && dr::Files::Rename(tmp, path, error)) {
        return true;
    }
    dr::Files::Remove(tmp);
    return false;
}

bool SaveFile::StoreFile(const std::string& path, std::string_view content, std::string* error) {
    // A file that does not exist yet would be empty between its creation and the write, and a
    // longer one would keep stale bytes between the write and the cut: both go by rename.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return ReplaceFile(path, content, error);
    struct stat info {};
    // An old file of 320 bytes and new content of 300 would leave 20 stale bytes at the end, so
    // that case is replaced. Equal or growing sizes are written in place.
    if (::fstat(fd, &info) != 0 || info.st_size < 0 ||
        static_cast<std::size_t>(info.st_size) > content.size()) {
        ::close(fd);
        return ReplaceFile(path, content, error);
    }
    // One write of a few hundred bytes lands whole or not at all when the process is killed.
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t n =
            ::pwrite(fd, content.data() + done, content.size() - done, static_cast<off_t>(done));
        // A signal that interrupts the call before any byte is written is no error; the same range
        // is tried again. A short write continues from done.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (error) *error = "cannot write " + path + ": " + std::strerror(errno);
            ::close(fd);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    // Some file systems report a write error only on close, so its result decides too.
    if (::close(fd) != 0) {
        if (error) *error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

std::string SaveFile::MoveAside(const std::string& path, const std::string& reason) const {
    // The number comes from the main path even when the backup is moved: if both are damaged and
    // no copies exist, the main file becomes number 1 and the backup number 2.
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

bool SaveFile::CheckAccess(std::string* error) const {
    for (const std::string& path : {m_path, m_backupPath}) {
        int code = 0;
        // Only a refused permission counts here. Other read errors pass, and Load then treats the
        // file as damaged.
        if (dr::Files::Exists(path) && !dr::Files::ReadText(path, code) &&
            (code == EACCES || code == EPERM)) {
            if (error) *error = "cannot read " + path + ": " + std::strerror(code);
            return false;
        }
    }
    return true;
}

SaveFile::LoadResult SaveFile::Load() const {
    LoadResult result;
    const std::string backup = BackupPath();
    const bool mainExists = dr::Files::Exists(m_path);
    const bool backupExists = dr::Files::Exists(backup);
    if (!mainExists && !backupExists) return result;

    // A file the program may not read is not damaged: it is left as it is and the caller told.
    if (!CheckAccess(&result.error)) {
        result.status = LoadStatus::Denied;
        return result;
    }

    auto readFile = [&](const std::string& path) {
        int code = 0;
        auto text = dr::Files::ReadText(path, code);
        if (!text) {
            ProfileJson::ReadResult failed;
            failed.status = ProfileJson::Status::Invalid;
            failed.error = std::string("the file cannot be read: ") + std::strerror(code);
            return failed;
        }
        auto read = Decode(*text);
        // A file without a profile is moved aside like a damaged one, so it needs a reason for the
        // warning.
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
            // Empty when there was no main file, or when renaming it failed and MoveAside has
            // already logged that.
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
