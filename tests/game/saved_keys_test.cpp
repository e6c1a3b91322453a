/*
 * Pins down the exact text of the keys that progress is saved under, and the numbering, bounds and
 * order of the levels those keys refer to. The expected values are literals, so a changed spelling
 * fails here instead of silently missing entries in existing saves. The tests share no state and
 * need no running game.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/app/SavedKeys.h"

namespace {

TEST(SavedKeys, BuildersSpellEveryFamily) {
    const std::pair<std::string, const char*> cases[] = {
        {SavedKeys::unlockedLevel(1, 12), "unlocked_level_1_12"},
        {SavedKeys::unlockedLevel(0, 1), "unlocked_level_0_1"},
        {SavedKeys::datapadLevel(3, 30), "datapad_level_3_30"},
        {SavedKeys::timeLevel(2, 7), "time_level_2_7"},
        {SavedKeys::activeMod(0), "active_mod_0"},
        {SavedKeys::activeMod(17), "active_mod_17"},
        {SavedKeys::dialogDone(29), "dialog_done_29"},
        {SavedKeys::bloodPointer(0, 5), "blood_0_5_pointer"},
        {SavedKeys::bloodX(1, 15, 0), "blood_1_15_0_X"},
        {SavedKeys::bloodY(3, 30, 99), "blood_3_30_99_Y"},
    };
    // One side is a std::string, so EXPECT_EQ compares characters, not pointers.
    for (const auto& [built, expected] : cases) EXPECT_EQ(built, expected);
}

TEST(SavedKeys, LevelRangesCoverNinetyFiveLevelsInWorldThenLevelOrder) {
    std::vector<std::pair<int, int>> visited;
    SavedKeys::forEachLevel([&](int w, int l) { visited.emplace_back(w, l); });
    // 95 is 5 levels in world 0 plus 30 in each of worlds 1 to 3. ASSERT stops the test here,
    // since the indexing below would be undefined on a shorter list.
    ASSERT_EQ(visited.size(), 95u);
    EXPECT_EQ(LevelFacts::kLevels, 95);
    EXPECT_EQ(visited.front(), std::make_pair(0, 1));
    EXPECT_EQ(visited[4], std::make_pair(0, 5));
    EXPECT_EQ(visited[5], std::make_pair(1, 1));
    EXPECT_EQ(visited.back(), std::make_pair(3, 30));
    // Worlds count from 0 but levels from 1, so 0_0 is no level.
    const std::pair<std::pair<int, int>, bool> cases[] = {
        {{0, 5}, true},   {{0, 6}, false}, {{0, 0}, false},  {{1, 30}, true},
        {{1, 31}, false}, {{4, 1}, false}, {{-1, 1}, false},
    };
    for (const auto& [level, exists] : cases)
        EXPECT_EQ(LevelFacts::isLevel(level.first, level.second), exists)
            << level.first << "_" << level.second;
}

TEST(SavedKeys, CompletingALevelUnlocksTheNextOneAcrossWorlds) {
    struct Case {
        int world, level;
        bool unlocks;
        int nextWorld, nextLevel;
    } cases[] = {
        {0, 1, true, 0, 2},  {0, 5, true, 1, 1},   {1, 29, true, 1, 30}, {1, 30, true, 2, 1},
        {2, 30, true, 3, 1}, {3, 12, true, 3, 13}, {3, 30, false, 0, 0}, {0, 6, false, 0, 0},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so a result left from the previous one cannot pass.
        int w = 0, l = 0;
        EXPECT_EQ(SavedKeys::nextLevel(c.world, c.level, w, l), c.unlocks) << c.world << "_" << c.level;
        // After 3_30, the last level, and for 0_6, which does not exist, only the false return is
        // checked; their 0, 0 is filler.
        if (c.unlocks) {
            EXPECT_EQ(std::make_pair(w, l), std::make_pair(c.nextWorld, c.nextLevel));
        }
    }
}

}  // namespace
