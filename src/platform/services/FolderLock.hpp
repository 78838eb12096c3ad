#pragma once
// An exclusive advisory lock on a folder, held until the process ends, so that two programs
// never write the same save. Where advisory locks mean nothing (the browser's file system) it
// always succeeds.
#include <string>

namespace dr {

class FolderLock {
  public:
    enum class Result { Locked, Busy, Failed };
    // Locks "<folder>/<name>" (created when missing). Busy: another process holds it. Failed:
    // the lock file cannot be made; error says why. Locking the same folder again is Locked.
    static Result Acquire(const std::string& folder, std::string* error = nullptr,
                          const char* name = "deeprun.lock");
    // Lets the lock go (for tests; the process's end does it otherwise).
    static void Release();
};

}  // namespace dr
