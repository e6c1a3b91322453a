/*
 * Checks the geometry and the vertices that layers produce. The size test needs no drawing; the
 * colour tests call visit directly with an identity transform and read what the recording renderer
 * was given. The director is reset around each test because a layer takes its default size from
 * the window size kept there.
 */
#include "engine/scene/Layer.h"

#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/LayerGradient.h"
#include "support/RecordingRenderer.h"

using namespace vorn;

namespace {

class LayerTest : public ::testing::Test {
  protected:
    void SetUp() override { Director::reset(); }
    void TearDown() override { Director::reset(); }
    vorn::testing::RecordingRenderer renderer;
};

TEST_F(LayerTest, LayersAreWindowSizedAndSitAtTheirLowerLeftCorner) {
    Director::get().setWindowSize({480, 320});
    auto layer = Layer::create();
    EXPECT_EQ(layer->contentSize(), Size(480, 320));
    layer->setPosition(10, 20);
    EXPECT_EQ(layer->boundingBox(), Rect(10, 20, 480, 320));
    // The centre is (10 + 240, 20 + 160) = (250, 180) and stays put; half the size is 240 by 160,
    // which puts the corner at (130, 100).
    layer->setScale(0.5f);
    // Scaled about its centre, as a fitted inner layer expects.
    EXPECT_EQ(layer->boundingBox(), Rect(130, 100, 240, 160));
}

TEST_F(LayerTest, LayerColorDrawsOneUntexturedQuad) {
    auto layer = LayerColor::create({200, 100, 50, 128}, 40, 30);
    layer->setPosition(5, 6);
    layer->visit(renderer, AffineTransform::identity());
    ASSERT_EQ(renderer.submissions.size(), 1u);
    const auto& sub = renderer.submissions[0];
    EXPECT_EQ(sub.texture, nullptr);
    EXPECT_EQ(sub.indices.size(), 6u);
    ASSERT_EQ(sub.vertices.size(), 4u);
    EXPECT_FLOAT_EQ(sub.vertices[0].x, 5);
    EXPECT_FLOAT_EQ(sub.vertices[0].y, 6);
    // Vertex 2 is the corner opposite vertex 0: 5 + 40 and 6 + 30.
    EXPECT_FLOAT_EQ(sub.vertices[2].x, 45);
    EXPECT_FLOAT_EQ(sub.vertices[2].y, 36);
    for (const Vertex& v : sub.vertices) EXPECT_EQ(v.color, (Color4B{200, 100, 50, 128}));

    // No frame is begun here, so the earlier quad has to be cleared by hand before the count means
    // anything.
    renderer.submissions.clear();
    layer->setOpacity(0);
    layer->visit(renderer, AffineTransform::identity());
    EXPECT_TRUE(renderer.submissions.empty()) << "a fully transparent layer submits nothing";
}

TEST_F(LayerTest, GradientRunsFromTheStartColourAtTheTopToTheEndAtTheBottom) {
    auto sky = LayerGradient::create({0, 0, 255, 255}, {255, 255, 255, 100}, 10, 10);
    // The bottom alpha becomes 100 * 128 / 255, about 50, and the top 255 * 128 / 255 = 128.
    sky->setOpacity(128);
    sky->visit(renderer, AffineTransform::identity());
    ASSERT_EQ(renderer.submissions.size(), 1u);
    const auto& v = renderer.submissions[0].vertices;
    // Bottom-left, bottom-right, top-right, top-left; the layer's opacity scales both ends.
    EXPECT_EQ(v[0].color, (Color4B{255, 255, 255, 50}));
    EXPECT_EQ(v[1].color, (Color4B{255, 255, 255, 50}));
    EXPECT_EQ(v[2].color, (Color4B{0, 0, 255, 128}));
    EXPECT_EQ(v[3].color, (Color4B{0, 0, 255, 128}));
    EXPECT_LT(v[0].y, v[3].y);
}

}  // namespace
