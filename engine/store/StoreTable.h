#pragma once
// A table of the store's file beside kv, for records that are not the game's keys (what an online
// service has been told): text keys and integer values, in memory like kv, written by the store's
// flushes in the same transaction and carried out of a damaged file like kv. Made by Store::table().

#include <sqlite3.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/StringHash.h"

namespace vorn {

class StoreTable {
  public:
    explicit StoreTable(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    // Missing keys read as 0.
    int get(std::string_view key) const;
    bool contains(std::string_view key) const;
    // A write that leaves a row as it was marks nothing dirty.
    void set(std::string_view key, int value);
    size_t size() const { return values_.size(); }
    // Every row, by key.
    std::vector<std::pair<std::string, int>> rows() const;
    size_t dirtyCount() const { return dirty_.size(); }

    // What may name a table: lower-case letters, digits and '_', a letter first, not kv and not
    // SQLite's own; only such names are ever put into SQL.
    static bool isValidName(std::string_view name);

    // ---- for the store ----
    // Reads the file's rows; a row already in memory keeps its value. False on a read error.
    bool load(sqlite3* db);
    // Creates the table when it is missing and writes the dirty rows, inside the store's transaction.
    int writeDirty(sqlite3* db) const;
    void clearDirty();
    // Every row to be written at the next flush (into a fresh file).
    void markAllDirty();
    // Reads what can still be read of the table in a damaged file into memory; the rows read.
    size_t salvage(sqlite3* db);

  private:
    struct Entry {
        int value = 0;
        bool dirty = false;
    };
    std::string name_;
    using Map = std::unordered_map<std::string, Entry, StringHash, std::equal_to<>>;
    void markDirty(Map::value_type& row);
    Map values_;
    // Keys to write, in first-dirtied order.
    std::vector<std::string> dirty_;
};

}  // namespace vorn
