// One frame of the world layer's update (animation state, camera, two simulation steps against every
// floor, ceiling and nearby wall, exit and fall checks) on the large fixture level: about 2,000 pieces
// and 740 collision lines, the character standing on the first mound or running along the level.

#include <benchmark/benchmark.h>

#include "engine/base/FileUtils.h"
#include "engine/director/Director.h"
#include "engine/store/Store.h"
#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/core/PhysicObject.h"
#include "game/hud/GameHud.h"
#include "game/level/MenuLoading.h"
#include "game/menus/MenuLevel.h"
#include "game/menus/MenuSubLevel.h"
#include "game/util/Utilities.h"

namespace {

struct LargeLevel {
    LargeLevel() {
        vorn::Director::reset();
        vorn::Director::get().setWindowSize(vorn::Size(960, 640));
        vorn::FileUtils::get().setSearchPaths({VORN_TEST_ASSET_DIR});
        vorn::Store::setShared(&store);
        Utilities::initUtilities();
        MenuLevel::level = 0;
        MenuSubLevel::sublevel = 1;
        MenuLoading::setLevelPath(std::string(VORN_TEST_FIXTURE_DIR) + "/fixture_large.vornlevel");
        vorn::Director::get().runWithScene(MenuLoading::scene().get());
        // The loading screen, then the character's drop to the start and its landing.
        vorn::Director::get().step(60);
        auto* scene = dynamic_cast<GameScene*>(vorn::Director::get().runningScene());
        world = scene ? scene->gameLayer : nullptr;
    }
    ~LargeLevel() {
        vorn::Director::reset();
        MenuLoading::setLevelPath("");
        vorn::Store::setShared(nullptr);
    }
    vorn::Store store;
    GameLayer* world = nullptr;
};

void BM_WorldLayerFrameStanding(benchmark::State& state) {
    LargeLevel level;
    if (!level.world || !level.world->character->onGround) {
        state.SkipWithError("the large level did not start with the character on the ground");
        return;
    }
    for (auto _ : state) level.world->update(1.0f / 60);
    state.counters["segments"] =
        double(level.world->horizontalSegmentCount + level.world->verticalSegmentCount);
}
BENCHMARK(BM_WorldLayerFrameStanding)->Unit(benchmark::kMicrosecond);

// Whole frames of the director (world update, control step, callbacks) with right held: the character
// runs, jumps the mounds' walls by climbing them and moves the camera; put back every 600 frames.
void BM_GameFrameRunning(benchmark::State& state) {
    LargeLevel level;
    if (!level.world) {
        state.SkipWithError("the large level did not start");
        return;
    }
    GameLayer& world = *level.world;
    int frames = 0;
    for (auto _ : state) {
        if (frames++ % 600 == 0) {
            world.character->setPosition(world.startPosition);
            world.character->updateRect();
        }
        world.rightHeld = true;
        if (GameHud* hud = GameHud::getLayer()) hud->jumpKeyHeld = true;
        vorn::Director::get().drawFrame();
    }
}
BENCHMARK(BM_GameFrameRunning)->Unit(benchmark::kMicrosecond);

}  // namespace
