/*
 * Registers a copy of SQLite's default file system under its own name, with an open that wraps
 * each real file in a File. SQLite then calls the static functions here, which pass the work on to
 * the real file, except that write can refuse it and memory mapping is declined. The switch and
 * the counter are static, so they reach files that are already open. Make the disk before opening
 * a database, and close the database before the disk goes.
 */
#pragma once
// A disk that fills up on demand, for tests of what the store and the game do when saving fails: an
// SQLite file system over the default one whose writes fail as a full disk does (SQLITE_FULL) while
// setFull(true). It is the default while it lives, so a store opened meanwhile writes through it.

#include <sqlite3.h>

namespace vorn::testing {

class FullDisk {
  public:
    FullDisk() {
        // Has to come before the registration below: afterwards a null name would find this file
        // system itself, and open would call itself without end.
        base_ = sqlite3_vfs_find(nullptr);
        // Starting from a copy keeps the default's other entries, such as deleting files and
        // resolving paths, along with its private data.
        vfs_ = *base_;
        vfs_.zName = "vorn-full-disk";
        // SQLite allocates this many bytes per open file, so it must hold File and the real file
        // behind it. With 8-byte pointers File takes 16, so a default that needs 120 gives 136.
        vfs_.szOsFile = int(sizeof(File)) + base_->szOsFile;
        vfs_.xOpen = open;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FullDisk() {
        sqlite3_vfs_unregister(&vfs_);
        // Registering the old file system again with 1 makes it the default once more.
        sqlite3_vfs_register(base_, 1);
        // The flag is static and outlives this object; left set, it would make the next disk start
        // out full.
        full_ = false;
    }
    // SQLite keeps the address of vfs_ while it is registered, so the object must stay where it
    // was made.
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    void setFull(bool full) { full_ = full; }
    // Writes refused since the disk was made.
    int refusedWrites() const { return refused_; }

  private:
    // SQLite sees only the sqlite3_file pointer, so base must stay the first member for the casts
    // to File to hold.
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };
    static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* outFlags) {
        auto* file = reinterpret_cast<File*>(f);
        // The real file lives in the same block, right after File, in the room szOsFile asked for;
        // SQLite frees both together.
        file->real = reinterpret_cast<sqlite3_file*>(file + 1);
        int rc = base_->xOpen(base_, name, file->real, flags, outFlags);
        // SQLite calls xClose on a file whose pMethods is set, even after a failed open. Null
        // keeps it from calling close() on a real file that never opened.
        file->base.pMethods = rc == SQLITE_OK && file->real->pMethods ? &methods_ : nullptr;
        return rc;
    }
    static int close(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }
    static int read(sqlite3_file* f, void* p, int n, sqlite3_int64 at) {
        return real(f)->pMethods->xRead(real(f), p, n, at);
    }
    static int write(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
        // Refused before anything reaches the real file, so its contents stay as they were. Reads,
        // truncation and syncs still pass while the disk is full.
        if (full_) {
            ++refused_;
            return SQLITE_FULL;
        }
        return real(f)->pMethods->xWrite(real(f), p, n, at);
    }
    static int truncate(sqlite3_file* f, sqlite3_int64 size) {
        return real(f)->pMethods->xTruncate(real(f), size);
    }
    static int sync(sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); }
    static int fileSize(sqlite3_file* f, sqlite3_int64* size) {
        return real(f)->pMethods->xFileSize(real(f), size);
    }
    static int lock(sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); }
    static int unlock(sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); }
    static int checkReservedLock(sqlite3_file* f, int* out) {
        return real(f)->pMethods->xCheckReservedLock(real(f), out);
    }
    static int fileControl(sqlite3_file* f, int op, void* arg) {
        return real(f)->pMethods->xFileControl(real(f), op, arg);
    }
    static int sectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
    static int deviceCharacteristics(sqlite3_file* f) {
        return real(f)->pMethods->xDeviceCharacteristics(real(f));
    }
    // The shared memory of WAL mode bypasses write(), so a full disk does not stop it from
    // growing.
    static int shmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
        return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
    }
    static int shmLock(sqlite3_file* f, int offset, int n, int flags) {
        return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
    }
    static void shmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
    static int shmUnmap(sqlite3_file* f, int deleteFlag) {
        return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
    }
    // No memory-mapped reads: every page goes through read() above.
    static int fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
        *out = nullptr;
        // Success with a null pointer tells SQLite that no mapping is available, and it falls back
        // to xRead.
        return SQLITE_OK;
    }
    static int unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

    static inline sqlite3_vfs* base_ = nullptr;
    static inline bool full_ = false;
    static inline int refused_ = 0;
    // Version 3 makes SQLite use the shared memory and fetch entries too. The entries go by
    // position, and several share a signature, so swapping lock and unlock would still compile.
    static inline const sqlite3_io_methods methods_ = {3,
                                                       close,
                                                       read,
                                                       write,
                                                       truncate,
                                                       sync,
                                                       fileSize,
                                                       lock,
                                                       unlock,
                                                       checkReservedLock,
                                                       fileControl,
                                                       sectorSize,
                                                       deviceCharacteristics,
                                                       shmMap,
                                                       shmLock,
                                                       shmBarrier,
                                                       shmUnmap,
                                                       fetch,
                                                       unfetch};
    sqlite3_vfs vfs_{};
};

}  // namespace vorn::testing
