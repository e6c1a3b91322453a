/*
 * Checks how a sprite picks its picture and turns it into a textured quad. The fixture registers
 * two frames cut from one 100 × 50 texture, one trimmed and one stored turned, and writes a 40 ×
 * 20 image file, so a name can resolve through the frame cache or through a file. Sprites are then
 * inspected through their getters, through fillQuad for exact corners, or by visiting them with a
 * renderer that records what was submitted. The director is shared state, so it is reset before
 * and after each test.
 */
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "support/RecordingRenderer.h"
#include "support/TempAssets.h"

using namespace vorn;

namespace {

class SpriteTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Director::reset();
        setLogEcho(false);
        clearLogHistory();
        assets.writePng("image.png", 40, 20);
        // The round size keeps expected coordinates easy to check: texel x 10 becomes u 0.1 and
        // texel y 25 becomes v 0.5. Tests compare this pointer to see that a sprite draws from a
        // registered frame.
        texture = make<Texture>(100, 50);
        // Trimmed: a 10 × 20 image inside a 14 × 24 box, shifted right 1 and down 2.
        SpriteFrameCache::get().addSpriteFrame(
            make<SpriteFrame>(texture, Rect(10, 5, 10, 20), false, Vec2(1, -2), Size(14, 24)), "trim.png");
        // Stored turned: 6 wide and 4 tall unrotated, occupying 4 × 6 texels at (50, 0).
        SpriteFrameCache::get().addSpriteFrame(
            make<SpriteFrame>(texture, Rect(50, 0, 6, 4), true, Vec2(), Size(6, 4)), "turned.png");
    }
    void TearDown() override {
        setLogEcho(true);
        Director::reset();
    }

    // Vertex i of the sprite's quad in its own content space.
    static Vertex corner(const Sprite& s, int i) {
        // The identity transform leaves positions in the units of the content box. Corners run
        // bottom-left, bottom-right, top-right, top-left, so callers read 0 and 2 for the opposite
        // ends.
        Vertex q[4];
        s.fillQuad(AffineTransform::identity(), q);
        return q[i];
    }

    vorn::testing::TempAssets assets;
    RefPtr<Texture> texture;
};

TEST_F(SpriteTest, NamesComeFromTheFrameCacheFirstThenFromImageFiles) {
    auto framed = Sprite::create("trim.png");
    EXPECT_EQ(framed->texture(), texture.get());
    // The content size is the untrimmed box, not the 10 × 20 that is stored, so trimming a frame
    // does not shift layout.
    EXPECT_EQ(framed->contentSize(), Size(14, 24));
    EXPECT_EQ(framed->anchorPoint(), Vec2(0.5f, 0.5f));

    auto image = Sprite::create("image.png");
    ASSERT_NE(image->texture(), nullptr);
    EXPECT_EQ(image->contentSize(), Size(40, 20));
    EXPECT_EQ(image->textureRect(), Rect(0, 0, 40, 20));

    // A frame named like a file wins over the file.
    SpriteFrameCache::get().addSpriteFrame(
        make<SpriteFrame>(texture, Rect(0, 0, 3, 3), false, Vec2(), Size(3, 3)), "image.png");
    EXPECT_EQ(Sprite::create("image.png")->contentSize(), Size(3, 3));
}

TEST_F(SpriteTest, MissingNamesLogAndDrawNothing) {
    vorn::testing::RecordingRenderer renderer;
    for (const char* name : {"ghost.png", "../image.png"}) {
        clearLogHistory();
        auto s = Sprite::create(name);
        ASSERT_TRUE(s);
        // Either message will do: a missing file is logged by name, while a path that climbs out
        // of its folder may be refused instead.
        EXPECT_TRUE(logContains(name) || logContains("refused")) << name;
        EXPECT_FALSE(s->hasContent());
        EXPECT_EQ(s->contentSize(), Size());
        s->visit(renderer, AffineTransform::identity());
    }
    auto s = Sprite::create("trim.png");
    // Cleared so that the message checked below must come from the failed frame change.
    clearLogHistory();
    s->setSpriteFrame("no-such-frame.png");
    EXPECT_TRUE(logContains("no-such-frame.png"));
    EXPECT_EQ(s->spriteFrame(), SpriteFrameCache::get().spriteFrameByName("trim.png"))
        << "the old frame stays";
    // Covers the two empty sprites visited in the loop; the trimmed one is not visited here.
    EXPECT_TRUE(renderer.submissions.empty());
}

TEST_F(SpriteTest, DrawEmitsOneTexturedQuadWithColourAndOpacity) {
    vorn::testing::RecordingRenderer renderer;
    auto s = Sprite::create("trim.png");
    s->setColor({10, 20, 30});
    s->setOpacity(128);
    s->setBlendMode(BlendMode::Additive);
    s->setPosition(100, 100);
    s->visit(renderer, AffineTransform::identity());
    ASSERT_EQ(renderer.submissions.size(), 1u);
    const auto& sub = renderer.submissions[0];
    EXPECT_EQ(sub.texture, texture.get());
    EXPECT_EQ(sub.vertices.size(), 4u);
    // The two triangles share the diagonal from corner 0 to corner 2.
    EXPECT_EQ(sub.indices, (std::vector<int32_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(sub.blend, BlendMode::Additive);
    EXPECT_EQ(sub.vertices[0].color, (Color4B{10, 20, 30, 128}));
    // Centred at (100, 100): the 14 × 24 box starts at (93, 88); the trimmed image sits 2 + 1 right, 2 − 2
    // up.
    EXPECT_FLOAT_EQ(sub.vertices[0].x, 96);
    EXPECT_FLOAT_EQ(sub.vertices[0].y, 88);
    // The far corner adds the stored image's size to the near one: 96 + 10 = 106 and 88 + 20 =
    // 108.
    EXPECT_FLOAT_EQ(sub.vertices[2].x, 106);
    EXPECT_FLOAT_EQ(sub.vertices[2].y, 108);
}

// The trimmed image has (14 − 10) / 2 = 2 units either side and an offset of 1, so it starts at x
// 3; flipped, the offset turns round and it starts at 2 − 1 = 1. Vertically, 2 − 2 = 0 becomes 2 +
// 2 = 4. A flip also swaps the texture coordinates on its own axis.
TEST_F(SpriteTest, QuadCornersAndTextureCoordinates) {
    struct Case {
        const char* frame;
        bool flipX, flipY;
        // x, y, u, v of bottom-left and top-right.
        float bl[4], tr[4];
    };
    // trim.png: texels x 10..20 of 100, y 5..25 of 50 (v grows down the image).
    // turned.png: stored in texels x 50..54, y 0..6; its top edge runs down the stored right side.
    const Case cases[] = {
        {"trim.png", false, false, {3, 0, 0.1f, 0.5f}, {13, 20, 0.2f, 0.1f}},
        {"trim.png", true, false, {1, 0, 0.2f, 0.5f}, {11, 20, 0.1f, 0.1f}},  // offset mirrored
        {"trim.png", false, true, {3, 4, 0.1f, 0.1f}, {13, 24, 0.2f, 0.5f}},
        {"turned.png", false, false, {0, 0, 0.5f, 0}, {6, 4, 0.54f, 0.12f}},
        {"turned.png", true, true, {0, 0, 0.54f, 0.12f}, {6, 4, 0.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.frame << " flip " << c.flipX << c.flipY);
        auto s = Sprite::create(c.frame);
        s->setFlipX(c.flipX);
        s->setFlipY(c.flipY);
        Vertex bl = corner(*s, 0), tr = corner(*s, 2);
        EXPECT_NEAR(bl.x, c.bl[0], 1e-5);
        EXPECT_NEAR(bl.y, c.bl[1], 1e-5);
        EXPECT_NEAR(bl.u, c.bl[2], 1e-5);
        EXPECT_NEAR(bl.v, c.bl[3], 1e-5);
        EXPECT_NEAR(tr.x, c.tr[0], 1e-5);
        EXPECT_NEAR(tr.y, c.tr[1], 1e-5);
        EXPECT_NEAR(tr.u, c.tr[2], 1e-5);
        EXPECT_NEAR(tr.v, c.tr[3], 1e-5);
    }
    // The turned frame's image-bottom-right corner is the stored region's bottom-left.
    auto turned = Sprite::create("turned.png");
    // Corners 0 and 2 would look the same if the region were only flipped vertically, but then
    // corner 1 would have u 0.54 and v 0. This third corner is what proves the quarter turn.
    Vertex br = corner(*turned, 1);
    EXPECT_NEAR(br.u, 0.5f, 1e-5);
    EXPECT_NEAR(br.v, 0.12f, 1e-5);
}

TEST_F(SpriteTest, IndicesOfQuadsLaidEndToEnd) {
    // The small request comes first, so a result kept from it would be too short for the 3 × 6 =
    // 18 indices read next.
    Sprite::quadIndices(1);
    const int32_t* idx = Sprite::quadIndices(3);
    EXPECT_EQ(std::vector<int32_t>(idx, idx + 18),
              (std::vector<int32_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7, 8, 9, 10, 8, 10, 11}));
}

TEST_F(SpriteTest, FramesTexturesAndRectangles) {
    auto s = Sprite::create();
    EXPECT_FALSE(s->hasContent());
    s->setSpriteFrame("turned.png");
    EXPECT_TRUE(s->isFrameDisplayed(SpriteFrameCache::get().spriteFrameByName("turned.png")));
    EXPECT_TRUE(s->isTextureRectRotated());
    EXPECT_EQ(s->contentSize(), Size(6, 4));

    // A plain rectangle replaces the turned frame but keeps its texture; the rotation flag must be
    // cleared with it, or the new region would be read sideways.
    s->setTextureRect(Rect(0, 0, 30, 10));
    EXPECT_EQ(s->texture(), texture.get());
    EXPECT_EQ(s->contentSize(), Size(30, 10));
    EXPECT_FALSE(s->isTextureRectRotated());
    EXPECT_EQ(s->spriteFrame()->rect(), Rect(0, 0, 30, 10)) << "the frame reflects what is shown";

    // A repeat-wrapped texture shown through a larger rectangle: coordinates run past 1.
    texture->setRepeat(true);
    auto strip = Sprite::createWithTexture(texture.get(), Rect(0, 0, 1000, 50));
    EXPECT_EQ(strip->contentSize(), Size(1000, 50));
    // The right edge lies at texel 1000 of a texture 100 wide, so u is 1000 / 100 = 10.
    EXPECT_NEAR(corner(*strip, 2).u, 10.0f, 1e-4);

    auto whole = Sprite::createWithTexture(texture.get());
    EXPECT_EQ(whole->contentSize(), Size(100, 50));
    auto none = Sprite::createWithTexture(nullptr);
    EXPECT_FALSE(none->hasContent());
    auto nullFrame = Sprite::createWithSpriteFrame(nullptr);
    EXPECT_FALSE(nullFrame->hasContent());
}

TEST_F(SpriteTest, TexturesLoadWithoutARendererAndThroughOne) {
    auto headless = Sprite::create("image.png");
    EXPECT_EQ(headless->texture()->size(), Size(40, 20)) << "a size-only texture with no renderer";
    Director::reset();
    vorn::testing::RecordingRenderer renderer;
    Director::get().setRenderer(&renderer);
    auto rendered = Sprite::create("image.png");
    ASSERT_TRUE(rendered->hasContent());
    EXPECT_NE(rendered->texture(), headless->texture()) << "reset dropped the old renderer's textures";
    // The renderer is a local, so the director must let go of its pointer before the test returns.
    Director::get().setRenderer(nullptr);
}

TEST_F(SpriteTest, AnImageLoadedBeforeTheRendererIsLoadedAgainThroughIt) {
    auto early = Sprite::create("image.png");
    // This extra reference keeps the first texture alive, so its address cannot be reused and the
    // pointer comparisons below stay meaningful.
    RefPtr<Texture> sizeOnly(early->texture());
    vorn::testing::RecordingRenderer renderer;
    Director::get().setRenderer(&renderer);
    EXPECT_EQ(TextureCache::get().textureForKey("image.png"), nullptr) << "not drawable by this renderer";
    auto late = Sprite::create("image.png");
    ASSERT_TRUE(late->hasContent());
    EXPECT_NE(late->texture(), sizeOnly.get());
    EXPECT_EQ(late->texture()->size(), Size(40, 20));
    EXPECT_EQ(Sprite::create("image.png")->texture(), late->texture()) << "loaded again once, then shared";
    EXPECT_EQ(TextureCache::get().textureForKey("image.png").get(), late->texture());
    EXPECT_EQ(early->texture(), sizeOnly.get()) << "a sprite made before keeps what it had";
    Director::get().setRenderer(nullptr);
}

}  // namespace
