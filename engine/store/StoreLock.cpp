#include "engine/store/StoreLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace vorn {

StoreLock::StoreLock(const std::string& storePath) : path_(storePath + ".lock") {
    fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0) {
        reason_ = std::strerror(errno);
        // Someone else's lock file that this user may not write still locks: flock needs no write access.
        if (errno == EACCES || errno == EROFS) fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0) return;
        reason_.clear();
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            state_ = State::HeldElsewhere;
            char text[32] = {};
            ssize_t got = ::pread(fd_, text, sizeof text - 1, 0);
            owner_ = got > 0 ? std::strtol(text, nullptr, 10) : 0;
        } else {
            // A file system without locks: nothing can be enforced, and the store works as it always did.
            state_ = State::Held;
            reason_ = std::strerror(errno);
        }
        return;
    }
    state_ = State::Held;
    owner_ = long(::getpid());
    // The owner's number is only for the message a second copy prints.
    const std::string pid = std::to_string(owner_) + "\n";
    const bool recorded =
        ::ftruncate(fd_, 0) == 0 && ::pwrite(fd_, pid.data(), pid.size(), 0) == ssize_t(pid.size());
    if (!recorded) reason_ = "the owner's number could not be written into the lock file";
}

StoreLock::~StoreLock() {
    // Closing releases the lock. The file stays: removing it would let a third process lock a new file
    // while a second still waits on the old one.
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace vorn
