#pragma once
// Who owns a store file: an advisory lock on "<store>.lock" beside it, held for as long as the store is
// open. A second process on the same save finds it taken and keeps its hands off the file; the lock
// goes with its process however that ends, a kill included, so a crash never leaves a save locked.

#include <string>

namespace vorn {

class StoreLock {
  public:
    enum class State {
        Held,           // this process owns the store
        HeldElsewhere,  // another process does
        Unavailable,    // no lock file could be made (a read-only folder, a full disk)
    };

    explicit StoreLock(const std::string& storePath);
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    State state() const { return state_; }
    // The process that holds the lock as it wrote itself into the file; 0 when unknown.
    long owner() const { return owner_; }
    const std::string& path() const { return path_; }
    // Why the lock is unavailable, for the log.
    const std::string& reason() const { return reason_; }

  private:
    std::string path_;
    int fd_ = -1;
    State state_ = State::Unavailable;
    long owner_ = 0;
    std::string reason_;
};

}  // namespace vorn
