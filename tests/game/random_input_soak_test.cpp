// Random keys and touches over thousands of frames on every level of the pack: an input file made
// from a fixed seed goes through the input-file reader and the runner's frame loop, without drawing,
// while the suite's sanitizers watch every frame.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/KeyCodes.h"
#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/core/PhysicObject.h"
#include "game/core/ReplaySession.h"
#include "game/level/MenuLoading.h"
#include "game/menus/MenuLevel.h"
#include "game/menus/MenuSubLevel.h"
#include "game/support/GameScenario.h"

namespace {

constexpr unsigned long kFrames = 3000;

// The keys the game listens to, which most random keys are; the rest are any code at all.
constexpr int kGameKeys[] = {vorn::keys::kLeft,  vorn::keys::kRight, vorn::keys::kUp,     vorn::keys::kDown,
                             vorn::keys::kSpace, vorn::keys::kA,     vorn::keys::kD,      vorn::keys::kW,
                             vorn::keys::kS,     vorn::keys::kZ,     vorn::keys::kEscape, vorn::keys::kP};

// "<w>_<l>" of every level file of the pack.
std::vector<std::string> packLevels() {
    std::vector<std::string> levels;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(VORN_TEST_ASSET_DIR, ec))
        if (entry.path().extension() == ".vornlevel") levels.push_back(entry.path().stem().string());
    std::sort(levels.begin(), levels.end());
    return levels;
}

// Keys pressed and let go, touches begun, dragged and ended anywhere on and off the screen, a few
// events on one frame in four.
std::string randomInput(unsigned seed) {
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    std::uniform_real_distribution<float> x(-100, 1060), y(-100, 740);
    std::string text = "# random input, seed " + std::to_string(seed) + "\n";
    static const char* const kTouchPhases[] = {"began", "moved", "moved", "ended"};
    for (unsigned long frame = 1; frame < kFrames; ++frame) {
        if (pick(4) != 0) continue;
        for (int n = 1 + pick(3); n > 0; --n) {
            const std::string at = std::to_string(frame) + " ";
            if (pick(5) < 3) {
                const int drawn = pick(5) ? kGameKeys[pick(int(std::size(kGameKeys)))] : pick(256);
                // Enter would tap the pause menu's exit once the arrows had chosen it, and the run would
                // play the menus instead of the level; pausing and resuming are played all the same.
                const int code = drawn == vorn::keys::kReturn ? vorn::keys::kP : drawn;
                text += at + (pick(2) ? "key down " : "key up ") + std::to_string(code) + "\n";
            } else {
                text += at + "touch " + kTouchPhases[pick(4)] + " " + std::to_string(pick(4)) + " " +
                        std::to_string(x(rng)) + " " + std::to_string(y(rng)) + "\n";
            }
        }
    }
    return text;
}

class RandomInputSoak : public ::testing::TestWithParam<std::string> {};

TEST_P(RandomInputSoak, ThousandsOfFramesOfRandomInputPlayWithoutAFault) {
    const std::string name = GetParam();
    const int world = std::stoi(name.substr(0, name.find('_')));
    const int level = std::stoi(name.substr(name.find('_') + 1));
    vorn::setLogEcho(false);
    GameScenario game;
    const std::string input = game.writeFile("random.txt", randomInput(unsigned(world * 100 + level)));
    ReplaySession session;
    std::string error;
    ASSERT_TRUE(session.loadScript(input, error)) << error;

    MenuLevel::level = world;
    MenuSubLevel::sublevel = level;
    vorn::Director& director = vorn::Director::get();
    director.runWithScene(MenuLoading::scene().get());
    unsigned long played = 0, inLevel = 0;
    for (; played < kFrames && !director.hasEnded(); ++played) {
        session.beforeFrame();
        director.drawFrame();
        session.afterFrame();
        if (GameLayer* layer = game.world(); layer && layer->character) {
            ++inLevel;
            const vorn::Vec2 p = layer->character->position();
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << "frame " << played;
        }
    }
    EXPECT_EQ(played, kFrames) << "the run ended early";
    EXPECT_GT(inLevel, kFrames / 2) << "the level was hardly played";
    EXPECT_TRUE(session.script().finished()) << "every event was delivered";
    vorn::setLogEcho(true);
}

INSTANTIATE_TEST_SUITE_P(PackLevels, RandomInputSoak, ::testing::ValuesIn(packLevels()),
                         [](const ::testing::TestParamInfo<std::string>& level) {
                             return "level_" + level.param;
                         });

}  // namespace
