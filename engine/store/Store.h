#pragma once
// The persistent key-value store of booleans and integers: one SQLite file holding a table
// kv(key TEXT PRIMARY KEY, value INTEGER NOT NULL), booleans as 0 and 1, so a save can be read with the
// sqlite3 tool. Every key is read into memory when the store opens; writes change memory and mark the
// key dirty; flush() writes the dirty keys in one transaction. A kill at any moment leaves the state of
// the last completed flush. One process owns a store file at a time (StoreLock).

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/StringHash.h"

struct sqlite3;
struct sqlite3_stmt;

namespace vorn {

class StoreLock;
class StoreTable;

class Store {
  public:
    // A store kept in memory only (nothing reaches a file; flush always succeeds).
    Store();
    // Opens or creates the store file at `path`.
    // - Another process that owns the file (its lock is held) is left alone: this store runs in memory,
    //   heldElsewhere() says so and flush() reports failure.
    // - A file this process may not write (or in a folder it may not write) is read, through a copy so
    //   that nothing is created beside it, and the store runs in memory: isReadOnly().
    // - A file that is not a database, holds something other than this store's table, or fails its
    //   quick check, is moved aside to "<path>.corrupt-<n>" (a number no earlier file uses) and a fresh
    //   store takes its place, with every row of the damaged table that could still be read.
    // - A file that cannot be opened for another reason (a folder) is left untouched and the store runs
    //   in memory: flush() then reports failure.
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
    // A first value: only for a key the store does not hold, and at the flush only where the file has
    // no row for it either (a row there wins, and is read back into memory).
    void setDefaultBool(std::string_view key, bool value);
    void setDefaultInt(std::string_view key, int value);

    // A table of its own beside kv for records that are not the game's keys, made on first use and
    // created in the file by the first flush that has a row for it. Null, with a log line, for a name
    // StoreTable::isValidName refuses and for a table the file holds in another shape.
    StoreTable* table(std::string_view name);

    // Writes every dirty key (and every dirty row of the other tables) in one transaction, kv's in the
    // order the keys were first dirtied since the last flush. True when the transaction committed (or nothing
    // was dirty); on failure the keys stay dirty for the next flush and the file keeps its previous state.
    // The first failure after a good flush is logged and reported to the problem handler; later ones are not,
    // until a flush succeeds. A write that finds the file damaged moves it aside and carries every key into a
    // fresh one.
    bool flush();
    // Dirty keys and rows of every table.
    size_t dirtyCount() const;

    const std::string& path() const { return path_; }
    // True when a file backs the store (false in memory, by choice or after an open failure).
    bool isPersistent() const { return db_ != nullptr; }
    bool isReadOnly() const { return readOnly_; }
    // Another process owns the file.
    bool heldElsewhere() const { return heldElsewhere_; }
    // That process's id as it recorded it (0 when unknown).
    long owner() const { return owner_; }
    // Where the last unreadable file was moved (empty when none was).
    const std::string& movedAsidePath() const { return movedAside_; }

    // Why what the player does is not being saved, as a line to show the player; empty while saving
    // works (and always for a store in memory by choice).
    const std::string& savingProblem() const { return problem_; }
    // Called with savingProblem() each time saving stops working: at once if it does not work now, then
    // at the first failed flush after a good one. None: nobody is told.
    void setProblemHandler(std::function<void(const std::string&)> handler);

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
    struct Entry {
        int value = 0;
        bool dirty = false;
        // Written by setDefault* and not since: the file's own row, if any, wins.
        bool isDefault = false;
    };
    using Map = std::unordered_map<std::string, Entry, StringHash, std::equal_to<>>;

    // A copy of a read-only save in a scratch folder, read once: never copied again.
    struct ScratchCopy {};
    Store(std::string path, ScratchCopy);

    enum class OpenResult { Ok, Unreadable, ReadOnly, Failed };

    void set(std::string_view key, int value, bool isDefault);
    void markDirty(Map::value_type& entry);
    // The file's value of a key whose default found a row already there.
    int readBack(const std::string& key, Entry& entry);
    void open();
    // `why` for the log, `problem` for the player.
    void openReadOnly(const std::string& why, const char* problem = "the save file is read-only");
    std::string whyNotWritable() const;
    OpenResult tryOpen();
    OpenResult judgeBeforeOpening() const;
    OpenResult failure(const char* what) const;
    OpenResult prepareSchema();
    bool hasKeyValueShape(const char* table) const;
    OpenResult checkIntegrity();
    OpenResult loadAll();
    bool sideTablesDirty() const;
    OpenResult recover();
    void moveAside();
    void close();
    void reportProblem(std::string problem);

    std::string path_;
    std::string movedAside_;
    std::unique_ptr<StoreLock> lock_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* insertDefault_ = nullptr;
    sqlite3_stmt* selectValue_ = nullptr;
    Map values_;
    // Keys to write at the next flush, in first-dirtied order; map nodes stay put across rehashing.
    std::vector<Map::value_type*> dirty_;
    bool readOnly_ = false;
    bool scratchCopy_ = false;
    bool heldElsewhere_ = false;
    long owner_ = 0;
    // The kv table was found in this store's shape, so its rows are worth salvaging if it is damaged.
    bool kvIsOurs_ = false;
    // The other tables, by name; those the file held in their shape are read with kv.
    std::map<std::string, std::unique_ptr<StoreTable>, std::less<>> tables_;
    std::vector<std::string> tablesInFile_;
    // Tables of the file in another shape, which are someone else's.
    std::vector<std::string> foreignTables_;
    bool recovering_ = false;
    bool reportedFlushFailure_ = false;
    std::string problem_;
    std::function<void(const std::string&)> problemHandler_;
};

}  // namespace vorn
