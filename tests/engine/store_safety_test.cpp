// The store under the conditions that lose saves elsewhere: a second owner, a full disk, a read-only
// file, damage found after the file was written, and defaults that must not overwrite what is there.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/store/Store.h"
#include "engine/support/FullDisk.h"
#include "engine/support/StoreFileTest.h"
#include "engine/support/StoreFiles.h"

namespace fs = std::filesystem;
using vorn::Store;

namespace {

using vorn::testing::damagePage;
using vorn::testing::query;

// Adds two views to the store file fixture: how often something was logged, and what lies on disk
// beside the save.
class StoreSafety : public vorn::testing::StoreFileTest {
  protected:
    // Counts matching lines, not matches within a line. Tests use it to show that a repeated
    // failure is logged once, which a plain contains check could not tell.
    static int linesContaining(const std::string& needle) {
        int n = 0;
        for (const std::string& line : vorn::logHistory()) n += line.find(needle) != std::string::npos;
        return n;
    }
    // Every file in the scratch folder but the lock, by name.
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(scratch.path()))
            if (entry.path().extension() != ".lock") names.push_back(entry.path().filename().string());
        // Directory order is unspecified, so two listings can be compared only once they are
        // sorted.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(StoreSafety, ASecondStoreOnAnOwnedFileLeavesItAloneAndSaysWhoOwnsIt) {
    Store owner(path);
    owner.setInt("stain", 5);
    ASSERT_TRUE(owner.flush());
    {
        Store second(path);
        EXPECT_TRUE(second.heldElsewhere());
        EXPECT_FALSE(second.isPersistent());
        // Both stores live in this process, so the owner reported is the test's own process.
        EXPECT_EQ(second.owner(), long(getpid()));
        EXPECT_EQ(second.savingProblem(), "another copy of the game is using this save");
        EXPECT_TRUE(vorn::logContains("in use by another copy"));
        // The refused store still takes a value in memory. Neither its flush nor its closing at
        // the end of this scope may carry that 0 into the file, which is why the file is checked
        // after the scope.
        second.setInt("stain", 0);
        EXPECT_FALSE(second.flush());
        EXPECT_TRUE(second.movedAsidePath().empty());
    }
    EXPECT_EQ(vorn::testing::valueInFile(path, "stain"), 5) << "the refused store wrote over the owner's key";
    // Closing the refused store must not cost the owner its hold on the file, so the owner writes
    // once more.
    owner.setInt("stain", 6);
    EXPECT_TRUE(owner.flush());
}

TEST_F(StoreSafety, DefaultsNeverOverwriteAKeyInMemoryOrInTheFile) {
    {
        Store store(path);
        store.setInt("button_size", 5);
    }
    Store store(path);
    // The key was loaded at open, so the default is dropped at once and leaves nothing pending.
    store.setDefaultInt("button_size", 3);
    EXPECT_EQ(store.getInt("button_size"), 5);
    EXPECT_EQ(store.dirtyCount(), 0u);
    // Another program writes a key after the store opened; the store's default for it must not win.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "INSERT INTO kv VALUES('time_level_1_1', 42)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);
    // The store has not seen the other program's row, so it can only learn of the clash when it
    // flushes. The first default then gives way to the 42 in the file, while the second finds no
    // row and is written as 0.
    store.setDefaultInt("time_level_1_1", 0);
    store.setDefaultBool("unlocked_level_0_2", false);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(vorn::testing::valueInFile(path, "time_level_1_1"), 42);
    EXPECT_EQ(store.getInt("time_level_1_1"), 42) << "the file's row is read back into memory";
    EXPECT_EQ(vorn::testing::valueInFile(path, "unlocked_level_0_2"), 0);
    // A player's write over a default is a plain write.
    store.setDefaultInt("dialog", 1);
    store.setInt("dialog", 1);
    // Unlike a default, a set value replaces the row: 42 becomes 7.
    store.setInt("time_level_1_1", 7);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(vorn::testing::valueInFile(path, "time_level_1_1"), 7);
}

TEST_F(StoreSafety, AFullDiskKeepsKeysPendingLogsOnceAndReportsOnceUntilSavingWorksAgain) {
    // Declared before the store, so it is still in place when the store closes.
    vorn::testing::FullDisk disk;
    Store store(path);
    ASSERT_TRUE(store.isPersistent());
    std::vector<std::string> told;
    store.setProblemHandler([&](const std::string& problem) { told.push_back(problem); });
    EXPECT_TRUE(told.empty()) << "nothing to tell while saving works";
    store.setInt("level", 1);
    ASSERT_TRUE(store.flush());

    disk.setFull(true);
    store.setInt("level", 2);
    store.setInt("stain", 9);
    EXPECT_FALSE(store.flush());
    EXPECT_FALSE(store.flush());
    store.setInt("level", 3);
    // Three flushes fail in a row, with a key changed in between. They must add up to one log line
    // and one report, or a game that saves often would repeat the same news.
    EXPECT_FALSE(store.flush());
    // Shows that the flushes failed because writes were refused, and not for another reason.
    EXPECT_GT(disk.refusedWrites(), 0);
    // The pending keys are level and stain; changing level from 2 to 3 while it waits adds no
    // second entry.
    EXPECT_EQ(store.dirtyCount(), 2u);
    EXPECT_EQ(linesContaining("stay pending"), 1);
    ASSERT_EQ(told, std::vector<std::string>{"the disk is full"});
    EXPECT_EQ(store.savingProblem(), "the disk is full");
    EXPECT_EQ(vorn::testing::valueInFile(path, "level"), 1) << "the file keeps its last good state";

    disk.setFull(false);
    EXPECT_TRUE(store.flush());
    EXPECT_TRUE(store.savingProblem().empty());
    // The value written is the latest one, 3, not the 2 of the first failed flush.
    EXPECT_EQ(vorn::testing::valueInFile(path, "level"), 3);
    EXPECT_EQ(vorn::testing::valueInFile(path, "stain"), 9);
    // Failing again after a good save is news again.
    disk.setFull(true);
    store.setInt("level", 4);
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(told.size(), 2u);
    // The log is not cleared during the test, so this total holds one line for each of the two
    // spells of failure.
    EXPECT_EQ(linesContaining("stay pending"), 2);
    // Space returns before the store closes, so its closing flush can write the pending level 4.
    disk.setFull(false);
}

// One kind of damage, with the most rows the recovery is allowed to lose to it.
struct Damage {
    const char* name;
    // The page to damage, found in the healthy file.
    const char* pageQuery;
    // Rows that may be lost with it (those on the page itself).
    int mayLose;
};

// Index pages only repeat keys that the table also holds, so damage there may lose nothing. A
// damaged table leaf takes its own rows with it, up to the 300 allowed. The 3000 keys are there to
// spread the table over enough leaves for the query to skip five and still find one.
TEST_F(StoreSafety, DamageFoundAtOpenMovesTheFileAsideAndCarriesEveryReadableRow) {
    constexpr int kKeys = 3000;
    const Damage cases[] = {
        {"damaged index", "SELECT rootpage FROM sqlite_master WHERE name = 'sqlite_autoindex_kv_1'", 0},
        {"damaged table leaf",
         "SELECT pageno FROM dbstat WHERE name = 'kv' AND pagetype = 'leaf' ORDER BY pageno LIMIT 1 OFFSET 5",
         300},
    };
    for (const Damage& damage : cases) {
        SCOPED_TRACE(damage.name);
        // Each case starts from an empty folder; otherwise the first case's .corrupt-1 would push
        // the second to another name.
        fs::remove_all(scratch.path());
        fs::create_directories(scratch.path());
        {
            Store store(path);
            for (int i = 0; i < kKeys; ++i) store.setInt("key_" + std::to_string(i), i + 1);
        }
        const int page = std::stoi(query(path, damage.pageQuery));
        // Page 1 holds the database header and the schema, and damage there would be a different
        // failure from the one tested.
        ASSERT_GT(page, 1);
        damagePage(path, page);
        // Proves that the damage took effect before the store is asked to find it.
        ASSERT_NE(query(path, "PRAGMA quick_check(1)"), "ok");

        vorn::clearLogHistory();
        {
            Store store(path);
            ASSERT_TRUE(store.isPersistent());
            EXPECT_EQ(store.movedAsidePath(), path + ".corrupt-1");
            EXPECT_TRUE(vorn::logContains("quick check"));
            EXPECT_GE(store.size(), size_t(kKeys - damage.mayLose));
            EXPECT_EQ(store.dirtyCount(), 0u) << "the carried rows are written at once";
            int wrong = 0;
            for (int i = 0; i < kKeys; ++i) {
                const std::string key = "key_" + std::to_string(i);
                // A lost key is allowed within the limit above, but a key that survives with a
                // wrong value is not.
                wrong += store.contains(key) && store.getInt(key) != i + 1;
            }
            EXPECT_EQ(wrong, 0);
            store.setInt("after", 1);
            EXPECT_TRUE(store.flush()) << "saving works on the fresh store";
        }
        EXPECT_EQ(query(path, "PRAGMA integrity_check"), "ok");
        // The extra 1 is the key "after". With a damaged index that means all 3001 rows, with a
        // damaged leaf at least 2701.
        EXPECT_GE(std::stoi(query(path, "SELECT count(*) FROM kv")), kKeys - damage.mayLose + 1);
        EXPECT_TRUE(fs::exists(path + ".corrupt-1")) << "the damaged file is kept as it was";
    }
}

TEST_F(StoreSafety, DamageFoundByAWriteMovesTheFileAsideAndSavesEveryKeyInAFreshOne) {
    constexpr int kKeys = 3000;
    {
        Store store(path);
        for (int i = 0; i < kKeys; ++i) store.setInt("key_" + std::to_string(i), i + 1);
    }
    Store store(path);
    ASSERT_TRUE(store.movedAsidePath().empty());
    // The store opened while the file was healthy, so its check at open cannot catch this. The
    // index root is chosen because every lookup by key passes through it.
    damagePage(path, std::stoi(query(
                         path, "SELECT rootpage FROM sqlite_master WHERE name = 'sqlite_autoindex_kv_1'")));
    // Another program's commit makes the store read its pages afresh, the damaged one among them.
    query(path, "PRAGMA user_version = 7");
    store.setInt("key_5", 99);
    store.setInt("new_key", 1);
    // The flush succeeds although it met the damage: moving the file aside and writing a fresh one
    // happen within the same call.
    EXPECT_TRUE(store.flush());
    EXPECT_TRUE(vorn::logContains("found it damaged"));
    EXPECT_EQ(store.movedAsidePath(), path + ".corrupt-1");
    EXPECT_EQ(store.dirtyCount(), 0u);
    EXPECT_EQ(query(path, "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(query(path, "SELECT count(*) FROM kv"), std::to_string(kKeys + 1));
    EXPECT_EQ(vorn::testing::valueInFile(path, "key_5"), 99);
    // This key was not pending. Finding it in the new file shows that everything in memory was
    // written, not just the two changed keys.
    EXPECT_EQ(vorn::testing::valueInFile(path, "key_2999"), 3000);
    store.setInt("after", 1);
    EXPECT_TRUE(store.flush()) << "later saves go to the fresh store";
}

// Runs `body` in a child process as an ordinary user (root writes read-only files all the same), in
// a folder that user owns; true when the child's checks all passed.
template <typename Body>
bool asOrdinaryUser(const fs::path& folder, Body body) {
    constexpr uid_t kNobody = 65534;
    // Giving a folder to another user takes privilege; without it the function returns false and
    // starts no child.
    if (chown(folder.c_str(), kNobody, kNobody) != 0) return false;
    pid_t child = fork();
    if (child == 0) {
        // The group is changed first, because after setuid the process no longer has the right to
        // change it.
        if (getuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(3);
        // _exit ends the child without running the parent's exit handlers or returning into the
        // test runner.
        _exit(body() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child that died from a signal counts as failed too.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(StoreSafety, AReadOnlySaveIsAnnouncedAtOpenReadWithoutSideFilesAndWritableOnceFixed) {
    ASSERT_TRUE(asOrdinaryUser(scratch.path(), [&] {
        {
            Store store(path);
            store.setInt("button_size", 4);
        }
        int saved = 4;
        bool ok = true;
        // The body runs in a child process, where a failed test macro would not reach the parent.
        // Failures are therefore printed with the log and gathered in ok, which becomes the exit
        // status.
        auto check = [&](bool condition, const char* what) {
            if (!condition) {
                std::fprintf(stderr, "failed: %s\n", what);
                for (const std::string& line : vorn::logHistory())
                    std::fprintf(stderr, "  %s\n", line.c_str());
            }
            ok = ok && condition;
        };
        // The first round protects the file alone, the second its folder too, where no side file
        // could be created. The saved value goes from 4 to 5 in the first round and to 6 in the
        // second.
        for (bool folderReadOnly : {false, true}) {
            chmod(path.c_str(), 0444);
            if (folderReadOnly) chmod(scratch.path().c_str(), 0555);
            const auto before = files();
            vorn::clearLogHistory();
            {
                Store store(path);
                std::vector<std::string> told;
                store.setProblemHandler([&](const std::string& p) { told.push_back(p); });
                check(store.isReadOnly(), "read-only");
                check(vorn::logContains("is read-only"), "announced in the log");
                // The problem was found at open, before a handler existed, so setting the handler
                // must pass it on at once without waiting for a flush.
                check(told == std::vector<std::string>{"the save file is read-only"},
                      "announced to the game");
                check(store.getInt("button_size") == saved, "keys are read");
                store.setInt("button_size", 2);
                check(!store.flush(), "flush reports failure");
            }
            // Compared after the store has closed, so files left behind by closing would show as
            // well.
            check(files() == before, "nothing is left beside the save");
            chmod(scratch.path().c_str(), 0755);
            chmod(path.c_str(), 0644);
            {
                Store store(path);
                check(!store.isReadOnly() && store.isPersistent(), "writable once fixed");
                // The 2 set in the read-only session must be gone, both from its failed flush and
                // from its closing.
                check(store.getInt("button_size") == saved, "the read-only session wrote nothing");
                store.setInt("button_size", ++saved);
                check(store.flush(), "saving works once fixed");
            }
            check(vorn::testing::valueInFile(path, "button_size") == saved, "saved once fixed");
        }
        return ok;
    }));
}

}  // namespace
