#pragma once
// The persistent key-value store of booleans and integers: one SQLite file holding a table
// kv(key TEXT PRIMARY KEY, value INTEGER NOT NULL), booleans as 0 and 1, so a save can be read with the
// sqlite3 tool. Every key is read into memory when the store opens; writes change memory and mark the
// key dirty; flush() writes the dirty keys in one transaction. A kill at any moment leaves the state of
// the last completed flush.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace vorn {

class Store {
  public:
    // A store kept in memory only (nothing reaches a file; flush always succeeds).
    Store();
    // Opens or creates the store file at `path`. A file that is not a database, or holds something
    // other than this store's table, is moved aside to "<path>.corrupt-<n>" (a number no earlier file
    // uses) and a fresh store takes its place. A file that cannot be opened for another reason (no
    // permission, locked, a folder) is left untouched and the store runs in memory: flush() then
    // reports failure.
    explicit Store(std::string path);
    // Flushes.
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Missing keys read as false and 0.
    bool getBool(std::string_view key) const;
    int getInt(std::string_view key) const;
    bool contains(std::string_view key) const;
    size_t size() const { return values_.size(); }

    // A write that leaves an existing key's value as it was marks nothing dirty.
    void setBool(std::string_view key, bool value);
    void setInt(std::string_view key, int value);

    // Writes every dirty key in one transaction, in the order the keys were first dirtied since the
    // last flush. True when the transaction committed (or nothing was dirty); on failure the keys stay
    // dirty for the next flush and the file keeps its previous state.
    bool flush();
    size_t dirtyCount() const { return dirty_.size(); }

    const std::string& path() const { return path_; }
    // True when a file backs the store (false in memory, by choice or after an open failure).
    bool isPersistent() const { return db_ != nullptr; }
    // Where the last unreadable file was moved (empty when none was).
    const std::string& movedAsidePath() const { return movedAside_; }

    // "save.db" in the user's data folder for this application ("~/.local/share/vorn/" on Linux,
    // created if needed); empty, with a log line, where the platform has none. A save left by earlier
    // versions in "vorn/vorn/" is moved there first.
    static std::string defaultFilePath();

    // The process-wide store of the game, set by whoever opens it (the runner); not owned. Without
    // one, an in-memory store stands in, so the game keeps running and nothing is written anywhere.
    static Store& shared();
    static void setShared(Store* store);
    static bool hasShared();

  private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct Entry {
        int value = 0;
        bool dirty = false;
    };
    using Map = std::unordered_map<std::string, Entry, Hash, std::equal_to<>>;

    enum class OpenResult { Ok, Unreadable, Failed };

    void set(std::string_view key, int value);
    void open();
    OpenResult tryOpen();
    OpenResult judgeBeforeOpening() const;
    OpenResult failure(const char* what) const;
    OpenResult prepareSchema();
    bool kvHasExpectedShape() const;
    OpenResult loadAll();
    void moveAside();
    void close();

    std::string path_;
    std::string movedAside_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    Map values_;
    // Keys to write at the next flush, in first-dirtied order; map nodes stay put across rehashing.
    std::vector<Map::value_type*> dirty_;
    bool reportedFlushFailure_ = false;
};

}  // namespace vorn
