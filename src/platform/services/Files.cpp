/*
 * Reads and writes whole files and settles where the game's data folder is. The folder path is the
 * one piece of shared state: it is chosen on first use unless SetDataFolder came first. Failures
 * come back as false or an empty optional, in some calls with a text or errno giving the reason.
 * Atomic writes, renames and removals end in FlushStorage when they succeed, while a plain
 * WriteText does not.
 */
#include "platform/services/Files.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/services/StorageFlush.hpp"

namespace dr {
namespace {

// A local static is built on the first call, so it is ready even for code that runs during static
// initialisation.
std::string& DataFolderStorage() {
    static std::string folder;
    return folder;
}

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

}  // namespace

// An empty string means not chosen yet, so setting an empty folder makes the next call ask SDL
// again. Trailing slashes go ("/data//" becomes "/data"), but a lone "/" stays. The reference
// follows later SetDataFolder calls.
const std::string& Files::DataFolder() {
    auto& folder = DataFolderStorage();
    if (folder.empty()) {
        if (char* pref = SDL_GetPrefPath("DeepRun", "DeepRun")) {
            folder = pref;
            SDL_free(pref);
            while (folder.size() > 1 && folder.back() == '/')
                folder.pop_back();
        } else {
            folder = ".";
        }
    }
    return folder;
}

void Files::SetDataFolder(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    DataFolderStorage() = std::move(folder);
}

bool Files::EnsureDataFolder(std::string* error) {
    std::error_code ec;
    const auto& folder = DataFolder();
    // Returns false without an error for a folder that already exists, so the result is judged by
    // ec and the check below instead.
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder)) {
        SetError(error, "cannot create data folder " + folder + ": " +
                            (ec ? ec.message() : std::string("not a folder")));
        return false;
    }
    return true;
}

// True for regular files only; a folder, a missing path or a failed query gives false.
bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

std::optional<std::string> Files::ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    // An empty file sets the fail bit on ss, not on in, so it is returned as an empty string and
    // not as a failure.
    if (in.bad()) return std::nullopt;
    return ss.str();
}

std::optional<std::string> Files::ReadText(const std::string& path, int& errorCode) {
    errorCode = 0;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        errorCode = errno;
        return std::nullopt;
    }
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        // Opening a folder for reading succeeds on Linux, and it is this read that reports EISDIR.
        // The errno is saved before close, which may change it.
        if (n < 0) {
            errorCode = errno;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return text;
}

std::optional<std::vector<std::uint8_t>> Files::ReadBinary(const std::string& path) {
    auto text = ReadText(path);
    if (!text) return std::nullopt;
    return std::vector<std::uint8_t>(text->begin(), text->end());
}

// The old content is gone as soon as the file opens, so a failure later on can leave it empty or
// partly written.
bool Files::WriteText(const std::string& path, std::string_view data, std::string* error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        SetError(error, "cannot open " + path + " for writing: " + std::strerror(errno));
        return false;
    }
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    // Pushes out buffered data now, so that a full disk shows up in the check below and not
    // unnoticed in the destructor.
    out.flush();
    if (!out) {
        SetError(error, "cannot write " + path + ": " + std::strerror(errno));
        return false;
    }
    return true;
}

bool Files::WriteTextAtomic(const std::string& path, std::string_view data, std::string* error) {
    // Kept in the target's folder because rename cannot cross filesystems. A leftover from an
    // interrupted write is truncated on opening.
    const std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        SetError(error, "cannot open " + tmp + " for writing: " + std::strerror(errno));
        return false;
    }
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            SetError(error, "cannot write " + tmp + ": " + std::strerror(errno));
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        // A write may take less than asked: if 4096 of 5000 bytes go through, the loop comes round
        // for the other 904.
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        SetError(error, "cannot flush " + tmp + ": " + std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    // Replaces an existing target in one step. It must follow the fsync, or a crash could leave
    // the target's name on data that had not reached the disk.
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        SetError(error, "cannot replace " + path + ": " + std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    FlushStorage();
    return true;
}

bool Files::Rename(const std::string& from, const std::string& to, std::string* error) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        SetError(error, "cannot rename " + from + " to " + to + ": " + std::strerror(errno));
        return false;
    }
    FlushStorage();
    return true;
}

// False both when nothing was there and when removal failed. An empty folder is removed as well.
bool Files::Remove(const std::string& path) {
    std::error_code ec;
    const bool removed = std::filesystem::remove(path, ec);
    if (removed) FlushStorage();
    return removed;
}

// "saves//" and "/run.txt" give "saves/run.txt". An empty folder gives the name without a leading
// slash.
std::string Files::Join(std::string_view folder, std::string_view name) {
    std::string out(folder);
    while (!out.empty() && out.back() == '/')
        out.pop_back();
    while (!name.empty() && name.front() == '/')
        name.remove_prefix(1);
    if (!out.empty()) out += '/';
    out += name;
    return out;
}

}  // namespace dr
