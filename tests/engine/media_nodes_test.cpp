// Batches, menus, labels, particles and missing media, driven through the real director and touch
// dispatch; pixels come from the headless renderer where they matter.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/demo/EngineDemo.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/resources/FontCache.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteBatchNode.h"
#include "support/RecordingRenderer.h"
#include "support/TempAssets.h"

using namespace vorn;

namespace {

// Gives each test emptied caches, a 480 by 320 window, freshly written demo assets with their
// atlas loaded, and a running empty scene. Tests that need pixels or vertices swap in another
// renderer for a while.
class MediaNodes : public ::testing::Test {
  protected:
    void SetUp() override {
        setLogEcho(false);
        Director::reset();
        TextureCache::get().removeAllTextures();
        SpriteFrameCache::get().removeAllSpriteFrames();
        FontCache::get().removeAllFonts();
        Director::get().setWindowSize({480, 320});
        // The director is handed a plain pointer, so a renderer has to outlive its use; null_ is a
        // member and lasts until after TearDown has reset the director.
        useRenderer(&null_);
        ASSERT_TRUE(EngineDemo::writeAssets(assets_.dir().string()));
        ASSERT_TRUE(SpriteFrameCache::get().addSpriteFramesWithFile("demo_atlas.plist"));
        scene_ = Scene::create();
        Director::get().runWithScene(scene_.get());
        // One frame settles the scene, and the log is cleared after it so that tests see just the
        // lines they cause themselves.
        Director::get().step(1);
        clearLogHistory();
    }
    void TearDown() override {
        // The fixture's own reference goes first; otherwise it would keep the scene and its
        // textures alive past the reset and the emptying of the caches.
        scene_ = nullptr;
        Director::reset();
        TextureCache::get().removeAllTextures();
        SpriteFrameCache::get().removeAllSpriteFrames();
        FontCache::get().removeAllFonts();
        setLogEcho(true);
    }
    void useRenderer(Renderer* r) { Director::get().setRenderer(r); }
    static void frames(int n) { Director::get().step(n); }
    static TouchDispatcher& touches() { return Director::get().touchDispatcher(); }

    vorn::testing::TempAssets assets_;
    NullRenderer null_{480, 320};
    RefPtr<Scene> scene_;
};

// Mixing frames, rotation and nesting must not split the batch as long as the frames come from the
// same atlas. The batch holds 1000 sprites plus 100 grandchildren.
TEST_F(MediaNodes, AThousandSpritesOfOneAtlasInABatchAreOneDraw) {
    auto batch = SpriteBatchNode::create("demo_atlas.png");
    ASSERT_TRUE(batch->texture());
    for (int i = 0; i < 1000; ++i) {
        auto s = Sprite::create(i % 2 ? "mark.png" : "white.png");
        // Forty sprites to a row, 12 points apart: number 41 lands at (12, 12).
        s->setPosition(float(i % 40) * 12, float(i / 40) * 12);
        s->setRotation(float(i));
        batch->addChild(s.get());
        if (i % 10 == 0) {
            auto child = Sprite::create("bar.png");  // grandchildren ride along in the same draw
            // The grandchildren alternate between in front of their parent and behind it: i = 10
            // gives z 1, i = 20 gives z -1.
            s->addChild(child.get(), i % 20 ? 1 : -1);
        }
    }
    scene_->addChild(batch.get());
    frames(1);
    EXPECT_EQ(null_.drawCalls(), 1);
}

TEST_F(MediaNodes, ASpriteThatDrawsItselfIsVisitedInsideABatch) {
    // Counts the calls that reach a sprite on its own. With own set it refuses to be a batch quad,
    // so the batch has to visit it like an ordinary node, including the hook that runs after its
    // children.
    struct Drawing : Sprite {
        bool own = false;
        int draws = 0, afters = 0;
        bool drawsAsBatchQuad() const override { return !own; }
        void draw(Renderer& r, const AffineTransform& m) override { ++draws, Sprite::draw(r, m); }
        void drawAfterChildren(Renderer&, const AffineTransform&) override { ++afters; }
    };
    auto batch = SpriteBatchNode::create("demo_atlas.png");
    std::vector<RefPtr<Drawing>> sprites;
    // The order is what makes the count: three quads gathered into one draw, the fourth sprite by
    // itself, then one more batch for the last. Drawing order is kept, so the quads on both sides
    // cannot be merged.
    for (bool own : {false, false, false, true, false}) {  // plain sprites around one that draws itself
        auto s = make<Drawing>();
        ASSERT_TRUE(s->initWithName("mark.png"));
        s->own = own;
        batch->addChild(s.get());
        sprites.push_back(s);
    }
    scene_->addChild(batch.get());
    frames(1);
    EXPECT_EQ(null_.drawCalls(), 3) << "the quads before it, its own draw, the quad after it";
    EXPECT_EQ(sprites[3]->draws, 1);
    EXPECT_EQ(sprites[3]->afters, 1);
    EXPECT_EQ(sprites[0]->draws + sprites[0]->afters, 0) << "a batched quad is not drawn on its own";
}

TEST_F(MediaNodes, ABatchKeepsASpriteOfAnotherTextureAndDrawsItOnItsOwn) {
    auto batch = SpriteBatchNode::create("demo_atlas.png");
    auto before = Sprite::create("mark.png");
    batch->addChild(before.get());
    Sprite* stranger = nullptr;
    {
        // The block drops the local reference, so the plain pointer used below is good just as
        // long as the batch really took the child.
        auto made = Sprite::create("demo_strip.png");
        stranger = made.get();
        batch->addChild(stranger);
    }
    // Held by the batch alone now: a caller's plain pointer stays good.
    EXPECT_EQ(stranger->parent(), batch.get());
    EXPECT_TRUE(logContains("has another texture than the batch"));
    auto after = Sprite::create("mark.png");
    batch->addChild(after.get());
    // The sprite without a frame adds nothing to the draw count checked below, which stays at
    // three.
    auto empty = Sprite::create("nowhere.png");  // a missing frame still gets a parent
    batch->addChild(empty.get());
    EXPECT_EQ(empty->parent(), batch.get());
    scene_->addChild(batch.get());
    frames(1);
    EXPECT_EQ(null_.drawCalls(), 3) << "the atlas quad before it, the stranger, the atlas quad after it";
}

TEST_F(MediaNodes, ARepeatedStripDrawsOnlyTheRepeatsOnScreen) {
    RefPtr<Texture> strip = TextureCache::get().addImage("demo_strip.png");
    ASSERT_TRUE(strip);
    strip->setRepeat(true);
    // The rectangle is far larger than the texture, which is how a repeating ground is described.
    // With the anchor at its top left, it hangs from y = 72 down past the bottom of the screen and
    // runs from x = -3000 to 97000.
    auto ground = Sprite::createWithTexture(strip.get(), Rect(0, 0, 100000, 512));
    ground->setAnchorPoint(Vec2(0, 1));
    ground->setPosition(-3000, 72);
    std::vector<Vertex> quads;
    // The visible area is passed in directly, so clipping can be checked without drawing a frame.
    ground->appendQuads(ground->nodeToParentTransform(), Rect(0, 0, 480, 320), quads);
    // 480 points of 16-point repeats (one more for a partial one) by the 72 visible points.
    size_t count = quads.size() / 4;
    // The 480 points hold 30 repeats, or 31 when both edges cut one: -3000 is 187.5 repeats left
    // of the screen, so that happens here. The 72 points hold 4.5 rows, hence 5, or 6 if the cuts
    // fall differently.
    EXPECT_GE(count, 30u * 5);
    EXPECT_LE(count, 31u * 6);
    // Quads are cut at the screen edge, and the texture coordinates stay within one copy of the
    // image, so the repeats are separate quads and not one quad with coordinates beyond 1.
    for (const Vertex& v : quads) {
        EXPECT_GE(v.x, -0.01f);
        EXPECT_LE(v.x, 480.01f);
        EXPECT_GE(v.u, 0.0f);
        EXPECT_LE(v.u, 1.0f);
    }
}

TEST_F(MediaNodes, MenuItemsFollowTheFingerAndTapOnRelease) {
    // Collects the senders in order, which tells which item was tapped as well as how often.
    std::vector<Node*> taps;
    auto a =
        MenuItemImage::create("button.png", "button_p.png", [&](Node* sender) { taps.push_back(sender); });
    auto b =
        MenuItemImage::create("button.png", "button_p.png", [&](Node* sender) { taps.push_back(sender); });
    a->setPosition(100, 100);
    b->setPosition(300, 100);
    auto menu = Menu::create({a.get(), b.get()});
    scene_->addChild(menu.get());
    // The touch points below count on this size: around (100, 100) it reaches 24 points sideways
    // and 12 up and down, so (200, 200) misses both items and (300, 105) still hits b.
    ASSERT_EQ(a->contentSize(), Size(48, 24));

    touches().touchBegan(1, {100, 100});
    EXPECT_TRUE(a->isSelected());
    EXPECT_TRUE(a->selectedImage()->isVisible());
    EXPECT_FALSE(a->normalImage()->isVisible());
    touches().touchMoved(1, {200, 200});
    EXPECT_FALSE(a->isSelected()) << "sliding off lets go";
    touches().touchMoved(1, {300, 105});
    EXPECT_TRUE(b->isSelected()) << "sliding onto another item takes it";
    touches().touchEnded(1, {300, 105});
    EXPECT_FALSE(b->isSelected());
    // The tap belongs to the item under the finger at release, not to the one where the touch
    // began.
    EXPECT_EQ(taps, std::vector<Node*>{b.get()});

    // Two fingers hold two buttons of one menu; lifting one keeps the other held.
    touches().touchBegan(2, {100, 100});
    touches().touchBegan(3, {300, 100});
    EXPECT_TRUE(a->isSelected());
    EXPECT_TRUE(b->isSelected());
    // Lifting finger 3 over b is the second tap; the cancelled finger 2 adds none, so the count
    // below is 2.
    touches().touchEnded(3, {300, 100});
    EXPECT_TRUE(a->isSelected());
    touches().touchCancelled(2, {100, 100});
    EXPECT_FALSE(a->isSelected());
    EXPECT_EQ(taps.size(), 2u) << "a cancelled touch taps nothing";

    // Disabled items and hidden menus take no touch.
    a->setEnabled(false);
    touches().touchBegan(4, {100, 100});
    touches().touchEnded(4, {100, 100});
    EXPECT_TRUE(a->normalImage()->isVisible()) << "no disabled image: the normal one shows";
    // b is still enabled, so a third tap would be recorded if a hidden menu took touches.
    menu->setVisible(false);
    touches().touchBegan(5, {300, 100});
    touches().touchEnded(5, {300, 100});
    EXPECT_EQ(taps.size(), 2u);
}

TEST_F(MediaNodes, MenusComeBeforeLayersAndMayRemoveThemselves) {
    // Claims whatever touch reaches it, so its count shows whether the menu let one through.
    struct Catcher : Layer {
        int began = 0;
        bool onTouchBegan(const Touch&) override { return ++began, true; }
    };
    auto layer = make<Catcher>();
    layer->registerForTouches(0, true);
    scene_->addChild(layer.get());
    auto window = Layer::create();
    scene_->addChild(window.get());
    // The callback captures a plain pointer. A counted one would make a ring, since the window
    // holds the menu, the menu the item and the item its callback, and none of them would ever be
    // freed.
    Layer* windowPtr = window.get();
    auto close = MenuItemImage::create("button.png", "button_p.png",
                                       [windowPtr](Node*) { windowPtr->removeFromParent(); });
    close->setPosition(100, 100);
    auto menu = Menu::create({close.get()});
    windowPtr->addChild(menu.get());
    menu = nullptr, close = nullptr, window = nullptr;  // only the tree holds them now

    touches().touchBegan(1, {100, 100});
    EXPECT_EQ(layer->began, 0) << "the menu claimed it first";
    // Removing the window drops the last references to the menu and the item whose callback is
    // running, so the dispatch has to hold on to them until the call returns.
    touches().touchEnded(1, {100, 100});  // the callback tears the menu down while it is being called
    ASSERT_EQ(scene_->children().size(), 1u) << "the window left the scene";
    // A new touch at the same point finds out whether the menu is still registered after leaving
    // the tree.
    touches().touchBegan(2, {100, 100});
    EXPECT_EQ(layer->began, 1) << "with the menu gone the layer gets the touch";
}

TEST_F(MediaNodes, ParticlesEmitForTheirDurationThenRemoveThemselves) {
    ParticleConfig c;
    // The rate is maxParticles over lifespan, 20 / 1 = 20 a second, so half a second of emission
    // makes about 10 particles.
    c.maxParticles = 20;
    c.lifespan = 1;  // 20 per second
    c.duration = 0.5f;
    c.startSize = 4;
    c.speed = 100;
    auto system = ParticleSystem::createWithConfig(c, nullptr);
    system->setAutoRemoveOnFinish(true);
    system->setPosition(100, 100);
    scene_->addChild(system.get());
    frames(15);  // a quarter of a second
    EXPECT_NEAR(system->particleCount(), 5, 1);
    // Now 45 frames, or 0.75 s, have passed: emission ended at 0.5 s, but the oldest particle has
    // not reached its full second, so all of about 10 are still alive.
    frames(30);
    EXPECT_FALSE(system->isActive());
    EXPECT_NEAR(system->particleCount(), 10, 1);
    // At 115 frames, about 1.9 s, even a particle born at 0.5 s is gone, and the system may leave
    // the scene.
    frames(70);
    EXPECT_EQ(system->parent(), nullptr) << "emission over and the last particle gone";
}

TEST_F(MediaNodes, ParticleFilesLoadTheirSettingsAndTexture) {
    auto system = ParticleSystem::create("demo_particles.plist");
    EXPECT_EQ(system->config().maxParticles, 120);
    EXPECT_FLOAT_EQ(system->config().emissionRate(), 100);
    EXPECT_FLOAT_EQ(system->config().gravity.y, -220);
    EXPECT_EQ(system->config().duration, -1);
    EXPECT_TRUE(system->texture());
    scene_->addChild(system.get());
    // Ten seconds, many times longer than it takes to fill the system, so the count shows a steady
    // supply and not a first burst.
    frames(600);
    EXPECT_TRUE(system->isActive()) << "a duration of -1 emits for ever";
    EXPECT_GT(system->particleCount(), 60);
}

TEST_F(MediaNodes, ParticlesShowTheirAtlasFrameAsASpriteOfItWould) {
    // One unrotated particle, 48 points square, at (100, 100), against a sprite of the same frame
    // stretched to that square: the same corners on screen and the same texture coordinates.
    vorn::testing::RecordingRenderer recorder;
    // The recorder is given the real frame loop here, so the particle goes through the same path
    // as in a running scene.
    useRenderer(&recorder);
    auto atlas = make<Texture>(64, 64);
    // In the trimmed cases the rect is what remains in the atlas, original is the size before
    // trimming, and offset moves the remainder within it.
    struct Case {
        const char* name;
        Rect rect;
        bool rotated;
        Vec2 offset;
        Size original;
    } cases[] = {
        {"plain", {8, 4, 20, 12}, false, {0, 0}, {20, 12}},
        {"rotated", {8, 4, 20, 12}, true, {0, 0}, {20, 12}},
        {"trimmed", {30, 2, 14, 10}, false, {3, -2}, {32, 24}},
        {"rotated and trimmed", {30, 2, 14, 10}, true, {-4, 5}, {32, 24}},
    };
    for (const Case& c : cases) {
        auto frame = make<SpriteFrame>(atlas, c.rect, c.rotated, c.offset, c.original);
        // The same name is registered anew for each case, so the unchanged particle file resolves
        // to the frame under test.
        SpriteFrameCache::get().addSpriteFrame(frame, "dot.png");
        assets_.writeText("dots.plist",
                          "<plist><dict><key>maxParticles</key><integer>1</integer>"
                          "<key>particleLifespan</key><real>0.5</real><key>startParticleSize</key>"
                          "<real>48</real><key>textureFileName</key><string>dot.png</string></dict></plist>");
        // Particle files are cached by name; without this the later cases would be served the
        // dots.plist read for the first one.
        Director::get().purgeCachedData();
        auto system = ParticleSystem::create("dots.plist");
        ASSERT_EQ(system->texture(), atlas.get()) << c.name;
        system->setPosition(100, 100);
        scene_->addChild(system.get());
        // One particle over a 0.5 s lifespan gives a rate of 2 a second, so it appears at 0.5 s
        // and dies at 1 s. Forty frames are about 0.67 s, between the two.
        frames(40);  // the one particle is out after half a second and lives half a second
        ASSERT_EQ(recorder.submissions.size(), 1u) << c.name;
        const std::vector<Vertex>& got = recorder.submissions[0].vertices;
        ASSERT_EQ(got.size(), 4u) << c.name;

        auto sprite = Sprite::createWithSpriteFrame(frame.get());
        sprite->setPosition(100, 100);
        // Scaling uses the untrimmed size. For the trimmed frame that is 48 / 32 = 1.5 across and
        // 48 / 24 = 2 up, so its 14 by 10 remainder covers 21 by 20 points of the square.
        sprite->setScaleX(48 / c.original.width);
        sprite->setScaleY(48 / c.original.height);
        Vertex want[4];
        sprite->fillQuad(sprite->nodeToParentTransform(), want);
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(got[k].x, want[k].x, 1e-3) << c.name << " corner " << k;
            EXPECT_NEAR(got[k].y, want[k].y, 1e-3) << c.name << " corner " << k;
            EXPECT_FLOAT_EQ(got[k].u, want[k].u) << c.name << " corner " << k;
            EXPECT_FLOAT_EQ(got[k].v, want[k].v) << c.name << " corner " << k;
        }
        // Left in the scene, this system would add its own submission to the next case.
        system->removeFromParent();
    }
    // The recorder dies with this test body, so the director must be pointed back at the fixture's
    // renderer before that.
    useRenderer(&null_);
}

TEST_F(MediaNodes, ParticleFilesAreReadOncePerNameUntilCachedDataIsCleared) {
    auto write = [&](const char* name, int count) {
        assets_.writeText(name, "<plist><dict><key>maxParticles</key><integer>" + std::to_string(count) +
                                    "</integer></dict></plist>");
    };
    // Builds a whole system each time, as a game firing bursts would, and reads back the one
    // setting that tells the file's versions apart.
    auto count = [](const char* name) { return ParticleSystem::create(name)->config().maxParticles; };
    write("cached.plist", 10);
    EXPECT_EQ(count("cached.plist"), 10);
    write("cached.plist", 20);
    EXPECT_EQ(count("cached.plist"), 10) << "a second burst does not read the file again";
    Director::get().purgeCachedData();
    EXPECT_EQ(count("cached.plist"), 20);

    // A missing file still yields a system, one with room for no particles.
    EXPECT_EQ(count("late.plist"), 0);
    EXPECT_TRUE(logContains("late.plist"));
    clearLogHistory();
    EXPECT_EQ(count("late.plist"), 0);
    EXPECT_FALSE(logContains("late.plist")) << "a missing file is said once, not at every burst";
    write("late.plist", 5);
    // The failure is remembered as well, so a file that turns up later is seen only after the
    // cache is cleared.
    Director::get().purgeCachedData();
    EXPECT_EQ(count("late.plist"), 5);

    write("cached.plist", 30);
    // Resetting the director forgets the cached files too; otherwise the 20 read earlier would
    // come back.
    Director::reset();
    EXPECT_EQ(count("cached.plist"), 30);
}

TEST_F(MediaNodes, AbsurdParticleFilesAreTamedWithALogLine) {
    constexpr int kLimit = ParticleConfig::kMaxParticles;
    // The numbers are kept as text so that they reach the parser as written, 1e9 included.
    struct Case {
        const char* file;
        const char* maxParticles;
        const char* lifespan;
        int maxParticlesKept;
        bool emits;
        const char* logged;
    } cases[] = {
        {"instant.plist", "50", "0", 50, false, "lifespan"},
        {"negative.plist", "50", "-1", 50, false, "lifespan"},
        {"huge.plist", "1e9", "0.5", kLimit, true, "limited"},
        {"huge_instant.plist", "1e9", "0", kLimit, false, "lifespan"},
    };
    for (const Case& c : cases) {
        clearLogHistory();
        assets_.writeText(c.file, std::string("<plist><dict><key>maxParticles</key><real>") + c.maxParticles +
                                      "</real><key>particleLifespan</key><real>" + c.lifespan +
                                      "</real><key>duration</key><real>-1</real></dict></plist>");
        auto system = ParticleSystem::create(c.file);
        // Must be on for the last check below; it is what lets a system with nothing to emit leave
        // the scene although its duration is -1.
        system->setAutoRemoveOnFinish(true);
        EXPECT_TRUE(logContains(c.logged)) << c.file;
        EXPECT_EQ(system->config().maxParticles, c.maxParticlesKept) << c.file;
        scene_->addChild(system.get());
        // A full second is twice the 0.5 s lifespan of the huge case, long enough to fill it to
        // near the limit.
        frames(60);
        if (c.emits) {
            EXPECT_GT(system->particleCount(), kLimit / 2) << c.file;
            EXPECT_LE(system->particleCount(), kLimit) << c.file;
        } else {
            EXPECT_EQ(system->particleCount(), 0) << c.file;
            EXPECT_EQ(system->parent(), nullptr) << c.file << ": an emitter of nothing removes itself";
        }
        system->removeFromParent();
    }
}

TEST_F(MediaNodes, BlendFactorsNoIntCanHoldAreTakenAsMissing) {
    // Each value lies outside a 32-bit int: far above it, below -2147483648, and far above again
    // in exponent form. Converting such a floating-point number to int is undefined in C++, so the
    // range must be checked first.
    for (const char* factor : {"9223372036854775807", "-3e9", "1e38"}) {
        const auto config = ParticleConfig::parse(
            std::string("<plist><dict><key>blendFuncSource</key><integer>") + factor +
                "</integer><key>blendFuncDestination</key><real>" + factor + "</real></dict></plist>",
            "factors.plist");
        ASSERT_TRUE(config) << factor;
        // 770 and 771 are what the config holds when the file gives no usable factor.
        EXPECT_EQ(config->blendSource, 770) << factor;
        EXPECT_EQ(config->blendDestination, 771) << factor;
    }
}

TEST_F(MediaNodes, BurstsFiredTogetherAtOneSpotDifferAndLeaveTheGamesRandomSourceAlone) {
    vorn::testing::RecordingRenderer recorder;
    useRenderer(&recorder);
    ::srand48(0x1234ABCD);  // the generator's state at launch
    // Records the first five numbers after seeding, then seeds again, so the same five must come
    // out later unless something has drawn in between.
    std::vector<long> expected(5);
    for (long& v : expected) v = ::lrand48();
    ::srand48(0x1234ABCD);

    std::vector<RefPtr<ParticleSystem>> bursts;
    for (int i = 0; i < 3; ++i) {
        bursts.push_back(ParticleSystem::create("demo_particles.plist"));
        // Same file, same spot, same frame of creation: just the seeds are left to make the bursts
        // differ.
        bursts.back()->setPosition(200, 150);
        scene_->addChild(bursts.back().get());
    }
    frames(10);
    ASSERT_EQ(recorder.submissions.size(), 3u);
    // Flattens the corners of one submission into a list, so two bursts can be compared as a
    // whole. The k-th submission belongs to the k-th system added.
    auto positions = [&](size_t k) {
        std::vector<float> xy;
        for (const Vertex& v : recorder.submissions[k].vertices) xy.insert(xy.end(), {v.x, v.y});
        return xy;
    };
    EXPECT_NE(positions(0), positions(1));
    EXPECT_NE(positions(1), positions(2));
    EXPECT_NE(positions(0), positions(2));
    std::vector<long> after(5);
    // Had the particles used the lrand48 family even once, this sequence would be shifted against
    // the expected one.
    for (long& v : after) v = ::lrand48();
    EXPECT_EQ(after, expected) << "particles drew from the game's generator";

    // An explicit seed still replays: two systems seeded alike emit alike.
    for (auto& b : bursts) b->removeFromParent();
    for (int i = 0; i < 2; ++i) {
        // Replaces the first two bursts with new systems; the third stays in the list but is off
        // stage, so two submissions are expected.
        bursts[i] = ParticleSystem::create("demo_particles.plist");
        // The seed is set before the system enters the scene and emits its first particle.
        bursts[i]->setSeed(7);
        bursts[i]->setPosition(200, 150);
        scene_->addChild(bursts[i].get());
    }
    frames(10);
    ASSERT_EQ(recorder.submissions.size(), 2u);
    EXPECT_EQ(positions(0), positions(1));
    useRenderer(&null_);
}

TEST_F(MediaNodes, LabelsTakeTheirTextsSizeOrTheirBox) {
    HeadlessRenderer headless(480, 320);
    useRenderer(&headless);
    auto label = Label::create("Hi", "demo_font", 20);  // found with ".ttf" appended
    Size small = label->contentSize();
    // Loose bounds, since the exact size depends on the font's metrics.
    EXPECT_GT(small.width, 10);
    EXPECT_GT(small.height, 15);
    label->setString("Hi there, a longer text");
    EXPECT_GT(label->contentSize().width, small.width * 3);
    // Holding the old texture keeps its address from being reused, so equal pointers below really
    // mean that the same texture was kept.
    RefPtr<Texture> before(label->texture());
    label->setString("Hi there, a longer text");
    EXPECT_EQ(label->texture(), before.get()) << "the same text is not drawn again";

    auto boxed = Label::create("one two three four five six seven eight", "demo_font", 20, Size(100, 200),
                               Label::HAlign::Center, Label::VAlign::Center);
    EXPECT_EQ(boxed->contentSize(), Size(100, 200));
    // With the anchor in the corner and the default position, the box covers x 0 to 100 and y 0 to
    // 200 of the screen.
    boxed->setAnchorPoint(Vec2(0, 0));
    scene_->addChild(boxed.get());
    frames(1);
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(headless.readPixels(px, w, h));
    // Tells whether a row has a bright pixel within the box. Rows are read from the top down while
    // y counts upwards, so y = 100 in a 320-point window is row 219; a pixel takes four bytes and
    // the first one is tested.
    auto litRow = [&](int yUp) {
        for (int x = 0; x < 100; ++x)
            if (px[(size_t(h - 1 - yUp) * w + x) * 4] > 128) return true;
        return false;
    };
    bool middle = false;
    // The middle of the 200-point box is y = 100; a band of 20 points either way is searched
    // because a single row might fall between two lines of text.
    for (int y = 80; y <= 120; ++y) middle = middle || litRow(y);
    EXPECT_TRUE(middle) << "wrapped lines sit around the middle";
    EXPECT_FALSE(litRow(195)) << "nothing at the top of a vertically centred box";
    EXPECT_FALSE(litRow(4));
    useRenderer(&null_);
}

TEST_F(MediaNodes, MissingMediaIsLoggedAndShowsOrPlaysNothing) {
    HeadlessRenderer headless(64, 64);
    useRenderer(&headless);
    struct Case {
        const char* kind;
        // A function and not a ready node, so that the loading and its log line happen after the
        // history is cleared for the case.
        std::function<RefPtr<Node>()> make;
        const char* logged;
    } cases[] = {
        {"image", [] { return RefPtr<Node>(Sprite::create("gone.png")); }, "gone.png"},
        {"frame",
         [] {
             auto s = Sprite::create();
             s->setSpriteFrame("gone_frame.png");
             return RefPtr<Node>(s);
         },
         "gone_frame.png"},
        {"batch texture", [] { return RefPtr<Node>(SpriteBatchNode::create("gone_atlas.png")); },
         "gone_atlas.png"},
        {"menu image",
         [] {
             // The item is a temporary; it lives until the end of the full expression, long enough
             // for the menu to take it.
             return RefPtr<Node>(
                 Menu::create({MenuItemImage::create("gone_btn.png", "gone_btn_p.png", nullptr).get()}));
         },
         "gone_btn.png"},
        {"font", [] { return RefPtr<Node>(Label::create("text", "NoSuchFont", 20)); }, "NoSuchFont"},
        {"particle file",
         [] {
             auto p = ParticleSystem::create("gone.plist");
             // The system made from the missing file is allowed to leave the scene by itself
             // during the two frames; the later removal then finds it already gone.
             p->setAutoRemoveOnFinish(true);
             return RefPtr<Node>(p);
         },
         "gone.plist"},
    };
    for (const Case& c : cases) {
        clearLogHistory();
        RefPtr<Node> node = c.make();
        EXPECT_TRUE(logContains(c.logged)) << c.kind;
        node->setPosition(32, 32);
        scene_->addChild(node.get());
        frames(2);
        // The node is in the scene and visible, so zero draws means that the missing media itself
        // yields nothing.
        EXPECT_EQ(headless.drawCalls(), 0) << c.kind << " drew something";
        node->removeFromParent();
    }
    clearLogHistory();
    // The silent backend lets the missing sound be tried without an audio device; -1 stands in for
    // a sound id when nothing plays.
    Audio::get().open(Audio::Backend::Silent);
    EXPECT_EQ(Audio::get().playEffect("gone.wav"), -1);
    EXPECT_TRUE(logContains("gone.wav"));
    Audio::get().close();
    useRenderer(&null_);
}

}  // namespace
