// The store's own tables beside kv: written by the same flushes, read back by the next open, never
// mixed into kv, carried out of a damaged file row by row, and named only by safe names.

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/store/Store.h"
#include "engine/store/StoreTable.h"
#include "engine/support/StoreFileTest.h"
#include "engine/support/StoreFiles.h"

using vorn::Store;
using vorn::StoreTable;
using vorn::testing::damagePage;
using vorn::testing::query;

namespace {

using StoreTables = vorn::testing::StoreFileTest;

// A table's rows share the store's pending count and flush, but not its key space: a row named
// all_levels in the table is no key of the store.
TEST_F(StoreTables, RowsGoToATableOfTheirOwnAndComeBackAtTheNextOpen) {
    {
        Store store(path);
        store.setInt("time_level_1_1", 12);
        StoreTable* unlocked = store.table("achievements");
        ASSERT_NE(unlocked, nullptr);
        EXPECT_EQ(store.table("achievements"), unlocked) << "one table for one name";
        unlocked->set("all_levels", 3);
        unlocked->set("datapads_5", 1);
        // One key in kv and two rows in the table make three; one flush clears them together.
        EXPECT_EQ(store.dirtyCount(), 3u);
        EXPECT_TRUE(store.flush());
        EXPECT_EQ(store.dirtyCount(), 0u);
        unlocked->set("datapads_5", 1);
        EXPECT_EQ(store.dirtyCount(), 0u) << "the same value again changes nothing";
    }
    EXPECT_EQ(query(path, "SELECT count(*) FROM kv"), "1") << "kv keeps only its own keys";
    EXPECT_EQ(query(path, "SELECT value FROM achievements WHERE key = 'all_levels'"), "3");

    Store store(path);
    // The size counts kv alone, so the two table rows do not add to it.
    EXPECT_EQ(store.size(), 1u);
    EXPECT_FALSE(store.contains("all_levels"));
    StoreTable* unlocked = store.table("achievements");
    ASSERT_NE(unlocked, nullptr);
    const std::vector<std::pair<std::string, int>> expected = {{"all_levels", 3}, {"datapads_5", 1}};
    EXPECT_EQ(unlocked->rows(), expected);
    EXPECT_EQ(store.getInt("time_level_1_1"), 12);
}

// Both kinds of data share one file, so damage to one table moves the whole file aside. The test
// checks that kv is then carried over in full and the damaged table as far as its pages can be
// read.
TEST_F(StoreTables, ADamagedTableIsRebuiltFromWhatStillReadsAndKvLosesNothing) {
    constexpr int kKeys = 500;
    constexpr int kRows = 3000;
    {
        Store store(path);
        for (int i = 0; i < kKeys; ++i) store.setInt("key_" + std::to_string(i), i + 1);
        StoreTable* records = store.table("achievements");
        for (int i = 0; i < kRows; ++i) records->set("record_" + std::to_string(i), i + 1);
    }
    // dbstat tells which table each page belongs to, so the damage is sure to hit a leaf of
    // achievements and not of kv. Skipping three leaves needs at least four, hence the 3000 rows.
    const int page = std::stoi(
        query(path,
              "SELECT pageno FROM dbstat WHERE name = 'achievements' AND pagetype = 'leaf' ORDER BY pageno "
              "LIMIT 1 OFFSET 3"));
    damagePage(path, page);
    ASSERT_NE(query(path, "PRAGMA quick_check(1)"), "ok");

    {
        Store store(path);
        ASSERT_TRUE(store.isPersistent());
        EXPECT_EQ(store.movedAsidePath(), path + ".corrupt-1");
        EXPECT_TRUE(vorn::logContains("of its table achievements could still be read"));
        int wrong = 0;
        // A missing key reads as 0 while every stored value is at least 1, so lost keys count as
        // wrong along with changed ones.
        for (int i = 0; i < kKeys; ++i) wrong += store.getInt("key_" + std::to_string(i)) != i + 1;
        EXPECT_EQ(wrong, 0) << "every game key survives";
        StoreTable* records = store.table("achievements");
        // The upper bound proves that the damage really cost rows; the lower one, 3000 − 300 =
        // 2700, limits how many.
        EXPECT_LT(records->size(), size_t(kRows)) << "the damaged page's rows are gone";
        EXPECT_GE(records->size(), size_t(kRows - 300)) << "only those";
        int wrongRows = 0;
        // Each row can be checked by itself, since the value is the key's number plus one:
        // record_0 holds 1. That works even though it is not known which rows were lost.
        for (const auto& [key, value] : records->rows())
            wrongRows += "record_" + std::to_string(value - 1) != key;
        EXPECT_EQ(wrongRows, 0);
        EXPECT_EQ(store.dirtyCount(), 0u) << "the rebuilt table is in the fresh file at once";
    }
    EXPECT_EQ(query(path, "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(query(path, "SELECT count(*) FROM kv"), std::to_string(kKeys));
    // Opened again to show that the rescued rows were read from the fresh file and not just kept
    // in memory.
    Store reopened(path);
    EXPECT_GE(reopened.table("achievements")->size(), size_t(kRows - 300));
}

TEST_F(StoreTables, OnlySafeNamesNameATableAndForeignTablesAreLeftAlone) {
    {
        Store store(path);
        // SQL cannot take a table name as a bound parameter, so the name ends up in the
        // statement's text and must be checked first. The list tries the store's own table, an
        // empty name, a capital, punctuation with SQL in it, SQLite's reserved prefix and a
        // leading digit.
        for (const char* name : {"kv", "", "Achievements", "x; DROP TABLE kv", "sqlite_master", "1st"})
            EXPECT_EQ(store.table(name), nullptr) << name;
        EXPECT_TRUE(vorn::logContains("cannot name a table"));
        store.setInt("a", 1);
    }
    // Added by another connection while the store is closed, in a shape that is not key and value.
    query(path, "CREATE TABLE notes(id INTEGER PRIMARY KEY, text TEXT)");
    query(path, "INSERT INTO notes(text) VALUES('kept')");

    Store reopened(path);
    EXPECT_TRUE(reopened.movedAsidePath().empty()) << "a table of another shape beside kv is no damage";
    // The name itself is well formed; the table is refused for what it is, so no row of the store
    // can end up in it.
    EXPECT_EQ(reopened.table("notes"), nullptr) << "not taken as one of the store's";
    reopened.setInt("a", 2);
    EXPECT_TRUE(reopened.flush());
    EXPECT_EQ(query(path, "SELECT text FROM notes"), "kept");
}

}  // namespace
