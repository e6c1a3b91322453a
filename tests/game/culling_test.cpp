// Culling on a scrolled level, on the headless backend with the pack's real art: what lies outside the
// screen is not submitted, and the picture is the same, pixel for pixel, as when everything is drawn.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/director/Director.h"
#include "engine/input/KeyDispatcher.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/store/Store.h"
#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/level/LevelFile.h"
#include "game/menus/MenuLevel.h"
#include "game/menus/MenuSubLevel.h"
#include "game/util/Utilities.h"

namespace {

// Counts what reaches the backend and the triangles that could not touch the visible area.
class CountingRenderer : public vorn::HeadlessRenderer {
  public:
    CountingRenderer() : HeadlessRenderer(960, 640) {}
    void drawTriangles(vorn::Texture* texture, const vorn::Vertex* vertices, int vertexCount,
                       const int32_t* indices, int indexCount, vorn::BlendMode blend) override {
        // Asked for on each call, so every triangle is judged against the area visible when its
        // batch arrives.
        const vorn::Rect seen = visibleRect();
        // An incomplete triple at the end is left out: with 7 indices t takes 0 and 3, then 6 + 3
        // exceeds 7 and the loop ends.
        for (int t = 0; t + 3 <= indexCount; t += 3) {
            float minX = vertices[indices[t]].x, maxX = minX, minY = vertices[indices[t]].y, maxY = minY;
            for (int k = 1; k < 3; ++k) {
                const vorn::Vertex& v = vertices[indices[t + k]];
                minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
                minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
            }
            ++triangles;
            // The comparisons are strict and made on the bounding box, so a triangle that merely
            // touches the border counts as on screen. Were the left border at x 0, a maxX of 0
            // would not be counted and a maxX of -1 would.
            if (maxX < seen.minX() || minX > seen.maxX() || maxY < seen.minY() || minY > seen.maxY())
                ++offScreenTriangles;
        }
        // Passed on after counting, since the test also compares the pixels the base class draws.
        HeadlessRenderer::drawTriangles(texture, vertices, vertexCount, indices, indexCount, blend);
    }
    int triangles = 0;
    int offScreenTriangles = 0;
};

struct Frame {
    std::vector<uint8_t> pixels;
    int triangles = 0, offScreenTriangles = 0, drawCalls = 0;
};

Frame drawPaused(CountingRenderer& renderer, bool culls) {
    renderer.setCulls(culls);
    // Both totals add up over the draw calls of a frame, so they start from zero here or the
    // second drawing would include the first.
    renderer.triangles = renderer.offScreenTriangles = 0;
    vorn::Director::get().drawFrame();
    Frame frame;
    int w = 0, h = 0;
    // EXPECT, because an ASSERT returns without a value and cannot stand in a function returning a
    // Frame.
    EXPECT_TRUE(renderer.readPixels(frame.pixels, w, h));
    frame.triangles = renderer.triangles;
    frame.offScreenTriangles = renderer.offScreenTriangles;
    frame.drawCalls = renderer.drawCalls();
    return frame;
}

TEST(CullingTest, AScrolledLevelSubmitsNothingOffScreenAndLooksTheSame) {
    vorn::Director::reset();
    vorn::Store store;
    vorn::Store::setShared(&store);
    CountingRenderer renderer;
    ASSERT_TRUE(renderer.isReady());
    vorn::Director& director = vorn::Director::get();
    director.setWindowSize({960, 640});
    director.setRenderer(&renderer);
    vorn::FileUtils::get().setSearchPaths({VORN_TEST_ASSET_DIR});
    Utilities::resetRandom();
    Utilities::initUtilities();
    MenuLevel::level = 0;
    MenuSubLevel::sublevel = 1;
    vorn::RefPtr<vorn::Value> level =
        LevelFile::loadFromPath(std::string(VORN_TEST_ASSET_DIR) + "/0_1.vornlevel");
    ASSERT_TRUE(level);
    director.replaceScene(GameScene::createWithDictionary(level.get()).get());
    director.step(60);
    auto* scene = dynamic_cast<GameScene*>(director.runningScene());
    ASSERT_TRUE(scene && scene->gameLayer);
    const float restingX = scene->gameLayer->position().x;
    // The key is not released, so it stays down through the 120 steps that follow.
    director.keyDispatcher().keyDown(39);  // run right: the camera follows
    director.step(120);
    ASSERT_NE(scene->gameLayer->position().x, restingX) << "the camera has scrolled";

    // Paused, the same frame is drawn both ways.
    director.pause();
    const Frame culled = drawPaused(renderer, true);
    const Frame whole = drawPaused(renderer, false);
    director.resume();

    EXPECT_EQ(culled.offScreenTriangles, 0);
    EXPECT_GT(whole.offScreenTriangles, whole.triangles / 2) << "most of the level lies off screen";
    // Exactly the off-screen triangles are missing: if 700 of 1000 lie outside, the culled frame
    // must have 300. Fewer would mean that something visible was dropped.
    EXPECT_EQ(whole.triangles - culled.triangles, whole.offScreenTriangles);
    // Equality is allowed, as leaving out triangles need not save a whole draw call.
    EXPECT_LE(culled.drawCalls, whole.drawCalls);
    ASSERT_EQ(culled.pixels.size(), whole.pixels.size());
    // Compared inside EXPECT_TRUE so that a failure prints the message and not the contents of two
    // pixel buffers.
    EXPECT_TRUE(culled.pixels == whole.pixels) << "culling changed the picture";

    // The renderer and the store are locals of this test, so the Director and the shared pointer
    // let go of them before they are destroyed.
    director.setRenderer(nullptr);
    vorn::Director::reset();
    vorn::Store::setShared(nullptr);
}

}  // namespace
