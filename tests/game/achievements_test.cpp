// Achievements and leaderboards: the progress rules as a table of saved states and what they report,
// and the desktop service behind the reports (its own tables in the save, a toast and a log line for a
// first unlock only, lower times ranking higher, what a damaged table leaves).

#include "game/util/Achievements.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/store/Store.h"
#include "engine/store/StoreTable.h"
#include "engine/support/StoreFiles.h"
#include "game/app/AchievementToast.h"
#include "game/app/AppDelegate.h"
#include "game/app/LocalGameService.h"
#include "game/app/SavedKeys.h"
#include "game/support/RecordingService.h"
#include "game/util/Utilities.h"

namespace {

using Strings = std::vector<std::string>;
using Scores = std::vector<std::pair<std::string, int>>;

// Every level of world `w` finished in `seconds`, and `datapads` of its datapads collected.
void finishWorld(vorn::Store& store, int w, int seconds, int datapads) {
    // Datapads past the count are written as false, not left out, so with a count of 0 each level
    // still gets its key.
    for (int l = 1; l <= 30; ++l) {
        store.setInt(SavedKeys::timeLevel(w, l), seconds);
        store.setBool(SavedKeys::datapadLevel(w, l), l <= datapads);
    }
}

// World 1 level 30 and the levels 15 and 30 of worlds 2 and 3 finished `offset` seconds from their
// "fast" thresholds (world 1 level 15 is a case of its own).
void timesAtThresholds(vorn::Store& store, int offset) {
    // Rows are world, level and threshold in seconds: offset -1 saves 24 for world 1 level 30,
    // just fast enough, and offset 0 saves 25, which is not.
    const struct {
        int world, level, threshold;
    } levels[] = {{1, 30, 25}, {2, 15, 35}, {2, 30, 21}, {3, 15, 37}, {3, 30, 81}};
    for (const auto& l : levels) store.setInt(SavedKeys::timeLevel(l.world, l.level), l.threshold + offset);
}

const Scores everyBoardAt100 = {{"BEST_1_15", 100}, {"BEST_1_30", 100}, {"BEST_2_15", 100},
                                {"BEST_2_30", 100}, {"BEST_3_15", 100}, {"BEST_3_30", 100}};

// Each case saves a state into an empty store, runs the update and compares the reports as whole
// vectors, so an extra, missing or reordered report fails as well. In the expected lists the
// achievements go world by world, with the datapad totals and then the one for all levels last.
TEST(AchievementRulesTest, TheSavedStateEarnsWhatTheRulesSayWithStrictThresholds) {
    const struct {
        const char* name;
        std::function<void(vorn::Store&)> save;
        Strings achievements;
        Scores scores;
    } cases[] = {
        {"a fresh game that finished world 1 level 1",
         [](vorn::Store& s) { s.setInt(SavedKeys::timeLevel(1, 1), 30); },
         {},
         {}},
        {"world 1 level 15 in 9 s",
         [](vorn::Store& s) { s.setInt(SavedKeys::timeLevel(1, 15), 9); },
         {ACH_WORLD1_LEVEL15_DONE, ACH_WORLD1_LEVEL15_FAST},
         {{"BEST_1_15", 9}}},
        {"world 1 level 15 in 10 s",
         [](vorn::Store& s) { s.setInt(SavedKeys::timeLevel(1, 15), 10); },
         {ACH_WORLD1_LEVEL15_DONE},
         {{"BEST_1_15", 10}}},
        {"the other thresholds one under",
         [](vorn::Store& s) { timesAtThresholds(s, -1); },
         {ACH_WORLD1_LEVEL30_DONE, ACH_WORLD1_LEVEL30_FAST, ACH_WORLD2_LEVEL15_DONE, ACH_WORLD2_LEVEL15_FAST,
          ACH_WORLD2_LEVEL30_DONE, ACH_WORLD2_LEVEL30_FAST, ACH_WORLD3_LEVEL15_DONE, ACH_WORLD3_LEVEL15_FAST,
          ACH_WORLD3_LEVEL30_DONE, ACH_WORLD3_LEVEL30_FAST},
         {{"BEST_1_30", 24}, {"BEST_2_15", 34}, {"BEST_2_30", 20}, {"BEST_3_15", 36}, {"BEST_3_30", 80}}},
        {"the other thresholds exactly",
         [](vorn::Store& s) { timesAtThresholds(s, 0); },
         {ACH_WORLD1_LEVEL30_DONE, ACH_WORLD2_LEVEL15_DONE, ACH_WORLD2_LEVEL30_DONE, ACH_WORLD3_LEVEL15_DONE,
          ACH_WORLD3_LEVEL30_DONE},
         {{"BEST_1_30", 25}, {"BEST_2_15", 35}, {"BEST_2_30", 21}, {"BEST_3_15", 37}, {"BEST_3_30", 81}}},
        {"world 2 datapads before its level 30 has a time",
         [](vorn::Store& s) {
             // Level 15 gets 50 s, over its threshold of 35, so it is done but not fast. The 29
             // datapads earn nothing, although 5 are enough once level 30 has a time.
             for (int l = 1; l <= 29; ++l) {
                 s.setInt(SavedKeys::timeLevel(2, l), 50);
                 s.setBool(SavedKeys::datapadLevel(2, l), true);
             }
         },
         {ACH_WORLD2_LEVEL15_DONE},
         {{"BEST_2_15", 50}}},
        {"world 0 never counts",
         [](vorn::Store& s) {
             for (int l = 1; l <= 5; ++l) {
                 s.setInt(SavedKeys::timeLevel(0, l), 9);
                 s.setBool(SavedKeys::datapadLevel(0, l), true);
             }
         },
         {},
         {}},
        {"four datapads are not more than four",
         [](vorn::Store& s) {
             // The level 30 time is what lets this world's datapads count, so the total really is
             // four and the missing achievement comes from the limit alone.
             s.setInt(SavedKeys::timeLevel(2, 30), 50);
             for (int l = 1; l <= 4; ++l) s.setBool(SavedKeys::datapadLevel(2, l), true);
         },
         {ACH_WORLD2_LEVEL30_DONE},
         {{"BEST_2_30", 50}}},
        {"five are",
         [](vorn::Store& s) {
             s.setInt(SavedKeys::timeLevel(2, 30), 50);
             for (int l = 1; l <= 5; ++l) s.setBool(SavedKeys::datapadLevel(2, l), true);
         },
         {ACH_WORLD2_LEVEL30_DONE, ACH_DATAPADS_5},
         {{"BEST_2_30", 50}}},
        {"every datapad of world 1 and ten of world 3 make forty",
         [](vorn::Store& s) {
             // 30 + 10 datapads meet the total of 40 exactly, and with it those of 5 and 10. World
             // 1 also has its full set. The times of 50 and 90 s stay above the fast thresholds of
             // 25 and 81.
             s.setInt(SavedKeys::timeLevel(1, 30), 50);
             for (int l = 1; l <= 30; ++l) s.setBool(SavedKeys::datapadLevel(1, l), true);
             s.setInt(SavedKeys::timeLevel(3, 30), 90);
             for (int l = 1; l <= 10; ++l) s.setBool(SavedKeys::datapadLevel(3, l), true);
         },
         {ACH_WORLD1_LEVEL30_DONE, ACH_WORLD1_ALL_DATAPADS, ACH_WORLD3_LEVEL30_DONE, ACH_DATAPADS_5,
          ACH_DATAPADS_10, ACH_DATAPADS_40},
         {{"BEST_1_30", 50}, {"BEST_3_30", 90}}},
        {"everything finished and collected",
         [](vorn::Store& s) {
             // 100 s is slower than the highest fast threshold, 81, so the list holds no fast
             // achievement. The three worlds together give 3 * 30 = 90 datapads.
             for (int w = 1; w <= 3; ++w) finishWorld(s, w, 100, 30);
         },
         {ACH_WORLD1_LEVEL15_DONE, ACH_WORLD1_LEVEL30_DONE, ACH_WORLD1_ALL_DATAPADS, ACH_WORLD2_LEVEL15_DONE,
          ACH_WORLD2_LEVEL30_DONE, ACH_WORLD2_ALL_DATAPADS, ACH_WORLD3_LEVEL15_DONE, ACH_WORLD3_LEVEL30_DONE,
          ACH_WORLD3_ALL_DATAPADS, ACH_DATAPADS_5, ACH_DATAPADS_10, ACH_DATAPADS_40, ACH_DATAPADS_90,
          ACH_ALL_LEVELS},
         everyBoardAt100},
        {"one level without a time keeps every level undone",
         [](vorn::Store& s) {
             for (int w = 1; w <= 3; ++w) finishWorld(s, w, 100, 0);
             // Has to follow finishWorld, which gave this level 100 s. A time of 0 means not
             // finished, and as level 29 has no board the six scores stay.
             s.setInt(SavedKeys::timeLevel(3, 29), 0);
         },
         {ACH_WORLD1_LEVEL15_DONE, ACH_WORLD1_LEVEL30_DONE, ACH_WORLD2_LEVEL15_DONE, ACH_WORLD2_LEVEL30_DONE,
          ACH_WORLD3_LEVEL15_DONE, ACH_WORLD3_LEVEL30_DONE},
         everyBoardAt100},
    };
    for (const auto& c : cases) {
        vorn::Store store;
        vorn::Store::setShared(&store);
        RecordingService service;
        c.save(store);
        Utilities::updateAchievementsAndLeaderboards();
        EXPECT_EQ(service.achievements, c.achievements) << c.name;
        EXPECT_EQ(service.scores, c.scores) << c.name;
        // Unshared before the store goes out of scope, so that the shared pointer is not left
        // pointing at a destroyed store.
        vorn::Store::setShared(nullptr);
    }
}

// A save file with the game's first-run keys, shared while it lives, and a running scene for toasts.
class LocalServiceTest : public ::testing::Test {
  protected:
    // The order matters: the scene has to be running before a report can put a toast on it, and
    // the log is cleared last, so the tests start with nothing unsaved and no lines from the
    // setup.
    void SetUp() override {
        vorn::Director::reset();
        vorn::Director::get().runWithScene(vorn::Scene::create().get());
        vorn::Director::get().step(1);
        path = scratch.file("save.db");
        open();
        AppDelegate::writeFirstRunDefaults(*store);
        store->flush();
        vorn::clearLogHistory();
    }
    void TearDown() override {
        vorn::Store::setShared(nullptr);
        store.reset();
        vorn::Director::reset();
    }
    // Closes the store and opens the same file again, as a new launch would. The old store is
    // released by hand because the assignment alone would build the new one while the old still
    // existed.
    void open() {
        vorn::Store::setShared(nullptr);
        store.reset();
        store = std::make_unique<vorn::Store>(path);
        vorn::Store::setShared(store.get());
    }
    int toasts() const {
        int n = 0;
        for (const auto& child : vorn::Director::get().runningScene()->children())
            n += dynamic_cast<AchievementToast*>(child.get()) != nullptr;
        return n;
    }

    vorn::testing::TempDir scratch;
    std::string path;
    std::unique_ptr<vorn::Store> store;
    LocalGameService service;
};

TEST_F(LocalServiceTest, AFirstUnlockIsKeptToastedAndLoggedAndARepeatChangesNothing) {
    // Taken after the first-run keys are in place, so an equal size later shows that reports go to
    // a table of their own and not among the game's keys.
    const size_t gameKeys = store->size();
    service.reportAchievement(ACH_WORLD1_LEVEL15_DONE);
    service.reportAchievement(ACH_DATAPADS_5);
    EXPECT_EQ(toasts(), 2);
    EXPECT_TRUE(vorn::logContains("achievement unlocked: The machine stopped (world1_level15_done)"));
    EXPECT_EQ(store->dirtyCount(), 0u) << "kept at once";
    EXPECT_EQ(store->size(), gameKeys) << "kv keeps only the game's keys";
    // Read from the file and not through the store, so this also proves that the reports were
    // saved.
    EXPECT_EQ(vorn::testing::query(path, "SELECT count(*) FROM kv"), std::to_string(gameKeys));
    EXPECT_EQ(vorn::testing::query(path, "SELECT value FROM achievements WHERE key = 'datapads_5'"), "2");

    // Without this the lines of the first two unlocks would still match the check after the
    // repeat.
    vorn::clearLogHistory();
    service.reportAchievement(ACH_WORLD1_LEVEL15_DONE);
    EXPECT_EQ(toasts(), 2) << "no toast for a repeat";
    EXPECT_FALSE(vorn::logContains("achievement unlocked"));
    EXPECT_EQ(store->table(LocalGameService::kAchievementsTable)->size(), 2u);

    // The toasts stack and go by themselves.
    vorn::Director::get().step(int((AchievementToast::kShownSeconds + AchievementToast::kFadeSeconds) * 60) +
                               2);
    EXPECT_EQ(toasts(), 0);

    const std::string before = LocalGameService::summary(*store);
    EXPECT_NE(before.find("Achievements unlocked: 2 of 28\n  The machine stopped (world1_level15_done)\n  5 "
                          "datapads (datapads_5)\n"),
              std::string::npos)
        << before;
    // The summary is made again from the reopened file, so equal text means that names and order
    // both survived.
    open();
    EXPECT_EQ(LocalGameService::summary(*store), before) << "a second launch shows the same set";
}

TEST_F(LocalServiceTest, LeaderboardsKeepTheLowestTime) {
    const struct {
        int reported;
        int kept;
    } steps[] = {{30, 30}, {31, 30}, {30, 30}, {0, 30}, {12, 12}, {-5, 12}};
    // The steps build on one another in a single store: 31 loses to the 30 already kept, 12 beats
    // it, and 0 and -5 are ignored although they are lower.
    for (const auto& step : steps) {
        service.reportScore("BEST_2_15", step.reported);
        EXPECT_EQ(store->table(LocalGameService::kLeaderboardsTable)->get("BEST_2_15"), step.kept)
            << "after " << step.reported;
    }
    EXPECT_EQ(vorn::logHistory().size(), 2u) << "a line for each new best only";
    open();
    EXPECT_NE(LocalGameService::summary(*store).find("BEST_2_15  00:12"), std::string::npos);
}

TEST_F(LocalServiceTest, ADamagedAchievementsTableIsRebuiltAndTheGameKeepsEveryKey) {
    // A value that differs from the first-run default of 0, so that getting defaults back would
    // not pass for keeping the key.
    store->setInt(SavedKeys::timeLevel(2, 9), 44);
    for (const auto& entry : Achievements::all()) service.reportAchievement(entry.identifier);
    std::vector<std::pair<std::string, int>> keys;
    SavedKeys::forEachLevel([&](int w, int l) {
        for (const std::string& key : {SavedKeys::timeLevel(w, l), SavedKeys::unlockedLevel(w, l)})
            keys.emplace_back(key, store->getInt(key));
    });
    const size_t gameKeys = store->size();
    // The store is closed first, so the damage is done to a file at rest and is met when the file
    // is opened again.
    vorn::Store::setShared(nullptr);
    store.reset();
    // sqlite_master gives the page on which the table's tree starts. The table is small enough to
    // fit on that one page, so the game's keys in kv lie elsewhere.
    vorn::testing::damagePage(path,
                              std::stoi(vorn::testing::query(
                                  path, "SELECT rootpage FROM sqlite_master WHERE name = 'achievements'")));

    vorn::clearLogHistory();
    open();
    EXPECT_TRUE(vorn::logContains("of its table achievements could still be read"));
    EXPECT_EQ(store->size(), gameKeys);
    // Counted rather than checked key by key, so a broad loss gives one failure instead of a long
    // list.
    int wrong = 0;
    for (const auto& [key, value] : keys) wrong += store->getInt(key) != value;
    EXPECT_EQ(wrong, 0) << "no game key is lost";
    EXPECT_EQ(store->getInt(SavedKeys::timeLevel(2, 9)), 44);
    // The table's one page is gone with its rows; what is reported again is kept again.
    service.reportAchievement(ACH_ALL_LEVELS);
    EXPECT_TRUE(store->table(LocalGameService::kAchievementsTable)->contains(ACH_ALL_LEVELS));
    // SQLite answers the single row "ok" when it finds nothing wrong with the structure of the
    // file.
    EXPECT_EQ(vorn::testing::query(path, "PRAGMA integrity_check"), "ok");
}

}  // namespace
