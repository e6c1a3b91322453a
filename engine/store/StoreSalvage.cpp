#include "engine/store/StoreSalvage.h"

#include <limits>

namespace vorn {

namespace {

struct Scan {
    sqlite3_int64 lastRowid = 0;  // of the last row read
    bool complete = false;        // reached the end of the table without an error
};

// Steps `statement` (rowid, key, value) until it ends or breaks.
Scan scan(sqlite3_stmt* statement,
          const std::function<void(sqlite3_int64, const char*, sqlite3_int64)>& row) {
    Scan result;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        result.lastRowid = sqlite3_column_int64(statement, 0);
        auto key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        if (key) row(result.lastRowid, key, sqlite3_column_int64(statement, 2));
    }
    result.complete = rc == SQLITE_DONE;
    return result;
}

Scan scan(sqlite3* db, const std::string& sql,
          const std::function<void(sqlite3_int64, const char*, sqlite3_int64)>& row) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) return {};
    Scan result = scan(statement, row);
    sqlite3_finalize(statement);
    return result;
}

}  // namespace

size_t StoreSalvage::readRows(sqlite3* db, const std::string& table,
                              const std::function<void(const char* key, sqlite3_int64 value)>& row) {
    const std::string select = "SELECT rowid, key, value FROM " + table;
    size_t given = 0;
    auto give = [&](sqlite3_int64, const char* key, sqlite3_int64 value) {
        row(key, value);
        ++given;
    };
    const Scan forward = scan(db, select + " ORDER BY rowid", give);
    if (forward.complete) return given;

    // Rows past the break, read from the far end; it stops at the break too, or sooner.
    sqlite3_int64 backwardFirst = 0;
    bool backwardStarted = false;
    auto giveBackward = [&](sqlite3_int64 rowid, const char* key, sqlite3_int64 value) {
        if (rowid <= forward.lastRowid) return;
        backwardStarted = true;
        backwardFirst = rowid;
        give(rowid, key, value);
    };
    scan(db, select + " ORDER BY rowid DESC", giveBackward);
    // Without a row from the far end there is no known end: probe up to the bound.
    const sqlite3_int64 end = backwardStarted ? backwardFirst : std::numeric_limits<sqlite3_int64>::max();

    sqlite3_stmt* one = nullptr;
    if (sqlite3_prepare_v2(db, (select + " WHERE rowid = ?1").c_str(), -1, &one, nullptr) != SQLITE_OK)
        return given;
    for (sqlite3_int64 rowid = forward.lastRowid + 1, probes = 0; rowid < end && probes < kMaxProbes;
         ++rowid, ++probes) {
        sqlite3_bind_int64(one, 1, rowid);
        scan(one, give);
        sqlite3_reset(one);
    }
    sqlite3_finalize(one);
    return given;
}

}  // namespace vorn
