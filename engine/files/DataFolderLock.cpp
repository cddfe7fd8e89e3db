/*
 * Opens a lock file in the folder and takes an exclusive flock on it; the open descriptor is the
 * hold, and closing it gives the lock up. A lock object starts as Unlockable, and acquire changes
 * that only once flock has answered. Moves hand the descriptor on, so a single object closes it.
 */
#include "engine/files/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

namespace engine {

DataFolderLock::~DataFolderLock() { release(); }

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), outcome_(other.outcome_), problem_(std::move(other.problem_)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        // The lock held so far goes first; overwriting its descriptor would leave that folder
        // locked until the process ends.
        release();
        fd_ = std::exchange(other.fd_, -1);
        outcome_ = other.outcome_;
        problem_ = std::move(other.problem_);
    }
    return *this;
}

void DataFolderLock::release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

DataFolderLock DataFolderLock::acquire(const std::string& folder) {
    DataFolderLock lock;
    std::error_code ignored;
    // A failure here needs no check, because the open below then fails and records the problem.
    std::filesystem::create_directories(folder, ignored);
    const std::string path = (std::filesystem::path(folder) / kFileName).string();
    // Not following a link, and never blocking on something that is not a file.
    lock.fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
    if (lock.fd_ < 0) {
        lock.problem_ = path + ": " + std::strerror(errno);
        return lock;
    }
    int locked = 0;
    while ((locked = ::flock(lock.fd_, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {}
    if (locked == 0) {
        lock.outcome_ = Outcome::Held;
        return lock;
    }
    // Saved before release(), whose close may change errno.
    const int error = errno;
    lock.release();
    if (error == EWOULDBLOCK) {
        lock.outcome_ = Outcome::Taken;
    } else {
        lock.problem_ = path + ": " + std::strerror(error);
    }
    return lock;
}

}  // namespace engine
