/*
 * Sets up a headless game in a temporary folder and runs levels in it through the loading screen.
 * The director, shared store, level path and random generator are process-wide, so two scenarios
 * alive at once would overwrite each other's state. Stepping and scene lookups go through that one
 * director.
 */
#include "game/support/GameScenario.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "engine/base/FileUtils.h"
#include "engine/director/Director.h"
#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/level/MenuLoading.h"
#include "game/menus/MenuLevel.h"
#include "game/menus/MenuSubLevel.h"
#include "game/util/Utilities.h"

namespace {
int scenarioCount = 0;
}

GameScenario::GameScenario() {
    // The process id keeps parallel test processes apart and the counter keeps scenarios in one
    // process apart: process 4242 uses vorn-game-4242-0, then vorn-game-4242-1.
    folder_ = std::filesystem::temp_directory_path() /
              ("vorn-game-" + std::to_string(getpid()) + "-" + std::to_string(scenarioCount++));
    // Process ids come round again, so a folder left by an aborted run could otherwise supply an
    // old save.db.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    store_ = std::make_unique<vorn::Store>((folder_ / "save.db").string());
    vorn::Store::setShared(store_.get());
    relaunch();
}

void GameScenario::relaunch() {
    vorn::Director::reset();
    vorn::Director::get().setWindowSize(vorn::Size(960, 640));
    vorn::FileUtils::get().setSearchPaths({VORN_TEST_ASSET_DIR});
    MenuLoading::setLevelPath("");
    Utilities::resetRandom();
    Utilities::initUtilities();
}

GameScenario::~GameScenario() {
    vorn::Director::reset();
    MenuLoading::setLevelPath("");
    MenuLoading::setFailureHandler(nullptr);
    // The shared pointer is cleared before the store is destroyed so that it never dangles, and
    // the folder goes last, after the store has let go of its file.
    vorn::Store::setShared(nullptr);
    store_.reset();
    std::filesystem::remove_all(folder_);
}

std::string GameScenario::fixture(const std::string& name) {
    return std::string(VORN_TEST_FIXTURE_DIR) + "/" + name;
}

std::string GameScenario::packLevel(const std::string& name) {
    return std::string(VORN_TEST_ASSET_DIR) + "/" + name;
}

std::string GameScenario::writeFile(const std::string& name, const std::string& text) {
    const std::filesystem::path path = folder_ / name;
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

GameScene* GameScenario::startLevel(const std::string& path, int world, int level) {
    MenuLevel::level = world;
    MenuSubLevel::sublevel = level;
    MenuLoading::setLevelPath(path);
    GameScene* previous = scene();
    vorn::Director::get().runWithScene(MenuLoading::scene().get());
    // A level may already be running, so only a scene with a pointer other than the previous one
    // counts as started.
    for (int i = 0; i < 10 && (!scene() || scene() == previous); ++i) step(1);
    GameScene* started = scene() != previous ? scene() : nullptr;
    EXPECT_NE(started, nullptr) << "no game scene for " << path;
    return started;
}

void GameScenario::step(int frames) {
    vorn::Director::get().step(frames);
}

void GameScenario::stepSeconds(float seconds) {
    // Rounds up to whole frames: 0.5 s gives 30.999 and so 30 frames, 0.51 s gives 31.599 and so
    // 31.
    step(int(seconds * 60.0f + 0.999f));
}

GameScene* GameScenario::scene() const {
    return dynamic_cast<GameScene*>(vorn::Director::get().runningScene());
}

GameLayer* GameScenario::world() const {
    GameScene* running = scene();
    return running ? running->gameLayer : nullptr;
}

void GameScenario::reopenStore() {
    vorn::Store::setShared(nullptr);
    // The old store goes before the new one opens the same file. References obtained from store()
    // earlier are invalid from here on.
    store_.reset();
    store_ = std::make_unique<vorn::Store>((folder_ / "save.db").string());
    vorn::Store::setShared(store_.get());
}
