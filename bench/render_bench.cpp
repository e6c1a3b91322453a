// Frame cost of drawing on the headless backend: 2,000 sprites of one atlas in batches, turning; and a
// frame of each real level of the asset pack, with the camera at rest (the character standing) and
// following the character as it runs, with its draw calls and the atlases on screen.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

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

// Distinct textures drawn from in a frame: the atlases (and images) on screen.
class AtlasCountingRenderer : public HeadlessRenderer {
  public:
    AtlasCountingRenderer() : HeadlessRenderer(960, 640) {}
    void beginFrame(Color4B clear) override {
        textures_.clear();
        HeadlessRenderer::beginFrame(clear);
    }
    void drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int32_t* indices,
                       int indexCount, BlendMode blend) override {
        if (texture && std::find(textures_.begin(), textures_.end(), texture) == textures_.end())
            textures_.push_back(texture);
        HeadlessRenderer::drawTriangles(texture, vertices, vertexCount, indices, indexCount, blend);
    }
    int texturesOnScreen() const { return int(textures_.size()); }

  private:
    std::vector<Texture*> textures_;
};

// Level 0_<range(0)> of the asset pack headless at the design size; range(1) 1 holds the right arrow,
// so the camera moves every frame; range(2) 0 turns culling off, to show what it saves. A fixed number
// of frames, so that the run stays inside the level. The counters are the most of any frame.
void BM_HeadlessLevelFrame(benchmark::State& state) {
    setLogEcho(false);
    Director::reset();
    Store store;
    Store::setShared(&store);
    AtlasCountingRenderer renderer;
    renderer.setCulls(state.range(2) != 0);
    Director::get().setWindowSize({960, 640});
    Director::get().setRenderer(&renderer);
    FileUtils::get().setSearchPaths({VORN_TEST_ASSET_DIR});
    Utilities::initUtilities();
    MenuLevel::level = 0;
    MenuSubLevel::sublevel = int(state.range(0));
    const std::string name = "/0_" + std::to_string(state.range(0)) + ".vornlevel";
    RefPtr<Value> level = LevelFile::loadFromPath(std::string(VORN_TEST_ASSET_DIR) + name);
    if (!level) {
        state.SkipWithError("the level of the asset pack did not load");
        Store::setShared(nullptr);
        return;
    }
    Director::get().replaceScene(GameScene::createWithDictionary(level.get()).get());
    Director::get().step(2);
    if (state.range(1)) Director::get().keyDispatcher().keyDown(39);
    int drawCalls = 0, atlases = 0;
    for (auto _ : state) {
        Director::get().drawFrame();
        drawCalls = std::max(drawCalls, renderer.drawCalls());
        atlases = std::max(atlases, renderer.texturesOnScreen());
    }
    state.counters["draw_calls"] = drawCalls;
    state.counters["atlases"] = atlases;
    state.counters["reused_draws"] = renderer.reusedDraws();
    Director::reset();
    Store::setShared(nullptr);
}
BENCHMARK(BM_HeadlessLevelFrame)
    ->ArgNames({"level", "moving", "culls"})
    ->Args({1, 0, 1})
    ->Args({1, 1, 1})
    ->Args({1, 1, 0})
    ->Args({2, 1, 1})
    ->Args({3, 1, 1})
    ->Args({4, 1, 1})
    ->Args({5, 1, 1})
    ->Iterations(240)
    ->Unit(benchmark::kMillisecond);

}  // namespace
