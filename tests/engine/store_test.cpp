/*
 * Checks that the store keeps integer and boolean keys across reopening and never destroys a file
 * it cannot use. Most tests write through one store, let it close at the end of a scope, and then
 * look at the file through a second store, a separate SQLite connection or its raw bytes. Closing
 * matters: it flushes what is pending and folds the write-ahead log into the file, so tests that
 * need the log copy it first or end the process abruptly. The last tests cover the default path
 * and the shared store.
 */
#include "engine/store/Store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/support/StoreFiles.h"

namespace fs = std::filesystem;
using vorn::Store;

namespace {

// Each test gets a scratch folder and a save path inside it. No file exists at that path until a
// test or a store creates one.
class StoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(scratch.path().empty());
        dir = scratch.path();
        path = scratch.file("save.db");
        vorn::setLogEcho(false);
        vorn::clearLogHistory();
    }
    void TearDown() override { vorn::setLogEcho(true); }

    // Reads in binary so that files can be compared byte for byte. A file that cannot be opened
    // gives an empty string.
    static std::string readFile(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    static void writeFile(const std::string& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }
    // Runs SQL on the file through a separate connection, as another program would.
    static void exec(const std::string& file, const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        // SQLite allocates the message on failure and leaves the pointer null on success; freeing
        // null does nothing.
        sqlite3_free(error);
        sqlite3_close(db);
    }
    vorn::testing::TempDir scratch;
    fs::path dir;
    std::string path;
};

TEST_F(StoreTest, MissingKeysReadFalseAndZeroAndValuesSurviveReopening) {
    {
        Store store(path);
        ASSERT_TRUE(store.isPersistent());
        EXPECT_FALSE(store.getBool("never_written"));
        EXPECT_EQ(store.getInt("never_written"), 0);
        EXPECT_FALSE(store.contains("never_written"));
        store.setBool("flag", true);
        store.setInt("negative", -7);
        store.setInt("zero", 0);  // written although it reads like a missing key
        store.setInt("big", 2147483647);
        EXPECT_TRUE(store.flush());
        store.setInt("after_flush", 3);  // flushed by closing
    }
    Store store(path);
    EXPECT_TRUE(store.getBool("flag"));
    // A boolean is stored as an integer, so true can also be read as 1.
    EXPECT_EQ(store.getInt("flag"), 1);
    EXPECT_EQ(store.getInt("negative"), -7);
    EXPECT_TRUE(store.contains("zero"));
    EXPECT_EQ(store.getInt("big"), 2147483647);
    EXPECT_EQ(store.getInt("after_flush"), 3);
    // Counts flag, negative, zero, big and after_flush. Asking for never_written must not have
    // created it.
    EXPECT_EQ(store.size(), 5u);
}

// 7919 shares no factor with 19400, so the keys are all different: i = 0, 1, 2, 3 give key_0,
// key_7919, key_15838 and, after wrapping, key_4357. The pending count would fall short of 19400
// if two of them met.
TEST_F(StoreTest, NineteenThousandKeysInOneFlushReadBackInWriteOrder) {
    constexpr int kKeys = 19400;
    std::vector<std::string> written;
    {
        Store store(path);
        for (int i = 0; i < kKeys; ++i) {
            // Not in sorted order, so that row order shows write order and not key order.
            written.push_back("key_" + std::to_string((i * 7919) % kKeys));
            store.setInt(written.back(), i);
        }
        EXPECT_EQ(store.dirtyCount(), static_cast<size_t>(kKeys));
        EXPECT_TRUE(store.flush());
        EXPECT_EQ(store.dirtyCount(), 0u);
    }
    Store store(path);
    ASSERT_EQ(store.size(), static_cast<size_t>(kKeys));
    // A step of 97 samples 200 keys by value; the comparison of whole lists below covers every key
    // and its order.
    for (int i = 0; i < kKeys; i += 97) EXPECT_EQ(store.getInt(written[i]), i) << written[i];
    EXPECT_EQ(store.getInt(written.back()), kKeys - 1);
    EXPECT_EQ(vorn::testing::keysInRowOrder(path), written);
}

TEST_F(StoreTest, WritesThatChangeNothingAreNotDirtyAndRewritesKeepOnePendingEntry) {
    Store store(path);
    store.setInt("a", 5);
    ASSERT_TRUE(store.flush());
    store.setInt("a", 5);
    EXPECT_EQ(store.dirtyCount(), 0u);
    store.setInt("a", 6);
    store.setInt("b", 1);
    store.setInt("a", 7);
    EXPECT_EQ(store.dirtyCount(), 2u);
    ASSERT_TRUE(store.flush());
    // Updating a key keeps its row: a was written first and stays ahead of b although it was set
    // again later.
    EXPECT_EQ(vorn::testing::keysInRowOrder(path), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(vorn::testing::valueInFile(path, "a"), 7);
}

// A child flushes numbered states as fast as it can and reports each flush through a pipe once
// flush() has returned true; it is killed at some point. The flush in flight when the kill lands may
// or may not have committed (its commit can finish before the report is written), so the reopened store
// must hold, whole and unmixed, either the last reported state or the one after it.
TEST_F(StoreTest, KillDuringFlushesLeavesLastCompletedFlushWhole) {
    constexpr int kKeysPerFlush = 400;
    for (int killAfter : {1, 6, 23}) {
        // Each round starts without the last one's file and log, so a state left from an earlier
        // round cannot pass for this one's.
        fs::remove(path);
        for (const char* suffix : {"-wal", "-shm"}) fs::remove(path + suffix);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            Store store(path);
            // The loop has no end of its own; the child leaves through the kill or through an exit
            // code that names the step that failed.
            for (int n = 1;; ++n) {
                for (int k = 0; k < kKeysPerFlush; ++k) store.setInt("k_" + std::to_string(k), n);
                // Records which state the flush belongs to, in the same flush as the 400 keys, so
                // the reopened store can be checked against itself.
                store.setInt("flush", n);
                if (!store.flush()) _exit(2);
                if (write(fds[1], &n, sizeof n) != sizeof n) _exit(3);
            }
        }
        // The parent must drop its copy of the write end, or reading would never report the end of
        // the pipe after the child has died and the loop that drains it would hang.
        close(fds[1]);
        int reported = 0, n = 0;
        while (reported < killAfter && read(fds[0], &n, sizeof n) == sizeof n) reported = n;
        ASSERT_EQ(reported, killAfter) << "the child stopped flushing early";
        // SIGKILL cannot be caught, so the child's store gets no chance to close or flush.
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Rules out a child that had already left by itself with an exit code.
        ASSERT_TRUE(WIFSIGNALED(status));
        // Reports written between the last read and the kill still count as completed.
        while (read(fds[0], &n, sizeof n) == sizeof n) reported = n;
        close(fds[0]);

        Store store(path);
        ASSERT_TRUE(store.isPersistent());
        EXPECT_TRUE(store.movedAsidePath().empty());
        int state = store.getInt("flush");
        EXPECT_TRUE(state == reported || state == reported + 1)
            << "state " << state << ", reported " << reported;
        // The 400 numbered keys and the flush key: a partly applied first flush would leave fewer.
        EXPECT_EQ(store.size(), static_cast<size_t>(kKeysPerFlush + 1));
        int mixed = 0;
        for (int k = 0; k < kKeysPerFlush; ++k) mixed += store.getInt("k_" + std::to_string(k)) != state;
        EXPECT_EQ(mixed, 0) << "keys from another flush than " << state;
    }
}

// A way to produce a file that must not be used as a save, with the name shown when its case
// fails.
struct Unreadable {
    const char* name;
    // Builds the bad file at the path.
    void (*make)(const std::string& path);
};

void makeText(const std::string& p) {
    std::ofstream(p) << "this is not a database, it is a shopping list\n";
}
// The signature at the start is right but the rest of the page is filler, so a check of the first
// 16 bytes alone would take it for a database. The length is given explicitly because the
// signature ends in a zero byte, which a plain literal would drop.
void makeDamagedHeader(const std::string& p) {
    std::string bytes(4096, '\x5a');
    bytes.replace(0, 16, std::string("SQLite format 3\0", 16));
    std::ofstream(p, std::ios::binary) << bytes;
}
// A valid database with a table named kv whose columns differ, so the table's name is not enough
// to accept it.
void makeOtherShape(const std::string& p) {
    sqlite3* db = nullptr;
    sqlite3_open(p.c_str(), &db);
    sqlite3_exec(
        db,
        "CREATE TABLE kv(id INTEGER PRIMARY KEY, key TEXT, value TEXT); INSERT INTO kv VALUES(1, 'a', 'b')",
        nullptr, nullptr, nullptr);
    sqlite3_close(db);
}
// A valid database without a kv table. It belongs to something else, so the store must not add its
// own table to it.
void makeForeignDatabase(const std::string& p) {
    sqlite3* db = nullptr;
    sqlite3_open(p.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE photos(name TEXT); INSERT INTO photos VALUES('beach')", nullptr, nullptr,
                 nullptr);
    sqlite3_close(db);
}

TEST_F(StoreTest, UnreadableFilesAreMovedAsideUntouchedAndAFreshStoreIsUsed) {
    const Unreadable cases[] = {{"text", makeText},
                                {"damaged header", makeDamagedHeader},
                                {"kv of another shape", makeOtherShape},
                                {"database of something else", makeForeignDatabase}};
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.name);
        bad.make(path);
        // Read before the store opens the file, so the copy moved aside can be compared with what
        // was there at first.
        std::string original = readFile(path);
        std::string expectedAside = path + ".corrupt-1";
        {
            vorn::clearLogHistory();
            Store store(path);
            EXPECT_TRUE(store.isPersistent());
            EXPECT_EQ(store.movedAsidePath(), expectedAside);
            EXPECT_TRUE(vorn::logContains("moved aside"));
            EXPECT_EQ(store.size(), 0u);
            // Compared inside EXPECT_TRUE so that a failure does not print whole binary files.
            EXPECT_TRUE(readFile(expectedAside) == original);
            store.setInt("button_size", 4);
        }
        // The temporary store closes at the end of the statement, which frees the file for the
        // next step.
        EXPECT_EQ(Store(path).getInt("button_size"), 4);
        // A second bad file goes to the next free name: the first one is never overwritten.
        bad.make(path + ".tmp");
        // The bad file is built under another name because two of the makers open a database at
        // the path they are given and would otherwise work inside the good save. The rename then
        // replaces that save in one step.
        fs::rename(path + ".tmp", path);
        for (const char* suffix : {"-wal", "-shm"}) fs::remove(path + suffix);
        {
            Store store(path);
            EXPECT_EQ(store.movedAsidePath(), path + ".corrupt-2");
        }
        EXPECT_TRUE(readFile(expectedAside) == original);
        // Clears both files moved aside, so that the next case starts again at .corrupt-1.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
}

TEST_F(StoreTest, AStaleWriteAheadLogMovesAsideWithTheFile) {
    {
        Store good(path);
        good.setInt("from_log", 9);
        ASSERT_TRUE(good.flush());
        // The commit sits in the log until the store closes; keep a copy as a crash would leave it.
        fs::copy_file(path + "-wal", dir / "wal.copy");
    }
    // Pairs a file that is no database with a log that holds a real commit, so a careless open
    // could replay the log or discard it.
    makeText(path);
    fs::copy_file(dir / "wal.copy", path + "-wal");
    // Both are read before the store opens, since opening is what might change them.
    std::string text = readFile(path), log = readFile(path + "-wal");
    Store store(path);
    EXPECT_EQ(store.movedAsidePath(), path + ".corrupt-1");
    EXPECT_TRUE(readFile(path + ".corrupt-1") == text) << "the file was changed before it was moved";
    EXPECT_TRUE(readFile(path + ".corrupt-1-wal") == log) << "the log was changed before it was moved";
    // Had the log been replayed into the new file, from_log would be there and the size would be
    // 1.
    EXPECT_EQ(store.size(), 0u) << "nothing of the old log may reach the fresh store";
}

TEST_F(StoreTest, ALogWithoutItsDatabaseIsMovedAsideNotDeleted) {
    {
        Store good(path);
        good.setInt("from_log", 9);
        ASSERT_TRUE(good.flush());
        fs::copy_file(path + "-wal", dir / "wal.copy");
    }
    fs::remove(path);
    fs::copy_file(dir / "wal.copy", path + "-wal");
    Store store(path);
    EXPECT_EQ(store.movedAsidePath(), path + ".corrupt-1");
    // The log may be the last trace of the keys, so it has to survive byte for byte even with no
    // database to go with it.
    EXPECT_TRUE(readFile(path + ".corrupt-1-wal") == readFile((dir / "wal.copy").string()));
    EXPECT_FALSE(fs::exists(path + ".corrupt-1")) << "there was no file to move";
    EXPECT_TRUE(store.isPersistent());
    EXPECT_EQ(store.size(), 0u);
}

TEST_F(StoreTest, RowsWrittenByAnotherProgramAreReadAsIntegersAndKeptUntilRewritten) {
    {
        Store store(path);
        store.setInt("placeholder", 1);
    }
    exec(path,
         "INSERT INTO kv VALUES('as_text', '12'); INSERT INTO kv VALUES('as_real', 2.75);"
         "INSERT INTO kv VALUES('huge', 99999999999); INSERT INTO kv VALUES('tiny', -99999999999);"
         "INSERT INTO kv VALUES('word', 'abc')");
    Store store(path);
    EXPECT_EQ(store.getInt("as_text"), 12);  // the column's integer affinity already converted it
    // The fraction is cut off, not rounded: 2.75 reads as 2.
    EXPECT_EQ(store.getInt("as_real"), 2);
    // Values beyond the range of an int stop at its ends instead of wrapping round.
    EXPECT_EQ(store.getInt("huge"), 2147483647);
    // The lowest int is written as a subtraction because 2147483648 does not fit an int before the
    // minus sign is applied.
    EXPECT_EQ(store.getInt("tiny"), -2147483647 - 1);
    EXPECT_EQ(store.getInt("word"), 0);
    EXPECT_TRUE(vorn::logContains("no plain integer"));
    // The file still holds the original values, so a number too large for an int is not cut down
    // in the file just by opening it.
    EXPECT_EQ(store.dirtyCount(), 0u) << "reading alone rewrites nothing";
}

TEST_F(StoreTest, AFailedFlushKeepsKeysPendingAndTheFileAsItWas) {
    Store store(path);
    store.setInt("level", 1);
    ASSERT_TRUE(store.flush());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // Takes SQLite's write lock without changing anything, so the store's flush finds the file
    // busy.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.setInt("level", 2);
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(store.dirtyCount(), 1u);
    EXPECT_TRUE(vorn::logContains("stay pending"));
    // The transaction is empty; ending it only releases the lock.
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(vorn::testing::valueInFile(path, "level"), 1);
    // The retry needs no new write, because the failed flush left level pending.
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(vorn::testing::valueInFile(path, "level"), 2);
}

TEST_F(StoreTest, APathThatCannotBeOpenedLeavesItAloneAndReportsFlushFailure) {
    // A folder exists at the path but cannot be opened as a database. It is not a damaged save
    // either, so it must not be moved aside.
    fs::create_directories(dir / "folder");
    std::string folder = (dir / "folder").string();
    Store store(folder);
    EXPECT_FALSE(store.isPersistent());
    EXPECT_TRUE(store.movedAsidePath().empty());
    EXPECT_TRUE(fs::is_directory(folder));
    store.setBool("settings_0", true);
    EXPECT_TRUE(store.getBool("settings_0"));
    // The value can be read back from memory, yet the flush must fail, or the game would believe
    // that it was saved.
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(vorn::logContains("in memory only"));
}

// The default path with the user's data folder at `home`.
std::string defaultPathIn(const fs::path& home) {
    // The value is copied before it is changed, because setenv may invalidate the pointer getenv
    // returned. A variable that was not set is removed afterwards instead of being left empty.
    const char* saved = getenv("XDG_DATA_HOME");
    std::string previous = saved ? saved : "";
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    // More than a lookup: the call also creates the folder and moves a save found at the earlier
    // path.
    std::string file = Store::defaultFilePath();
    if (saved)
        setenv("XDG_DATA_HOME", previous.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    return file;
}

TEST_F(StoreTest, TheDefaultFileLivesInTheUsersDataFolder) {
    std::string file = defaultPathIn(dir);
    EXPECT_EQ(file, (dir / "vorn" / "save.db").string()) << "one folder for the game, not two";
    EXPECT_TRUE(fs::is_directory(fs::path(file).parent_path()));
    EXPECT_TRUE(Store(file).isPersistent());
}

TEST_F(StoreTest, ASaveAtTheEarlierDoubledPathMovesToTheDefaultWithItsKeys) {
    const fs::path earlier = dir / "vorn" / "vorn" / "save.db";
    fs::create_directories(earlier.parent_path());
    // A run killed after its last flush: the keys are still in the write-ahead log beside the file.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Store store(earlier.string());
        store.setInt("world_0_level_3", 2);
        store.setBool("settings_sound", true);
        // _exit skips the store's destructor, so the commit stays in the log as it would after a
        // kill.
        _exit(store.flush() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Confirms the setup: without a log beside the file, the move would not be tested on keys that
    // live only there.
    ASSERT_TRUE(fs::exists(earlier.string() + "-wal"));

    const std::string file = defaultPathIn(dir);
    EXPECT_EQ(file, (dir / "vorn" / "save.db").string());
    EXPECT_FALSE(fs::exists(earlier.parent_path())) << "the emptied earlier folder goes";
    {
        Store moved(file);
        // These keys were only in the log, so reading them shows that the log moved together with
        // the file.
        EXPECT_EQ(moved.getInt("world_0_level_3"), 2);
        EXPECT_TRUE(moved.getBool("settings_sound"));
        EXPECT_EQ(moved.size(), 2u);
    }
    EXPECT_TRUE(vorn::logContains("moved the save"));

    // A save in the new place is never replaced by one that turns up in the old place again.
    fs::create_directories(earlier.parent_path());
    {
        // Closing this store leaves a 9 at the earlier path, which would replace the 2 if the move
        // ran again.
        Store stale(earlier.string());
        stale.setInt("world_0_level_3", 9);
    }
    EXPECT_EQ(defaultPathIn(dir), file);
    EXPECT_EQ(Store(file).getInt("world_0_level_3"), 2);
    // The stale save is left where it is: neither moved nor deleted.
    EXPECT_TRUE(fs::exists(earlier));
}

TEST_F(StoreTest, SharedStoreFallsBackToMemoryAndForgetsAStoreThatCloses) {
    EXPECT_FALSE(Store::hasShared());
    Store::shared().setInt("volatile", 3);
    EXPECT_EQ(Store::shared().getInt("volatile"), 3);
    // The fallback has no file by design, so its flush succeeds, unlike that of a store whose path
    // could not be opened.
    EXPECT_TRUE(Store::shared().flush());
    {
        Store store(path);
        Store::setShared(&store);
        EXPECT_EQ(&Store::shared(), &store);
        // The value set in the fallback does not follow into the store that takes its place.
        EXPECT_EQ(Store::shared().getInt("volatile"), 0);
    }
    // The store withdrew itself when it closed, so shared() cannot return a reference to a
    // destroyed object.
    EXPECT_FALSE(Store::hasShared());
}

}  // namespace
