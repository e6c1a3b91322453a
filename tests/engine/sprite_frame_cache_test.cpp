/*
 * Exercises the loading of sprite atlases and images from files that each test writes for itself.
 * Two helpers build property list text, the fixture puts a 64 by 32 atlas image on disk, and a
 * test then loads the list through the sprite frame cache, which brings its texture into the
 * texture cache. Results are read back by frame name or texture key, and failures are recognised
 * by a false or null result plus words in the log history. The caches and the log are shared by
 * the whole process, so each test begins by resetting the director and clearing the log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/NullRenderer.h"
#include "engine/resources/AnimationCache.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "support/TempAssets.h"

using namespace vorn;

namespace {

// One frame entry of a format-2 atlas.
std::string frame2(const std::string& name, const std::string& rect, const std::string& offset, bool rotated,
                   const std::string& sourceSize) {
    // Rects are written as {{x,y},{width,height}} and offsets and sizes as {a,b}. The
    // sourceColorRect is the same for every frame, so no expectation can depend on it. Names go in
    // unescaped and must not contain XML markup characters.
    return "<key>" + name + "</key><dict><key>frame</key><string>" + rect +
           "</string><key>offset</key><string>" + offset + "</string><key>rotated</key>" +
           (rotated ? "<true/>" : "<false/>") +
           "<key>sourceColorRect</key><string>{{0,0},{1,1}}</string><key>sourceSize</key><string>" +
           sourceSize + "</string></dict>";
}

// Wraps frame entries in a complete property list with its metadata. An empty texture name leaves
// the textureFileName key out altogether instead of writing an empty one. The size entry is
// {64,32} whatever the image really measures.
std::string plist(const std::string& frames, int format, const std::string& texture) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist "
           "version=\"1.0\"><dict><key>frames</key><dict>" +
           frames + "</dict><key>metadata</key><dict><key>format</key><integer>" + std::to_string(format) +
           "</integer>" +
           (texture.empty() ? "" : "<key>textureFileName</key><string>" + texture + "</string>") +
           "<key>size</key><string>{64,32}</string></dict></dict></plist>";
}

class SpriteFrameCacheTest : public ::testing::Test {
  protected:
    // The tests assert absolute counts of frames and textures, and nothing else here empties the
    // caches between them, so those counts rest on this reset. Clearing the log keeps messages of
    // an earlier test from satisfying logContains.
    void SetUp() override {
        Director::reset();
        setLogEcho(false);
        clearLogHistory();
        assets.writePng("sheets/atlas.png", 64, 32);
    }
    void TearDown() override {
        setLogEcho(true);
        Director::reset();
    }
    SpriteFrameCache& cache() { return SpriteFrameCache::get(); }

    // Tests write paths relative to this directory and load by the same relative paths. The
    // framework builds a new fixture for each test, so files written by one test are not reused
    // through this member by the next.
    vorn::testing::TempAssets assets;
};

TEST_F(SpriteFrameCacheTest, Format2FramesWithARotatedOne) {
    // The second frame is stored turned: its 8 by 12 rect at (20,0) covers 12 by 8 pixels of the
    // image, while the list and the frame both keep the unturned size.
    assets.writeText("sheets/a.plist",
                     plist(frame2("plain.png", "{{2,3},{10,20}}", "{1,-2}", false, "{14,24}") +
                               frame2("turned.png", "{{20,0},{8,12}}", "{0,0}", true, "{8,12}"),
                           2, "atlas.png"));
    ASSERT_TRUE(cache().addSpriteFramesWithFile("sheets/a.plist"));
    SpriteFrame* plain = cache().spriteFrameByName("plain.png");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->rect(), Rect(2, 3, 10, 20));
    EXPECT_EQ(plain->offset(), Vec2(1, -2));
    EXPECT_EQ(plain->originalSize(), Size(14, 24));
    EXPECT_FALSE(plain->rotated());
    EXPECT_EQ(plain->name(), "plain.png");
    ASSERT_NE(plain->texture(), nullptr);
    EXPECT_EQ(plain->texture()->size(), Size(64, 32)) << "the texture beside the plist";

    SpriteFrame* turned = cache().spriteFrameByName("turned.png");
    ASSERT_NE(turned, nullptr);
    EXPECT_TRUE(turned->rotated());
    EXPECT_EQ(turned->rect(), Rect(20, 0, 8, 12)) << "unrotated width and height";
    EXPECT_EQ(turned->texture(), plain->texture());
    EXPECT_EQ(cache().frameCount(), 2u);
}

TEST_F(SpriteFrameCacheTest, Format3KeysAndAliases) {
    // Format 3 uses other key names for the same facts: spriteOffset, spriteSourceSize,
    // textureRect and textureRotated. The frame's rect is expected from textureRect.
    std::string frames =
        "<key>c.png</key><dict><key>aliases</key><array><string>c_alias.png</string></array>"
        "<key>spriteOffset</key><string>{-1,2}</string><key>spriteSize</key><string>{6,5}</string>"
        "<key>spriteSourceSize</key><string>{8,9}</string><key>textureRect</key><string>{{30,1},{6,5}}</"
        "string>"
        "<key>textureRotated</key><true/></dict>";
    assets.writeText("sheets/b.plist", plist(frames, 3, "atlas.png"));
    ASSERT_TRUE(cache().addSpriteFramesWithFile("sheets/b.plist"));
    SpriteFrame* c = cache().spriteFrameByName("c.png");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->rect(), Rect(30, 1, 6, 5));
    EXPECT_EQ(c->offset(), Vec2(-1, 2));
    EXPECT_EQ(c->originalSize(), Size(8, 9));
    EXPECT_TRUE(c->rotated());
    // An alias leads to the very same frame object, not to an equal copy.
    EXPECT_EQ(cache().spriteFrameByName("c_alias.png"), c);
}

TEST_F(SpriteFrameCacheTest, BadAtlasesAddNothingAndSayWhy) {
    struct Case {
        const char* name;
        std::string text;  // empty: the file is not written at all
        const char* logged;
    };
    // Each case breaks one thing. The format 0 list names an image that exists, so only the format
    // number can stop it; the last one climbs from sheets/ to a directory above the asset root.
    const Case cases[] = {
        {"missing.plist", "", "missing.plist"},
        {"garbage.plist", "this is \x01 not <xml", "not a property list"},
        {"noframes.plist", "<plist><dict><key>metadata</key><dict/></dict></plist>", "no \"frames\""},
        {"format0.plist", plist(frame2("f.png", "{{0,0},{1,1}}", "{0,0}", false, "{1,1}"), 0, "atlas.png"),
         "format 0"},
        {"notexture.plist", plist(frame2("g.png", "{{0,0},{1,1}}", "{0,0}", false, "{1,1}"), 2, "absent.png"),
         "absent.png"},
        {"escape.plist",
         plist(frame2("h.png", "{{0,0},{1,1}}", "{0,0}", false, "{1,1}"), 2, "../../atlas.png"), "refused"},
    };
    for (const Case& c : cases) {
        // Without this, a message logged by an earlier case could satisfy the check of a later
        // one.
        clearLogHistory();
        if (!c.text.empty()) assets.writeText(std::string("sheets/") + c.name, c.text);
        EXPECT_FALSE(cache().addSpriteFramesWithFile(std::string("sheets/") + c.name)) << c.name;
        EXPECT_TRUE(logContains(c.logged)) << c.name;
    }
    // The last three lists hold well-formed frames, so a zero count also shows that a failed load
    // leaves no frames behind.
    EXPECT_EQ(cache().frameCount(), 0u);
}

TEST_F(SpriteFrameCacheTest, MalformedFramesAreSkippedAlone) {
    // In order: a sound frame, one lacking its height, one without numbers, one reaching x = 60 +
    // 10 = 70 in a texture 64 wide, and a turned one whose listed height of 40 would exceed the 32
    // available if it were checked unturned.
    assets.writeText("sheets/mixed.plist",
                     plist(frame2("good.png", "{{0,0},{4,4}}", "{0,0}", false, "{4,4}") +
                               frame2("short.png", "{{0,0},{4}}", "{0,0}", false, "{4,4}") +
                               frame2("words.png", "{{a,b},{c,d}}", "{0,0}", false, "{4,4}") +
                               frame2("outside.png", "{{60,0},{10,4}}", "{0,0}", false, "{10,4}") +
                               frame2("rotatedout.png", "{{0,0},{4,40}}", "{0,0}", true, "{4,40}"),
                           2, "atlas.png"));
    // Loading still reports success when some of the frames are dropped.
    EXPECT_TRUE(cache().addSpriteFramesWithFile("sheets/mixed.plist"));
    EXPECT_NE(cache().spriteFrameByName("good.png"), nullptr);
    for (const char* bad : {"short.png", "words.png", "outside.png"}) {
        EXPECT_EQ(cache().spriteFrameByName(bad), nullptr) << bad;
        EXPECT_TRUE(logContains(bad)) << bad;
    }
    // Turned on its side it is 40 wide and 4 tall: inside the 64 × 32 texture.
    EXPECT_NE(cache().spriteFrameByName("rotatedout.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, TextureNameDefaultsToThePlistsOwn) {
    // With no texture named, own.plist leads to own.png beside it. The expected 8 by 8 differs
    // both from atlas.png and from the size in the metadata, so neither can be the source of the
    // value.
    assets.writePng("sheets/own.png", 8, 8);
    assets.writeText("sheets/own.plist",
                     plist(frame2("o.png", "{{0,0},{8,8}}", "{0,0}", false, "{8,8}"), 2, ""));
    ASSERT_TRUE(cache().addSpriteFramesWithFile("sheets/own.plist"));
    EXPECT_EQ(cache().spriteFrameByName("o.png")->texture()->size(), Size(8, 8));
}

TEST_F(SpriteFrameCacheTest, FramesAndAnimationsSurvivePurgeWhileUnusedTexturesGo) {
    assets.writeText("sheets/a.plist",
                     plist(frame2("p.png", "{{0,0},{4,4}}", "{0,0}", false, "{4,4}"), 2, "atlas.png"));
    assets.writePng("loose.png", 4, 4);
    ASSERT_TRUE(cache().addSpriteFramesWithFile("sheets/a.plist"));
    // The returned reference is dropped at the end of this statement, so the test itself keeps no
    // hold on the loose image when the purge comes.
    ASSERT_TRUE(TextureCache::get().addImage("loose.png"));
    AnimationCache::get().addAnimation(Animation::create({cache().spriteFrameByName("p.png")}, 0.1f),
                                       "blink");
    EXPECT_EQ(TextureCache::get().textureCount(), 2u);
    Director::get().purgeCachedData();
    EXPECT_NE(cache().spriteFrameByName("p.png"), nullptr);
    ASSERT_NE(AnimationCache::get().animationByName("blink"), nullptr);
    EXPECT_EQ(AnimationCache::get().animationByName("blink")->frames().size(), 1u);
    EXPECT_EQ(TextureCache::get().textureCount(), 1u)
        << "the atlas is held by its frames; the loose image is not";
    EXPECT_FALSE(TextureCache::get().textureForKey("loose.png"));
    EXPECT_TRUE(TextureCache::get().textureForKey("sheets/atlas.png"));
}

TEST_F(SpriteFrameCacheTest, TexturesAreSharedAndMissingImagesLog) {
    RefPtr<Texture> a = TextureCache::get().addImage("sheets/atlas.png");
    RefPtr<Texture> b = TextureCache::get().addImage("sheets/atlas.png");
    ASSERT_TRUE(a);
    // The second request gives back the same texture object as the first.
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->size(), Size(64, 32));
    EXPECT_NE(a->path().find("atlas.png"), std::string::npos);
    EXPECT_FALSE(TextureCache::get().addImage("nothing.png"));
    EXPECT_TRUE(logContains("nothing.png"));
    // This file exists but holds no image, so it takes a different failure path, with its own
    // message, from the missing one above.
    assets.writeText("broken.png", "not an image");
    EXPECT_FALSE(TextureCache::get().addImage("broken.png"));
    EXPECT_TRUE(logContains("cannot decode"));
}

TEST_F(SpriteFrameCacheTest, ARendererThatDrawsNothingTakesTheSizesFromTheImagesHeadersUndecoded) {
    NullRenderer null;
    // The renderer has to be in place before the first addImage, as it decides whether images are
    // decoded.
    Director::get().setRenderer(&null);
    // Cut short after its header: only a decoder would notice.
    assets.writePng("cut.png", 3, 70);
    // A PNG's signature and header chunk take 33 bytes, so 40 bytes keep the width and height but
    // not the whole pixel data. The unequal sides, 3 and 70, would reveal swapped dimensions.
    std::filesystem::resize_file(assets.dir() / "cut.png", 40);
    RefPtr<Texture> atlas = TextureCache::get().addImage("sheets/atlas.png");
    RefPtr<Texture> cut = TextureCache::get().addImage("cut.png");
    ASSERT_TRUE(atlas && cut);
    EXPECT_EQ(atlas->size(), Size(64, 32));
    EXPECT_EQ(cut->size(), Size(3, 70));
    // Not a PNG header: decoded as before, and refused.
    assets.writeText("broken.png", "not an image");
    EXPECT_FALSE(TextureCache::get().addImage("broken.png"));
    EXPECT_TRUE(logContains("cannot decode"));
    // The renderer is a local that dies when the test returns, before TearDown resets the
    // director, so the director must let go of its pointer here.
    Director::get().setRenderer(nullptr);
}

}  // namespace
