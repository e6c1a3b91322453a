// Costs of the scene tree at level sizes: drawing a few hundred to a few thousand sprites a frame,
// building a level's tree (adds and the first z-sort) and reading a level file's JSON into values.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/base/Json.h"
#include "engine/director/Director.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

using namespace vorn;

// The caller holds the frame and every sprite shares it, so a run makes one texture however many
// sprites it adds.
RefPtr<SpriteFrame> tileFrame() {
    return make<SpriteFrame>(make<Texture>(1024, 1024), Rect(0, 0, 36, 36), false, Vec2(), Size(36, 36));
}

// The tree is built before the timed loop, so adding the sprites is not part of the measured
// frame.
void BM_VisitSprites(benchmark::State& state) {
    Director::reset();
    auto frame = tileFrame();
    auto root = Scene::create();
    for (int i = 0; i < state.range(0); ++i) {
        auto s = Sprite::createWithSpriteFrame(frame.get());
        // Rows of 100 tiles, the integer division giving the row: sprite 250 lands in column 50 of
        // row 2, at (1800, 72).
        s->setPosition(float(i % 100) * 36, float(i / 100) * 36);
        root->addChild(s.get(), i % 3);
    }
    NullRenderer renderer;
    for (auto _ : state) {
        renderer.beginFrame({});
        root->visit(renderer, AffineTransform::identity());
        benchmark::DoNotOptimize(renderer.drawCalls());
    }
    // Counted in sprites, so the rates of the 300 and 3000 runs compare directly.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Director::reset();
}
BENCHMARK(BM_VisitSprites)->Arg(300)->Arg(3000);

void BM_BuildTree(benchmark::State& state) {
    Director::reset();
    auto frame = tileFrame();
    for (auto _ : state) {
        // The root lives for one iteration, so releasing it is timed along with the building.
        auto root = Scene::create();
        // The z values rotate through 0 to 6, so siblings arrive out of z order: child 7 has z 0
        // and follows child 6 with z 6.
        for (int i = 0; i < state.range(0); ++i)
            root->addChild(Sprite::createWithSpriteFrame(frame.get()).get(), i % 7);
        benchmark::DoNotOptimize(root->children().front().get());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Director::reset();
}
BENCHMARK(BM_BuildTree)->Arg(1000);

void BM_ParseLevelJson(benchmark::State& state) {
    std::string text = "{\"pieces\": [";
    for (int i = 0; i < state.range(0); ++i) {
        if (i) text += ',';
        // Piece 2 reads [2,0,0,0,"gr_1_1_05.png",72,90,0,1,1,1,[3]].
        text += "[" + std::to_string(i) + ",0,0,0,\"gr_1_1_05.png\"," + std::to_string(i * 36) +
                ",90,0,1,1,1,[" + std::to_string(i + 1) + "]]";
    }
    text += "]}";
    for (auto _ : state) {
        // The parsed values are released at the end of each iteration, inside the timing.
        RefPtr<Value> level = Json::parse(text);
        benchmark::DoNotOptimize(level->get("pieces").size());
    }
    state.SetBytesProcessed(state.iterations() * int64_t(text.size()));
}
BENCHMARK(BM_ParseLevelJson)->Arg(2000);

}  // namespace
