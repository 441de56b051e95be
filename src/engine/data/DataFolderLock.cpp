/*
 * Holds an exclusive flock on the folder's own descriptor, kept in fd_ until release, so no
 * separate lock file is needed.
 */
#include "engine/data/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

DataFolderLock::~DataFolderLock() { release(); }

DataFolderLock::Result DataFolderLock::acquire(const std::string& folder, std::string& why) {
    // A second descriptor for the same folder would conflict with the lock already held here.
    // After a failed acquire the object therefore holds nothing.
    release();
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        why = std::strerror(errno);
        return Result::Unsupported;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        // Saved first because close may change errno.
        int error = errno;
        ::close(fd);
        why = std::strerror(error);
        return error == EWOULDBLOCK ? Result::HeldElsewhere : Result::Unsupported;
    }
    fd_ = fd;
    return Result::Locked;
}

void DataFolderLock::release() {
    if (fd_ < 0) return;
    ::close(fd_);  // closing the only descriptor of the lock ends it
    fd_ = -1;
}

}  // namespace engine
