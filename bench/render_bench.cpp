// Frame cost of drawing on the headless backend: 2,000 sprites of one atlas in batches, turning.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/demo/EngineDemo.h"
#include "engine/director/Director.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteBatchNode.h"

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

}  // namespace
