/*
 * Takes an exclusive flock on a file in the folder and keeps its descriptor in one static record,
 * since closing that descriptor drops the lock. A new lock is won before the old one is let go, so
 * a Busy or Failed attempt leaves the earlier lock held.
 */
#include "platform/services/FolderLock.hpp"

#include <cerrno>
#include <cstring>

#include "platform/services/Files.hpp"

#if !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace dr {
namespace {

struct Held {
    int fd = -1;
    std::string path;
};

Held& HeldLock() {
    static Held held;
    return held;
}

}  // namespace

FolderLock::Result FolderLock::Acquire(const std::string& folder, std::string* error,
                                       const char* name) {
#if defined(__EMSCRIPTEN__)
    (void)folder;
    (void)error;
    (void)name;
    return Result::Locked;
#else
    const std::string path = Files::Join(folder, name);
    Held& held = HeldLock();
    // Opening the file again would make a second flock owner, which would come back Busy against
    // this same process.
    if (held.fd >= 0 && held.path == path) return Result::Locked;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (error) *error = "cannot create " + path + ": " + std::strerror(errno);
        return Result::Failed;
    }
    int rc;
    // A signal may interrupt the call; other errors end the loop.
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // Saved first, because close may overwrite errno.
        const int code = errno;
        ::close(fd);
        if (code == EWOULDBLOCK) return Result::Busy;
        if (error) *error = "cannot lock " + path + ": " + std::strerror(code);
        return Result::Failed;
    }
    Release();
    held.fd = fd;
    held.path = path;
    return Result::Locked;
#endif
}

void FolderLock::Release() {
#if !defined(__EMSCRIPTEN__)
    Held& held = HeldLock();
    if (held.fd >= 0) ::close(held.fd);
    held.fd = -1;
    held.path.clear();
#endif
}

}  // namespace dr
