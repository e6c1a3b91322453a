// Frame cost of drawing on the headless backend: 2,000 sprites of one atlas in batches, turning; and a
// frame of a real level of the asset pack, with the camera at rest (the character standing) and
// following the character as it runs.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/demo/EngineDemo.h"
#include "engine/director/Director.h"
#include "engine/input/KeyDispatcher.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/store/Store.h"
#include "game/core/GameScene.h"
#include "game/level/LevelFile.h"
#include "game/menus/MenuLevel.h"
#include "game/menus/MenuSubLevel.h"
#include "game/util/Utilities.h"

using namespace vorn;

namespace {

void BM_BatchedSpritesFrame(benchmark::State& state) {
    setLogEcho(false);
    const int sprites = int(state.range(0)), batches = int(state.range(1));
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "vorn-render-bench";
    Director::reset();
    HeadlessRenderer renderer(960, 640);
    Director::get().setWindowSize({960, 640});
    Director::get().setRenderer(&renderer);
    EngineDemo::writeAssets(dir.string());
    SpriteFrameCache::get().addSpriteFramesWithFile("demo_atlas.plist");
    auto scene = Scene::create();
    std::vector<RefPtr<Sprite>> all;
    for (int b = 0; b < batches; ++b) {
        auto batch = SpriteBatchNode::create("demo_atlas.png");
        scene->addChild(batch.get());
        for (int i = b; i < sprites; i += batches) {
            auto s = Sprite::create(i % 3 ? "mark.png" : "bar.png");
            s->setPosition(float(i * 37 % 960), float(i * 53 % 640));
            batch->addChild(s.get());
            all.push_back(s);
        }
    }
    Director::get().runWithScene(scene.get());
    float turn = 0;
    for (auto _ : state) {
        turn += 1;
        for (auto& s : all) s->setRotation(turn);
        Director::get().drawFrame();
    }
    state.counters["draw_calls"] = renderer.drawCalls();
    Director::reset();
    TextureCache::get().removeAllTextures();
    SpriteFrameCache::get().removeAllSpriteFrames();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_BatchedSpritesFrame)->Args({2000, 1})->Args({2000, 4})->Unit(benchmark::kMillisecond);

// Level 0_1 headless at the design size; range(0) 1 holds the right arrow, so the camera moves every
// frame. A fixed number of frames, so that the run stays inside the level.
void BM_HeadlessLevelFrame(benchmark::State& state) {
    setLogEcho(false);
    Director::reset();
    Store store;
    Store::setShared(&store);
    HeadlessRenderer renderer(960, 640);
    Director::get().setWindowSize({960, 640});
    Director::get().setRenderer(&renderer);
    FileUtils::get().setSearchPaths({VORN_TEST_ASSET_DIR});
    Utilities::initUtilities();
    MenuLevel::level = 0;
    MenuSubLevel::sublevel = 1;
    RefPtr<Value> level = LevelFile::loadFromPath(std::string(VORN_TEST_ASSET_DIR) + "/0_1.vornlevel");
    if (!level) {
        state.SkipWithError("level 0_1 of the asset pack did not load");
        Store::setShared(nullptr);
        return;
    }
    Director::get().replaceScene(GameScene::createWithDictionary(level.get()).get());
    Director::get().step(2);
    if (state.range(0)) Director::get().keyDispatcher().keyDown(39);
    for (auto _ : state) Director::get().drawFrame();
    state.counters["draw_calls"] = renderer.drawCalls();
    state.counters["reused_draws"] = renderer.reusedDraws();
    Director::reset();
    Store::setShared(nullptr);
}
BENCHMARK(BM_HeadlessLevelFrame)->Arg(0)->Arg(1)->Iterations(240)->Unit(benchmark::kMillisecond);

}  // namespace
