/*
 * Holds one side table's rows in memory and writes the changed ones to SQLite. A changed value
 * queues its key, writeDirty() upserts the queued keys, and clearDirty() empties the queue as a
 * separate step, so keys stay queued for another try until it is called. load() and salvage() fill
 * the same map without queuing anything.
 */
#include "engine/store/StoreTable.h"

#include <algorithm>
#include <climits>

#include "engine/store/StoreSalvage.h"

namespace vorn {

namespace {

constexpr size_t kLongestName = 64;

// The column holds 64 bits, so 3000000000 becomes 2147483647 here instead of wrapping to a
// negative number.
int clampToInt(sqlite3_int64 value) {
    return int(value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : value);
}

}  // namespace

int StoreTable::get(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second.value;
}

bool StoreTable::contains(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void StoreTable::set(std::string_view key, int value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        it = values_.emplace(std::string(key), Entry{value}).first;
    } else if (it->second.value == value) {
        return;
    } else {
        it->second.value = value;
    }
    markDirty(*it);
}

void StoreTable::markDirty(Map::value_type& row) {
    // The flag keeps a key in the queue once: setting it to 1 and then 2 leaves one entry, and
    // writeDirty() looks up the 2.
    if (row.second.dirty) return;
    row.second.dirty = true;
    dirty_.push_back(row.first);
}

std::vector<std::pair<std::string, int>> StoreTable::rows() const {
    std::vector<std::pair<std::string, int>> out;
    out.reserve(values_.size());
    for (const auto& [key, entry] : values_) out.emplace_back(key, entry.value);
    std::sort(out.begin(), out.end());
    return out;
}

// The name is joined unquoted into SQL text, where a table name cannot be a bound parameter, hence
// the narrow alphabet: "run_2" passes, "2run" and "Run" do not.
bool StoreTable::isValidName(std::string_view name) {
    if (name.empty() || name.size() > kLongestName || name == "kv" || name.starts_with("sqlite_"))
        return false;
    if (name[0] < 'a' || name[0] > 'z') return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
}

bool StoreTable::load(sqlite3* db) {
    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(db, ("SELECT key, value FROM " + name_).c_str(), -1, &rows, nullptr) != SQLITE_OK)
        return false;
    int rc;
    while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
        auto key = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
        if (key) values_.try_emplace(key, Entry{clampToInt(sqlite3_column_int64(rows, 1))});
    }
    sqlite3_finalize(rows);
    // After an error midway the rows already read stay in the map.
    return rc == SQLITE_DONE;
}

int StoreTable::writeDirty(sqlite3* db) const {
    if (dirty_.empty()) return SQLITE_OK;
    int rc = sqlite3_exec(
        db,
        ("CREATE TABLE IF NOT EXISTS " + name_ + "(key TEXT PRIMARY KEY, value INTEGER NOT NULL)").c_str(),
        nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return rc;
    sqlite3_stmt* upsert = nullptr;
    rc = sqlite3_prepare_v2(
        db,
        ("INSERT INTO " + name_ +
         "(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value")
            .c_str(),
        -1, &upsert, nullptr);
    for (size_t i = 0; rc == SQLITE_OK && i < dirty_.size(); ++i) {
        const std::string& key = dirty_[i];
        sqlite3_bind_text(upsert, 1, key.data(), int(key.size()), SQLITE_STATIC);
        sqlite3_bind_int64(upsert, 2, get(key));
        rc = sqlite3_step(upsert);
        // A finished upsert returns SQLITE_DONE, which would otherwise end the loop after one row.
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
        sqlite3_reset(upsert);
    }
    sqlite3_finalize(upsert);
    return rc;
}

void StoreTable::clearDirty() {
    for (const std::string& key : dirty_) values_.find(key)->second.dirty = false;
    dirty_.clear();
}

void StoreTable::markAllDirty() {
    for (auto& row : values_) markDirty(row);
}

size_t StoreTable::salvage(sqlite3* db) {
    return StoreSalvage::readRows(db, name_, [&](const char* key, sqlite3_int64 value) {
        // A value already in memory wins over the file's, yet its row still counts. Salvaged rows
        // need markAllDirty() to reach a new file.
        values_.try_emplace(key, Entry{clampToInt(value)});
    });
}

}  // namespace vorn
