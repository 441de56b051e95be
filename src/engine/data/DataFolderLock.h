#pragma once
// The lock that keeps a second copy of the game off a data folder: two copies on one folder would
// each save their own view of the player's values and undo each other's progress. The lock is an
// advisory `flock` on the folder itself, so taking it writes nothing (it works on a read-only
// folder too), and the system lets go of it when the process ends, however it ends.

#include <string>

namespace engine {

class DataFolderLock {
public:
    enum class Result {
        Locked,         // this process holds the folder
        HeldElsewhere,  // another process holds it: the game must not run on it
        Unsupported,    // the folder cannot be locked (it cannot be opened, or its file system has no locks)
    };

    DataFolderLock() = default;
    /// Lets go of the lock.
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    /// Tries to take the lock of `folder` without waiting; `why` says what failed.
    Result acquire(const std::string& folder, std::string& why);
    void release();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace engine
