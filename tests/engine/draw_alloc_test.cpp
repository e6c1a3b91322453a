// Counts every allocation of the program, to show that drawing a stage of plain, batched and tiled
// sprites allocates nothing once the first frames have sized the buffers, also on the headless backend
// while it keeps and reuses the opening of its frames. A program of its own, as it replaces the global
// operator new.

#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/LayerGradient.h"
#include "engine/scene/SpriteBatchNode.h"
#include "support/CountingAllocator.h"
#include "support/StageTest.h"

namespace {

using namespace vorn;
using vorn::testing::allocations;

class DrawAllocationTest : public vorn::testing::StageTest {
  protected:
    void TearDown() override {
        Director::get().setRenderer(nullptr);
        StageTest::TearDown();
    }
    NullRenderer renderer_{480, 320};
};

TEST_F(DrawAllocationTest, SteadyFramesDrawWithoutAllocating) {
    Director::get().setRenderer(&renderer_);
    auto tile = make<Texture>(16, 16);
    tile->setRepeat(true);
    // A ground strip far longer than the screen, scrolling so that the visible repeats change.
    auto strip = Sprite::createWithTexture(tile.get(), Rect(0, 0, 100000, 48));
    strip->setAnchorPoint(Vec2(0, 0));
    scene->addChild(strip.get());
    auto atlas = make<Texture>(64, 64);
    auto batch = SpriteBatchNode::createWithTexture(atlas.get());
    for (int i = 0; i < 50; ++i) {
        auto s = Sprite::createWithTexture(atlas.get(), Rect(float(i % 4) * 16, 0, 16, 16));
        s->setPosition(float(i) * 9, 100);
        batch->addChild(s.get());
    }
    scene->addChild(batch.get());
    auto plain = Sprite::createWithTexture(atlas.get());
    plain->setPosition(240, 200);
    scene->addChild(plain.get());
    frames(3);

    const long before = allocations;
    for (int i = 0; i < 60; ++i) {
        strip->setPosition(-float(i) * 7.5f, float(i % 3));
        frames(1);
    }
    EXPECT_EQ(allocations - before, 0);
    EXPECT_EQ(renderer_.drawCalls(), 3) << "the strip, the batch and the plain sprite";
}

TEST_F(DrawAllocationTest, HeadlessFramesThatKeepTheirOpeningAllocateNothing) {
    HeadlessRenderer headless(240, 160);
    Director::get().setWindowSize({240, 160});
    Director::get().setRenderer(&headless);
    auto sky = LayerGradient::create({40, 90, 200, 255}, {200, 220, 240, 255});
    scene->addChild(sky.get());
    std::vector<uint8_t> px(16 * 16 * 4, 200);
    auto atlas = headless.createTexture(16, 16, px.data());
    auto still = Sprite::createWithTexture(atlas.get());
    still->setPosition(40, 40);
    scene->addChild(still.get());
    auto moving = Sprite::createWithTexture(atlas.get());
    moving->setColor({255, 0, 0});
    scene->addChild(moving.get());
    frames(4);

    const long before = allocations;
    for (int i = 0; i < 30; ++i) {
        // Still for a few frames, so that the whole frame is kept, then on the move again.
        moving->setPosition(float(i / 4 * 9), 90);
        frames(1);
    }
    EXPECT_EQ(allocations - before, 0);
    EXPECT_GT(headless.reusedDraws(), 0) << "the sky and the still sprite come from the kept picture";
}

}  // namespace
