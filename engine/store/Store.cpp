#include "engine/store/Store.h"

#include <SDL.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>

#include "engine/base/Log.h"
#include "engine/store/StoreLock.h"
#include "engine/store/StoreSalvage.h"
#include "engine/store/StoreTable.h"

// Journal choice: write-ahead log with synchronous=FULL. A commit appends the changed pages to the log
// and syncs it once, so a flush that returned survives a kill and even a power loss, and a kill in the
// middle of a flush leaves the log's unfinished tail, which the next open ignores. A rollback journal
// would give the same guarantee at three or four syncs per commit. Closing the last connection folds
// the log back into the main file, so a cleanly closed save is a single file.

namespace vorn {
namespace {

// The file itself first, then the companions SQLite keeps beside it.
constexpr const char* kFileAndSidecars[] = {"", "-wal", "-shm", "-journal"};

// Not a database, or a damaged one: the file is moved aside. Anything else (locked, no permission,
// out of space) says nothing about the file's contents, which are then left alone.
bool meansUnreadable(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// What the player is told when a write fails, by SQLite's primary result code.
const char* whyNotSaved(int rc) {
    switch (rc & 0xff) {
        case SQLITE_FULL:
            return "the disk is full";
        case SQLITE_READONLY:
        case SQLITE_PERM:
            return "the save file is read-only";
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "another program is holding the save file";
        default:
            return "the save file cannot be written";
    }
}

int clampToInt(sqlite3_int64 value) {
    return int(value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : value);
}

bool exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// Renames without ever replacing an existing file: a hard link fails on an existing target. Where the
// file system has no hard links, an existence check guards the plain rename.
bool renameNoReplace(const std::string& from, const std::string& to) {
    if (::link(from.c_str(), to.c_str()) == 0) return ::unlink(from.c_str()) == 0;
    if (errno == EEXIST) return false;
    if (exists(to)) return false;
    return std::rename(from.c_str(), to.c_str()) == 0;
}

// Earlier versions kept the save one folder deeper ("vorn/vorn/save.db", the application's name doubled
// as its organisation's). It moves up on the first launch that finds it there, the companions before
// the file, so that a move cut short is finished by the next launch. A save already in the new place is
// never replaced; a move that fails is undone and the save is used where it is.
std::string adoptEarlierSave(const std::string& folder, const std::string& path) {
    const std::string earlier = folder + "vorn" + folder.back() + "save.db";
    if (exists(path) || !exists(earlier)) return path;
    // A copy still playing on the earlier save keeps it there; opening it will say whose it is.
    std::optional<StoreLock> earlierLock(std::in_place, earlier);
    if (earlierLock->state() == StoreLock::State::HeldElsewhere) return earlier;
    std::vector<const char*> moved;
    for (size_t i = std::size(kFileAndSidecars); i-- > 0;) {
        const char* suffix = kFileAndSidecars[i];
        if (!exists(earlier + suffix)) continue;
        if (!renameNoReplace(earlier + suffix, path + suffix)) {
            log("store: cannot move %s%s to %s: %s; the save stays where it is", earlier.c_str(), suffix,
                path.c_str(), std::strerror(errno));
            for (const char* back : moved) renameNoReplace(path + back, earlier + back);
            return earlier;
        }
        moved.push_back(suffix);
    }
    // The earlier lock file goes with the save, removed while still held so that no one takes it
    // meanwhile; the folder goes only once nothing else is in it.
    std::error_code ec;
    std::filesystem::remove(earlierLock->path(), ec);
    earlierLock.reset();
    std::filesystem::remove(folder + "vorn", ec);
    log("store: moved the save from %s to %s", earlier.c_str(), path.c_str());
    return path;
}

Store* current = nullptr;
bool reportedFallback = false;

}  // namespace

Store::Store() = default;

Store::Store(std::string path) : path_(std::move(path)) {
    if (!path_.empty()) open();
}

Store::Store(std::string path, ScratchCopy) : path_(std::move(path)), scratchCopy_(true) {
    open();
}

Store::~Store() {
    flush();
    close();
    if (current == this) current = nullptr;
}

bool Store::getBool(std::string_view key) const {
    return getInt(key) != 0;
}

int Store::getInt(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second.value;
}

bool Store::contains(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void Store::setBool(std::string_view key, bool value) {
    set(key, value ? 1 : 0, false);
}

void Store::setInt(std::string_view key, int value) {
    set(key, value, false);
}

void Store::setDefaultBool(std::string_view key, bool value) {
    set(key, value ? 1 : 0, true);
}

void Store::setDefaultInt(std::string_view key, int value) {
    set(key, value, true);
}

void Store::set(std::string_view key, int value, bool isDefault) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        it = values_.emplace(std::string(key), Entry{value, false, isDefault}).first;
    } else if (isDefault) {
        return;
    } else if (it->second.value == value) {
        // The same value set on purpose over a pending default is the player's, not a default any more.
        it->second.isDefault = false;
        return;
    } else {
        it->second.value = value;
        it->second.isDefault = false;
    }
    markDirty(*it);
}

void Store::markDirty(Map::value_type& entry) {
    if (entry.second.dirty) return;
    entry.second.dirty = true;
    dirty_.push_back(&entry);
}

StoreTable* Store::table(std::string_view name) {
    if (auto it = tables_.find(name); it != tables_.end()) return it->second.get();
    if (!StoreTable::isValidName(name)) {
        log("store: '%.*s' cannot name a table of the store", int(name.size()), name.data());
        return nullptr;
    }
    // Writing into another program's table would fail every flush, and the game's keys with it.
    if (std::find(foreignTables_.begin(), foreignTables_.end(), name) != foreignTables_.end()) {
        log("store: the table %.*s of %s belongs to something else; it is left alone", int(name.size()),
            name.data(), path_.c_str());
        return nullptr;
    }
    return tables_.emplace(std::string(name), std::make_unique<StoreTable>(std::string(name)))
        .first->second.get();
}

size_t Store::dirtyCount() const {
    size_t count = dirty_.size();
    for (const auto& [name, table] : tables_) count += table->dirtyCount();
    return count;
}

bool Store::sideTablesDirty() const {
    for (const auto& [name, table] : tables_)
        if (table->dirtyCount()) return true;
    return false;
}

bool Store::flush() {
    if (dirty_.empty() && !sideTablesDirty()) return true;
    if (!db_) {
        if (path_.empty()) {
            for (auto* entry : dirty_) entry->second.dirty = false;
            dirty_.clear();
            for (auto& [name, table] : tables_) table->clearDirty();
            return true;
        }
        if (!reportedFlushFailure_) {
            log("store: %s is not being written; %zu changed keys are kept in memory only", path_.c_str(),
                dirty_.size());
            reportedFlushFailure_ = true;
        }
        return false;
    }

    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (size_t i = 0; rc == SQLITE_OK && i < dirty_.size(); ++i) {
        auto& [key, entry] = *dirty_[i];
        sqlite3_stmt* write = entry.isDefault ? insertDefault_ : upsert_;
        sqlite3_bind_text(write, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int64(write, 2, entry.value);
        rc = sqlite3_step(write);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
        sqlite3_reset(write);
        sqlite3_clear_bindings(write);
        // A default that found a row leaves it as it stands and takes the file's own value.
        if (rc == SQLITE_OK && entry.isDefault && sqlite3_changes(db_) == 0) rc = readBack(key, entry);
    }
    for (auto it = tables_.begin(); rc == SQLITE_OK && it != tables_.end(); ++it)
        rc = it->second->writeDirty(db_);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        rc = sqlite3_extended_errcode(db_);
        const std::string message = sqlite3_errmsg(db_);
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        if (meansUnreadable(rc) && !recovering_) {
            log("store: writing to %s found it damaged (%s)", path_.c_str(), message.c_str());
            return recover() == OpenResult::Ok && dirty_.empty();
        }
        if (!reportedFlushFailure_) {
            log("store: flush of %zu keys to %s failed (%s); they stay pending", dirty_.size(), path_.c_str(),
                message.c_str());
            reportedFlushFailure_ = true;
            reportProblem(whyNotSaved(rc));
        }
        return false;
    }
    for (auto* entry : dirty_) entry->second.dirty = entry->second.isDefault = false;
    dirty_.clear();
    for (auto& [name, table] : tables_) table->clearDirty();
    if (reportedFlushFailure_) {
        log("store: %s is being written again", path_.c_str());
        reportedFlushFailure_ = false;
        problem_.clear();
    }
    return true;
}

int Store::readBack(const std::string& key, Entry& entry) {
    sqlite3_bind_text(selectValue_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int rc = sqlite3_step(selectValue_);
    if (rc == SQLITE_ROW) entry.value = clampToInt(sqlite3_column_int64(selectValue_, 0));
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) rc = SQLITE_OK;
    sqlite3_reset(selectValue_);
    sqlite3_clear_bindings(selectValue_);
    return rc;
}

void Store::setProblemHandler(std::function<void(const std::string&)> handler) {
    problemHandler_ = std::move(handler);
    if (problemHandler_ && !problem_.empty()) problemHandler_(problem_);
}

void Store::reportProblem(std::string problem) {
    problem_ = std::move(problem);
    if (problemHandler_) problemHandler_(problem_);
}

void Store::open() {
    lock_ = std::make_unique<StoreLock>(path_);
    if (lock_->state() == StoreLock::State::HeldElsewhere) {
        heldElsewhere_ = true;
        owner_ = lock_->owner();
        log("store: %s is in use by another copy of the game (process %ld); it is left alone", path_.c_str(),
            owner_);
        reportProblem("another copy of the game is using this save");
        return;
    }
    if (lock_->state() == StoreLock::State::Unavailable) {
        openReadOnly("no lock can be made beside it: " + lock_->reason(),
                     "the save's folder cannot be written");
        return;
    }
    if (std::string why = whyNotWritable(); !why.empty()) {
        openReadOnly(why);
        return;
    }
    OpenResult result = tryOpen();
    if (result == OpenResult::ReadOnly) {
        close();
        values_.clear();
        openReadOnly("SQLite opened it for reading only");
        return;
    }
    if (result == OpenResult::Unreadable) result = recover();
    if (result != OpenResult::Ok) {
        close();
        log("store: %s is not usable; this session's settings and progress stay in memory", path_.c_str());
        reportProblem("the save file cannot be opened");
    }
}

std::string Store::whyNotWritable() const {
    namespace fs = std::filesystem;
    fs::path folder = fs::path(path_).parent_path();
    if (folder.empty()) folder = ".";
    // A folder that does not exist is SQLite's to report when it cannot create the file.
    if (::access(folder.c_str(), W_OK) != 0 && errno != ENOENT)
        return std::string("its folder cannot be written (") + std::strerror(errno) + ")";
    if (!exists(path_)) return {};
    if (::access(path_.c_str(), W_OK) != 0)
        return std::string("the file cannot be written (") + std::strerror(errno) + ")";
    // A companion left unwritable (by a read-only session of an older version, or a copy made without
    // its permissions) would make every write fail: it gets the file's own permissions back.
    struct stat file {};
    if (::stat(path_.c_str(), &file) != 0) return {};
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string companion = path_ + suffix;
        if (!exists(companion) || ::access(companion.c_str(), W_OK) == 0) continue;
        if (::chmod(companion.c_str(), file.st_mode & 07777) == 0 && ::access(companion.c_str(), W_OK) == 0) {
            log("store: %s could not be written; it has the permissions of its store again",
                companion.c_str());
            continue;
        }
        return companion + " cannot be written (" + std::strerror(errno) + ")";
    }
    return {};
}

void Store::openReadOnly(const std::string& why, const char* problem) {
    readOnly_ = true;
    log("store: %s is read-only (%s); its keys are read, and changes stay in memory", path_.c_str(),
        why.c_str());
    reportProblem(problem);
    if (!exists(path_) || scratchCopy_) return;
    // SQLite would create its companions beside a database it reads, with the database's own read-only
    // permissions, and they would keep the save unwritable after its permissions are fixed. A copy
    // elsewhere is read instead, and the save is never touched.
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string folder = (fs::temp_directory_path(ec) / "vorn-store-XXXXXX").string();
    if (ec || !::mkdtemp(folder.data())) {
        log("store: no scratch folder to read %s from; it is not read", path_.c_str());
        return;
    }
    const std::string copy = folder + "/save.db";
    bool copied = fs::copy_file(path_, copy, ec);
    if (copied && exists(path_ + "-wal")) copied = fs::copy_file(path_ + "-wal", copy + "-wal", ec);
    // The copies come with the save's permissions; SQLite must be able to replay the log into them.
    for (const char* suffix : {"", "-wal"})
        if (copied && exists(copy + suffix))
            fs::permissions(copy + suffix, fs::perms::owner_read | fs::perms::owner_write, ec);
    if (copied) {
        Store reader(copy, ScratchCopy{});
        for (const auto& [key, entry] : reader.values_) values_.emplace(key, Entry{entry.value});
        tables_ = std::move(reader.tables_);
        for (auto& [name, table] : tables_) table->clearDirty();
    } else {
        log("store: %s could not be copied to be read (%s)", path_.c_str(), ec.message().c_str());
    }
    fs::remove_all(folder, ec);
}

Store::OpenResult Store::tryOpen() {
    if (OpenResult judged = judgeBeforeOpening(); judged != OpenResult::Ok) return judged;
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return failure("cannot open");
    if (sqlite3_db_readonly(db_, "main") == 1) return OpenResult::ReadOnly;
    sqlite3_extended_result_codes(db_, 1);
    // Another program reading the save (the sqlite3 tool) may hold it briefly; longer than this, the
    // flush fails and its keys wait for the next one rather than stall the frame loop.
    sqlite3_busy_timeout(db_, 1000);
    OpenResult result = prepareSchema();
    return result == OpenResult::Ok ? loadAll() : result;
}

Store::OpenResult Store::failure(const char* what) const {
    int rc = db_ ? sqlite3_extended_errcode(db_) : SQLITE_CANTOPEN;
    log("store: %s %s (%s)", what, path_.c_str(), db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    return meansUnreadable(rc) ? OpenResult::Unreadable : OpenResult::Failed;
}

Store::OpenResult Store::prepareSchema() {
    // The file is only judged before anything is written to it: a foreign database is moved aside as
    // it was found, not converted to a write-ahead log first.
    sqlite3_stmt* tables = nullptr;
    if (sqlite3_prepare_v2(db_,
                           "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'",
                           -1, &tables, nullptr) != SQLITE_OK)
        return failure("cannot read the tables of");
    bool hasKv = false, hasOthers = false;
    std::vector<std::string> others;
    int rc;
    while ((rc = sqlite3_step(tables)) == SQLITE_ROW) {
        auto name = reinterpret_cast<const char*>(sqlite3_column_text(tables, 0));
        (name && sqlite3_stricmp(name, "kv") == 0 ? hasKv : hasOthers) = true;
        if (name && StoreTable::isValidName(name)) others.emplace_back(name);
    }
    sqlite3_finalize(tables);
    if (rc != SQLITE_DONE) return failure("cannot read the tables of");
    // Tables of another shape belong to someone else and are left as they are.
    tablesInFile_.clear();
    foreignTables_.clear();
    for (const std::string& name : others)
        (hasKeyValueShape(name.c_str()) ? tablesInFile_ : foreignTables_).push_back(name);

    if (hasKv) {
        if (!hasKeyValueShape("kv")) {
            log("store: the kv table of %s has another shape than (key TEXT PRIMARY KEY, value INTEGER)",
                path_.c_str());
            return OpenResult::Unreadable;
        }
        kvIsOurs_ = true;
        if (OpenResult checked = checkIntegrity(); checked != OpenResult::Ok) return checked;
    } else if (hasOthers) {
        log("store: %s is a database of something else (no kv table)", path_.c_str());
        return OpenResult::Unreadable;
    } else if (sqlite3_exec(db_,
                            "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value INTEGER NOT NULL)",
                            nullptr, nullptr, nullptr) != SQLITE_OK) {
        return failure("cannot create the table in");
    }

    sqlite3_stmt* mode = nullptr;
    std::string journal;
    if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode = WAL", -1, &mode, nullptr) == SQLITE_OK &&
        sqlite3_step(mode) == SQLITE_ROW)
        journal = reinterpret_cast<const char*>(sqlite3_column_text(mode, 0));
    sqlite3_finalize(mode);
    // Without shared memory for the log (some file systems), the rollback journal with full syncs keeps
    // the same all-or-nothing flushes, only slower.
    if (journal != "wal")
        log("store: %s keeps a rollback journal (journal mode '%s')", path_.c_str(), journal.c_str());
    if (sqlite3_exec(db_, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr) != SQLITE_OK)
        return failure("cannot set full syncs on");
    // An update in place keeps a key's row where it was, so rows stay in the order keys first arrived;
    // a default leaves a row that is there as it is and gives its value back.
    if (sqlite3_prepare_v2(db_,
                           "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = "
                           "excluded.value",
                           -1, &upsert_, nullptr) != SQLITE_OK ||
        // No RETURNING: SQLite gathers returned rows in a temporary table per statement, which made a
        // first launch's thousands of defaults cost a table each.
        sqlite3_prepare_v2(db_, "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO NOTHING", -1,
                           &insertDefault_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "SELECT value FROM kv WHERE key = ?1", -1, &selectValue_, nullptr) !=
            SQLITE_OK)
        return failure("cannot prepare writes to");
    return OpenResult::Ok;
}

// SQLite's quick check reads every page and checks each b-tree's structure: a damaged index, which
// would make every later write fail as malformed, shows here rather than at the next save.
Store::OpenResult Store::checkIntegrity() {
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check(1)", -1, &check, nullptr) != SQLITE_OK)
        return failure("cannot check");
    std::string verdict;
    int rc = sqlite3_step(check);
    if (rc == SQLITE_ROW) {
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        verdict = text ? text : "";
    }
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW) return failure("cannot check");
    if (verdict == "ok") return OpenResult::Ok;
    log("store: %s fails its quick check (%s)", path_.c_str(), verdict.c_str());
    return OpenResult::Unreadable;
}

// `table` is kv or a name StoreTable::isValidName accepted.
bool Store::hasKeyValueShape(const char* table) const {
    sqlite3_stmt* info = nullptr;
    if (sqlite3_prepare_v2(db_, (std::string("PRAGMA table_info(") + table + ")").c_str(), -1, &info,
                           nullptr) != SQLITE_OK)
        return false;
    // Rows: cid, name, type, notnull, default, pk.
    int columns = 0;
    bool keyOk = false, valueOk = false;
    while (sqlite3_step(info) == SQLITE_ROW) {
        ++columns;
        auto text = [&](int i) {
            auto t = reinterpret_cast<const char*>(sqlite3_column_text(info, i));
            return t ? t : "";
        };
        int pk = sqlite3_column_int(info, 5);
        if (sqlite3_stricmp(text(1), "key") == 0)
            keyOk = sqlite3_stricmp(text(2), "TEXT") == 0 && pk == 1;
        else if (sqlite3_stricmp(text(1), "value") == 0)
            valueOk = sqlite3_stricmp(text(2), "INTEGER") == 0 && pk == 0;
    }
    sqlite3_finalize(info);
    return columns == 2 && keyOk && valueOk;
}

Store::OpenResult Store::loadAll() {
    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM kv", -1, &rows, nullptr) != SQLITE_OK)
        return failure("cannot read");
    int rc;
    size_t odd = 0;
    std::string firstOdd;
    while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
        auto key = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
        bool integer = sqlite3_column_type(rows, 1) == SQLITE_INTEGER;
        sqlite3_int64 value = sqlite3_column_int64(rows, 1);
        if (!key || !integer || value < INT_MIN || value > INT_MAX) {
            // Written by another program: read as near as an int allows; the row itself stays as it
            // is until the game writes that key.
            if (odd++ == 0) firstOdd = key ? key : "(null key)";
            if (!key) continue;
        }
        values_.insert_or_assign(key, Entry{clampToInt(value)});
    }
    sqlite3_finalize(rows);
    if (rc != SQLITE_DONE) return failure("cannot read the keys of");
    if (odd)
        log("store: %zu rows of %s hold no plain integer or no key (first: %s); read as integers", odd,
            path_.c_str(), firstOdd.c_str());
    for (const std::string& name : tablesInFile_)
        if (!table(name)->load(db_)) return failure("cannot read a table of");
    return OpenResult::Ok;
}

// The damaged file goes aside as it is, and a fresh one gets every key: those in memory (all of the
// file's as it was opened, and every change since) and any other row of the damaged table that still
// reads.
Store::OpenResult Store::recover() {
    if (db_ && kvIsOurs_) {
        size_t read = StoreSalvage::readRows(db_, "kv", [&](const char* key, sqlite3_int64 value) {
            values_.try_emplace(key, Entry{clampToInt(value)});
        });
        log("store: %zu rows of the damaged %s could still be read", read, path_.c_str());
        for (const std::string& name : tablesInFile_) {
            const size_t rows = table(name)->salvage(db_);
            log("store: %zu rows of its table %s could still be read", rows, name.c_str());
        }
    }
    close();
    kvIsOurs_ = false;
    moveAside();
    if (movedAside_.empty()) return OpenResult::Failed;
    Map kept;
    kept.swap(values_);
    dirty_.clear();
    OpenResult result = tryOpen();
    if (result != OpenResult::Ok) {
        close();
        values_.swap(kept);
        for (auto& entry : values_) entry.second.dirty = false;
        return result;
    }
    for (const auto& [key, entry] : kept) markDirty(*values_.insert_or_assign(key, Entry{entry.value}).first);
    for (auto& [name, table] : tables_) table->markAllDirty();
    recovering_ = true;
    const bool written = flush();
    recovering_ = false;
    if (written) log("store: %zu keys carried into the fresh %s", values_.size(), path_.c_str());
    return OpenResult::Ok;
}

// What SQLite must not see: given a write-ahead log beside a file that is not a database, it reads the
// pages from the log and checkpoints them over the file; given a log or journal beside an empty or
// missing file, it deletes them.
Store::OpenResult Store::judgeBeforeOpening() const {
    std::error_code ec;
    auto size = std::filesystem::file_size(path_, ec);
    if (ec || size == 0) {
        for (const char* suffix : {"-wal", "-journal"}) {
            if (exists(path_ + suffix)) {
                log("store: %s%s is left without its database", path_.c_str(), suffix);
                return OpenResult::Unreadable;
            }
        }
        return OpenResult::Ok;
    }
    static constexpr char kMagic[] = "SQLite format 3";  // with its terminating zero: 16 bytes
    char header[sizeof kMagic] = {};
    std::FILE* file = std::fopen(path_.c_str(), "rb");
    if (!file) return OpenResult::Ok;  // SQLite reports why it cannot open it
    size_t got = std::fread(header, 1, sizeof header, file);
    std::fclose(file);
    if (got == sizeof header && std::memcmp(header, kMagic, sizeof kMagic) == 0) return OpenResult::Ok;
    log("store: %s is not a database", path_.c_str());
    return OpenResult::Unreadable;
}

void Store::moveAside() {
    // The first number for which neither the file nor any of its companions is taken, so that an
    // earlier moved-aside store is never overwritten.
    std::string target;
    for (int n = 1;; ++n) {
        target = path_ + ".corrupt-" + std::to_string(n);
        bool taken = false;
        for (const char* suffix : kFileAndSidecars) taken = taken || exists(target + suffix);
        if (!taken) break;
    }
    // Companions go too: a stale log or journal beside a fresh file would be replayed into it.
    for (const char* suffix : kFileAndSidecars) {
        if (exists(path_ + suffix) && !renameNoReplace(path_ + suffix, target + suffix)) {
            log("store: could not move %s%s aside to %s%s (%s); no fresh store is started", path_.c_str(),
                suffix, target.c_str(), suffix, std::strerror(errno));
            return;
        }
    }
    movedAside_ = target;
    log("store: %s was unreadable; moved aside to %s, starting a fresh store", path_.c_str(), target.c_str());
}

Store& Store::shared() {
    if (current) return *current;
    static Store fallback;
    if (!reportedFallback) {
        log("store: no store has been opened; keys are kept in memory only");
        reportedFallback = true;
    }
    return fallback;
}

void Store::setShared(Store* store) {
    current = store;
}

bool Store::hasShared() {
    return current != nullptr;
}

std::string Store::defaultFilePath() {
    // No organisation: the application's own folder sits right in the user's data folder.
    char* found = SDL_GetPrefPath("", "vorn");
    if (!found) {
        log("store: no user data folder (%s)", SDL_GetError());
        return {};
    }
    const std::string folder = found;
    SDL_free(found);
    return adoptEarlierSave(folder, folder + "save.db");
}

void Store::close() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(insertDefault_);
    sqlite3_finalize(selectValue_);
    upsert_ = insertDefault_ = selectValue_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

}  // namespace vorn
