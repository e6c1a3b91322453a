// The recorded runs of the pack's levels past the training: each level has a run that reaches the exit
// (tests/replays/<w>_<l>.txt) and one that takes the datapad on the way (<w>_<l>_datapad.txt). Each run
// is a test case of its own, replayed without drawing, so that they run side by side. The chain plays
// a world's runs in level order on one save and checks that each level unlocks the next and no other.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/Store.h"
#include "game/app/SavedKeys.h"
#include "game/core/ReplaySession.h"
#include "game/level/kinds/LevelFacts.h"
#include "game/level/kinds/ObjectKinds.h"
#include "game/support/GameScenario.h"
#include "game/support/RecordedPlay.h"

namespace fs = std::filesystem;

namespace {

// Room after a run's last input for the character to cross the door's line.
constexpr int kFramesAfterInput = 120;

struct LevelRun {
    int world;
    int level;
    bool datapad;  // the run that takes the datapad

    std::string name() const {
        return std::to_string(world) + "_" + std::to_string(level) + (datapad ? "_datapad" : "");
    }
    std::string path() const {
        return std::string(VORN_TEST_SOURCE_DIR) + "/tests/replays/" + name() + ".txt";
    }
};

// The levels of `world` whose sources are in the pack, in level order.
std::vector<int> levelsOf(int world) {
    std::vector<int> levels;
    const std::regex source(std::to_string(world) + "_([0-9]+)\\.vls");
    for (const auto& entry : fs::directory_iterator(fs::path(VORN_TEST_SOURCE_DIR) / "content/levels")) {
        std::smatch match;
        const std::string name = entry.path().filename().string();
        if (std::regex_match(name, match, source)) levels.push_back(std::stoi(match[1]));
    }
    std::sort(levels.begin(), levels.end());
    return levels;
}

// Whether the level has a datapad run to pass: it places a datapad and is no boss arena (the fights'
// own runs only beat the boss so far).
bool takesDatapadRun(int world, int level) {
    std::ifstream source(std::string(VORN_TEST_SOURCE_DIR) + "/content/levels/" + std::to_string(world) +
                         "_" + std::to_string(level) + ".vls");
    bool datapad = false, boss = false;
    for (std::string line; std::getline(source, line);) {
        if (line.rfind("object ", 0) != 0) continue;
        datapad |= line.find("it_datapad") != std::string::npos;
        for (const levelkinds::ObjectKind& kind : levelkinds::objectKinds())
            boss |= kind.className && std::string_view(kind.className).starts_with("Boss_") &&
                    line.find(kind.pattern) != std::string::npos;
    }
    return datapad && !boss;
}

// The runs of every level of worlds 1 to 3, whether or not their files exist (a missing one fails): to
// the exit, and with the datapad where the level takes one.
std::vector<LevelRun> runsOf(int world) {
    std::vector<LevelRun> runs;
    for (int level : levelsOf(world)) {
        runs.push_back({world, level, false});
        if (takesDatapadRun(world, level)) runs.push_back({world, level, true});
    }
    return runs;
}

std::vector<LevelRun> packRuns() {
    std::vector<LevelRun> runs;
    for (int world = 1; world < LevelFacts::kWorlds; ++world)
        for (const LevelRun& run : runsOf(world)) runs.push_back(run);
    return runs;
}

// Plays `run` in the scenario's game; a run that is no clean run to the exit fails.
void playRun(const LevelRun& run) {
    ReplaySession session;
    std::string error;
    ASSERT_TRUE(fs::exists(run.path()))
        << "level " << run.world << "_" << run.level << " has no run " << run.path();
    ASSERT_TRUE(session.loadScript(run.path(), error)) << error;
    bool died = true;
    playRecorded(session, run.world, run.level, int(session.script().lastFrame()) + kFramesAfterInput, "",
                 &died);
    EXPECT_TRUE(session.exitReached()) << run.name() << " does not reach the exit";
    EXPECT_FALSE(died) << run.name() << " loses the level on the way";
}

class PackLevelRun : public ::testing::TestWithParam<LevelRun> {};

TEST_P(PackLevelRun, ReachesTheExit) {
    const LevelRun& run = GetParam();
    GameScenario game;
    playRun(run);
    const bool taken = game.store().getBool(SavedKeys::datapadLevel(run.world, run.level));
    if (run.datapad) {
        EXPECT_TRUE(taken) << run.name() << " does not take the datapad";
    } else if (takesDatapadRun(run.world, run.level)) {
        // A datapad the plain run picks up lies on the direct route, not off it.
        EXPECT_FALSE(taken) << run.name() << " takes the datapad on the way to the exit";
    }
}

INSTANTIATE_TEST_SUITE_P(LevelRuns, PackLevelRun, ::testing::ValuesIn(packRuns()),
                         [](const ::testing::TestParamInfo<LevelRun>& run) { return run.param.name(); });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(PackLevelRun);

class WorldChain : public ::testing::TestWithParam<int> {};

// From a fresh save, each level's runs in turn: the level and the next are unlocked after it and the
// one after that is not yet, a best time is stored, and the datapad run leaves the datapad collected.
TEST_P(WorldChain, EachLevelsRunsUnlockTheNextLevelOnOneSave) {
    const int world = GetParam();
    GameScenario game;
    vorn::Store& store = game.store();
    for (const LevelRun& run : runsOf(world)) {
        const int level = run.level;
        SCOPED_TRACE(run.name());
        game.relaunch();
        playRun(run);
        if (HasFatalFailure()) return;
        EXPECT_TRUE(store.getBool(SavedKeys::unlockedLevel(world, level)));
        const bool last = level == LevelFacts::levelsInWorld(world);
        const int nextWorld = last ? world + 1 : world, next = last ? 1 : level + 1;
        if (LevelFacts::isLevel(nextWorld, next)) {
            EXPECT_TRUE(store.getBool(SavedKeys::unlockedLevel(nextWorld, next)));
        }
        if (LevelFacts::isLevel(world, level + 2)) {
            EXPECT_FALSE(store.getBool(SavedKeys::unlockedLevel(world, level + 2)));
        }
        EXPECT_GT(store.getInt(SavedKeys::timeLevel(world, level)), 0);
        if (run.datapad) {
            EXPECT_TRUE(store.getBool(SavedKeys::datapadLevel(world, level)));
        }
    }
}

std::vector<int> worldsWithLevels() {
    std::vector<int> worlds;
    for (int world = 1; world < LevelFacts::kWorlds; ++world)
        if (!levelsOf(world).empty()) worlds.push_back(world);
    return worlds;
}

INSTANTIATE_TEST_SUITE_P(LevelRuns, WorldChain, ::testing::ValuesIn(worldsWithLevels()),
                         [](const ::testing::TestParamInfo<int>& world) {
                             return "world_" + std::to_string(world.param);
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(WorldChain);

}  // namespace
