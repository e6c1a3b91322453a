#pragma once
// Reads what can still be read from a damaged store table, so that moving a damaged save aside keeps
// every row that survives: a scan from each end of the table, then each row between the places where
// the two scans broke off, one by one.

#include <sqlite3.h>

#include <functional>
#include <string>

namespace vorn {

class StoreSalvage {
  public:
    // Calls `row` for every row of `table`(key, value) that reads without an error; a row that reads
    // from both scans is given once. The number of rows given. `table` is the store's own name for it,
    // never one read from a file.
    static size_t readRows(sqlite3* db, const std::string& table,
                           const std::function<void(const char* key, sqlite3_int64 value)>& row);

    // A bound on the rows tried one by one: a table whose every page is damaged is given up on within
    // a second or two rather than probed for ever.
    static constexpr sqlite3_int64 kMaxProbes = 1000000;
};

}  // namespace vorn
