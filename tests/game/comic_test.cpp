// The comic pages on the real game: each story point's pages and final image, the drag with its springs
// and page turns, the key turn, and the one way out of each comic (world 1 level 1 through a fade, or
// the menus), taken once whatever the player does afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/KeyCodes.h"
#include "engine/input/KeyDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"
#include "game/app/SavedKeys.h"
#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MenuComic.h"
#include "game/menus/MenuLevel.h"
#include "game/menus/MenuSubLevel.h"
#include "game/support/DrawnArt.h"
#include "game/support/GameScenario.h"
#include "game/support/RunnerProgram.h"
#include "game/util/Utilities.h"

namespace {

vorn::Director& director() {
    return vorn::Director::get();
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The comic of (world, level) on stage, its first frame run.
MenuComic* openComic(GameScenario& game, int world, int level) {
    MenuLevel::level = world;
    MenuSubLevel::sublevel = level;
    director().runWithScene(MenuComic::scene().get());
    game.step(1);
    return MenuComic::getLayer();
}

// A touch in design coordinates (the comic is fitted to the design area).
vorn::Vec2 onScreen(MenuComic& comic, vorn::Vec2 design) {
    return comic.position() + design * comic.scale();
}

// Drags the strip by `distance` design points (finger moves times 1.75), over moves of at most 40 points,
// within a frame.
void drag(MenuComic& comic, float distance, int id = 1) {
    vorn::TouchDispatcher& touches = director().touchDispatcher();
    vorn::Vec2 at(800, 320);
    if (distance > 0) at.x = 100;
    touches.touchBegan(id, onScreen(comic, at));
    const float finger = distance / 1.75f;
    const int steps = int(std::ceil(std::abs(finger) / 40));
    for (int i = 1; i <= steps; ++i)
        touches.touchMoved(id, onScreen(comic, at + vorn::Vec2(finger * float(i) / float(steps), 0)));
    touches.touchEnded(id, onScreen(comic, at + vorn::Vec2(finger, 0)));
}

// A finger down and up in place: the release rule on the strip as it stands.
void release(MenuComic& comic, std::function<void(int id, vorn::Vec2)> end = nullptr) {
    const vorn::Vec2 at = onScreen(comic, vorn::Vec2(480, 320));
    director().touchDispatcher().touchBegan(9, at);
    if (end)
        end(9, at);
    else
        director().touchDispatcher().touchEnded(9, at);
}

float stripX(MenuComic& comic) {
    return comic.pageStrip->position().x;
}

// Counts the scenes that take the stage from now on.
struct SceneChanges {
    vorn::Scene* last = director().runningScene();
    int count = 0;
    void look() {
        vorn::Scene* now = director().runningScene();
        // A fade is the way in of the scene it brings.
        if (auto* fade = dynamic_cast<vorn::TransitionFade*>(now)) now = fade->inScene();
        if (now != last) ++count;
        last = now;
    }
    void step(GameScenario& game, int frames) {
        for (int i = 0; i < frames; ++i) {
            game.step(1);
            look();
        }
    }
};

TEST(ComicTest, EachStoryPointsComicLaysOutItsPagesInAStripWithTheFinalImageAfterThem) {
    const struct {
        int world, level;
        const char* prefix;
        int pages;
    } cases[] = {
        {1, 1, "comic_1_1_", 6},  {1, 15, "comic_1_2_", 3}, {1, 30, "comic_1_3_", 3},
        {2, 30, "comic_2_1_", 3}, {3, 30, "comic_3_1_", 3}, {2, 15, "", 0},
    };
    for (const auto& c : cases) {
        GameScenario game;
        director().setWindowSize(vorn::Size(1136, 640));
        MenuComic* comic = openComic(game, c.world, c.level);
        ASSERT_TRUE(comic);
        const std::string at = std::to_string(c.world) + "_" + std::to_string(c.level);
        EXPECT_EQ(comic->anchorPoint(), vorn::Vec2(0, 0));
        EXPECT_FLOAT_EQ(comic->scale(), Utilities::getScaleNeededForInnerLayer());
        EXPECT_EQ(comic->position(), Utilities::getLayerPositionForInnerLayer());
        EXPECT_EQ(comic->pageCount, c.pages) << at;
        EXPECT_FALSE(comic->leaving);
        ASSERT_TRUE(dynamic_cast<vorn::LayerColor*>(comic->children().front().get())) << "the white ground";

        const auto& pages = comic->pageStrip->children();
        ASSERT_EQ(int(pages.size()), c.pages + 1) << at;
        for (int i = 0; i < c.pages; ++i) {
            auto* page = dynamic_cast<vorn::Sprite*>(pages[i].get());
            ASSERT_TRUE(page && page->texture()) << at << " page " << i;
            const std::string name = Utilities::append(c.prefix, i + 1, ".png");
            EXPECT_TRUE(endsWith(page->texture()->path(), name))
                << page->texture()->path() << " for " << name;
            EXPECT_EQ(page->position(), vorn::Vec2(480 + 960 * i, 320));
            EXPECT_EQ(page->contentSize(), vorn::Size(960, 640));
        }
        auto* final = dynamic_cast<vorn::Sprite*>(pages.back().get());
        ASSERT_TRUE(final && final->texture());
        EXPECT_TRUE(endsWith(final->texture()->path(), "comic_last_page.png"));
        EXPECT_EQ(final->anchorPoint(), vorn::Vec2(0, 0.5f));
        EXPECT_EQ(final->position(), vorn::Vec2(960 * c.pages, 320));

        // The swipe hint of the first comic: the finger slides half a page left, its tip lit meanwhile.
        EXPECT_EQ(comic->fingerHint != nullptr, c.world == 1 && c.level == 1) << at;
        if (!comic->fingerHint) continue;
        vorn::Sprite* finger = comic->fingerHint;
        EXPECT_EQ(finger->zOrder(), 255);
        ASSERT_EQ(finger->children().size(), 1u);
        vorn::Node* tip = finger->children().front().get();
        EXPECT_EQ(tip->zOrder(), -1);
        EXPECT_EQ(tip->position(), vorn::Vec2(16, 284));
        EXPECT_FALSE(tip->isVisible());
        EXPECT_EQ(finger->position(), vorn::Vec2(720, 60));
        game.stepSeconds(0.58f);  // 0.6 s: pressed, half way along its slide, its tip lit
        EXPECT_TRUE(tip->isVisible());
        EXPECT_NEAR(finger->position().x, 480, 10);
        EXPECT_FLOAT_EQ(finger->scale(), 0.8f);
        game.stepSeconds(0.5f);  // 1.1 s: lifting at the end of the slide, the tip out
        EXPECT_FALSE(tip->isVisible());
        EXPECT_NEAR(finger->position().x, 240, 1e-3f);
        EXPECT_GT(finger->scale(), 0.8f);
        game.stepSeconds(0.15f);  // 1.25 s: back at the start, the next round begun
        EXPECT_NEAR(finger->position().x, 720, 1e-3f);
        EXPECT_FALSE(tip->isVisible());
    }
}

TEST(ComicTest, ADragMovesTheStripAtOneAndThreeQuartersTheFingerAndNeverPastItsLimit) {
    GameScenario game;
    MenuComic* comic = openComic(game, 1, 1);
    ASSERT_TRUE(comic);
    vorn::TouchDispatcher& touches = director().touchDispatcher();
    touches.touchBegan(1, onScreen(*comic, vorn::Vec2(800, 300)));
    EXPECT_TRUE(comic->fingerHint) << "until the first drag";
    touches.touchMoved(1, onScreen(*comic, vorn::Vec2(760, 300)));
    EXPECT_FLOAT_EQ(stripX(*comic), -70);
    EXPECT_EQ(comic->fingerHint, nullptr);
    // The previous x is kept truncated: 759.5 - 760 moves by half a point times 1.75 ...
    touches.touchMoved(1, onScreen(*comic, vorn::Vec2(759.5f, 300)));
    EXPECT_FLOAT_EQ(stripX(*comic), -70.875f);
    EXPECT_EQ(comic->lastTouchX, 759);
    // ... and the next move counts from 759.
    touches.touchMoved(1, onScreen(*comic, vorn::Vec2(755, 300)));
    EXPECT_FLOAT_EQ(stripX(*comic), -70.875f - 4 * 1.75f);
    for (int x = 700; x >= -4000; x -= 100)
        touches.touchMoved(1, onScreen(*comic, vorn::Vec2(float(x), 300)));
    EXPECT_FLOAT_EQ(stripX(*comic), -5760);
    touches.touchEnded(1, onScreen(*comic, vorn::Vec2(-4000, 300)));
}

TEST(ComicTest, AThreePageComicsStripStopsAtTheSameLimitPastItsFinalImage) {
    GameScenario game;
    MenuComic* comic = openComic(game, 1, 15);
    vorn::TouchDispatcher& touches = director().touchDispatcher();
    touches.touchBegan(2, onScreen(*comic, vorn::Vec2(900, 300)));
    for (int x = 800; x >= -4000; x -= 100)
        touches.touchMoved(2, onScreen(*comic, vorn::Vec2(float(x), 300)));
    EXPECT_FLOAT_EQ(stripX(*comic), -5760);
}

TEST(ComicTest, AReleaseSpringsBackUnderHalfAPageAndTurnsPastIt) {
    const struct {
        const char* what;
        float at;      // the strip's x when the finger lifts
        float to;      // where it comes to rest
        float within;  // seconds
    } cases[] = {
        {"dragged right on the first page", 30, 0, 0.15f},
        {"exactly one page (g = 0) stays", -960, -960, 0},
        {"400 points into a page returns", -400, 0, 0.25f},
        {"500 points into a page turns", -500, -960, 0.25f},
        {"half a page turns", -1440, -1920, 0.25f},
        {"just under half returns", -1439, -960, 0.25f},
        {"the last page dragged 300 returns", -5100, -4800, 0.25f},
    };
    for (const auto& c : cases) {
        GameScenario game;
        MenuComic* comic = openComic(game, 1, 1);
        ASSERT_TRUE(comic);
        comic->pageStrip->setPosition(c.at, 0);
        release(*comic);
        if (c.within > 0) {
            game.stepSeconds(c.within - 0.05f);
            EXPECT_NE(stripX(*comic), c.to) << c.what << ": still sliding";
        }
        game.stepSeconds(0.1f);
        EXPECT_FLOAT_EQ(stripX(*comic), c.to) << c.what;
        EXPECT_EQ(comic->pageStrip->numberOfRunningActions(), 0) << c.what;
        EXPECT_FALSE(comic->leaving) << c.what;
    }
    // Real drags: 500 points turns, 400 springs back, a cancelled touch counting as an ended one.
    for (bool cancelled : {false, true}) {
        GameScenario game;
        MenuComic* comic = openComic(game, 1, 15);
        drag(*comic, -500);
        game.stepSeconds(0.3f);
        EXPECT_FLOAT_EQ(stripX(*comic), -960);
        drag(*comic, -400);
        game.stepSeconds(0.3f);
        EXPECT_FLOAT_EQ(stripX(*comic), -960);
        comic->pageStrip->setPosition(-1500, 0);
        release(*comic, [cancelled](int id, vorn::Vec2 at) {
            cancelled ? director().touchDispatcher().touchCancelled(id, at)
                      : director().touchDispatcher().touchEnded(id, at);
        });
        game.stepSeconds(0.3f);
        EXPECT_FLOAT_EQ(stripX(*comic), -1920) << (cancelled ? "cancelled" : "ended");
    }
}

TEST(ComicTest, ATouchStopsASlideWhereItIs) {
    GameScenario game;
    MenuComic* comic = openComic(game, 1, 1);
    comic->pageStrip->setPosition(-600, 0);
    release(*comic);
    game.step(5);
    const float midway = stripX(*comic);
    EXPECT_LT(midway, -600);
    EXPECT_GT(midway, -960);
    director().touchDispatcher().touchBegan(4, onScreen(*comic, vorn::Vec2(480, 320)));
    game.step(20);
    EXPECT_FLOAT_EQ(stripX(*comic), midway);
    director().touchDispatcher().touchEnded(4, onScreen(*comic, vorn::Vec2(480, 320)));
    game.stepSeconds(0.3f);
    EXPECT_FLOAT_EQ(stripX(*comic), -960) << "the release decides again";
}

TEST(ComicTest, AKeyGoingUpTurnsOnePageAndNoneWhileTheStripMoves) {
    GameScenario game;
    MenuComic* comic = openComic(game, 1, 30);
    vorn::KeyDispatcher& keys = director().keyDispatcher();
    keys.keyDown(vorn::keys::kRight);
    game.stepSeconds(0.3f);
    EXPECT_FLOAT_EQ(stripX(*comic), 0) << "a key going down does nothing";
    keys.keyUp(vorn::keys::kRight);
    game.step(3);
    keys.keyUp(vorn::keys::kSpace);  // while the strip moves
    game.stepSeconds(0.25f);
    EXPECT_FLOAT_EQ(stripX(*comic), -960);
    keys.keyUp(vorn::keys::kReturn);
    game.stepSeconds(0.3f);
    EXPECT_FLOAT_EQ(stripX(*comic), -1920);
    EXPECT_FALSE(comic->leaving);
}

TEST(ComicTest, EachComicLeadsWhereItsStoryGoesOnOnceWhateverComesAfter) {
    const struct {
        int world, level;
        int worldToReopen;
        bool openWorldSelect;
    } cases[] = {{1, 15, 1, false}, {1, 30, 0, true}, {2, 30, 0, true}, {3, 30, 0, false}};
    enum class Way { Drag, Keys, ReleaseOnFinal };
    for (const auto& c : cases)
        for (Way way : {Way::Drag, Way::Keys, Way::ReleaseOnFinal}) {
            GameScenario game;
            // A player at a story point has long finished the first level (else the menus would send
            // them straight into it).
            game.store().setBool(SavedKeys::unlockedLevel(0, 2), true);
            MenuComic* comic = openComic(game, c.world, c.level);
            ASSERT_TRUE(comic);
            SceneChanges changes;
            const std::string at =
                std::to_string(c.world) + "_" + std::to_string(c.level) + " way " + std::to_string(int(way));
            // Two pages turned, then the turn that leaves.
            switch (way) {
                case Way::Drag:
                    // The last drag's slide brings the final image in, and leaves at its end.
                    for (int page = 0; page < 3; ++page) {
                        drag(*comic, -600);
                        changes.step(game, page < 2 ? 20 : 5);
                    }
                    break;
                case Way::Keys:
                    for (int page = 0; page < 3; ++page) {
                        director().keyDispatcher().keyUp(vorn::keys::kRight);
                        changes.step(game, page < 2 ? 20 : 5);
                    }
                    break;
                case Way::ReleaseOnFinal:
                    comic->pageStrip->setPosition(-2880, 0);
                    release(*comic);
                    EXPECT_FLOAT_EQ(stripX(*comic), -2880) << at << ": at once, without a slide";
                    break;
            }
            EXPECT_TRUE(comic->leaving) << at;
            EXPECT_EQ(changes.count, 0) << at;
            // Whatever comes now is ignored: turns, drags, touches (a touch would stop the last slide).
            ASSERT_EQ(MenuComic::getLayer(), comic) << at;
            director().keyDispatcher().keyUp(vorn::keys::kRight);
            release(*comic);
            drag(*comic, 700, 5);
            changes.step(game, 40);
            EXPECT_EQ(changes.count, 1) << at;
            MainMenu* menu = MainMenu::from(director().runningScene());
            ASSERT_NE(menu, nullptr) << at;
            EXPECT_EQ(menu->worldToReopen, c.worldToReopen) << at;
            EXPECT_EQ(menu->openWorldSelect, c.openWorldSelect) << at;
            EXPECT_EQ(MenuComic::getLayer(), nullptr);
            if (c.openWorldSelect) EXPECT_TRUE(menu->worldSelectWindow) << at;
            if (c.worldToReopen) EXPECT_TRUE(menu->levelGridWindow) << at;
        }
}

// A copy of a fixture stands in for world 1 level 1, found first on the search path, so that the
// tests below do not change with the level.
struct WorldOneLevelOne {
    explicit WorldOneLevelOne(GameScenario& game) {
        std::filesystem::copy_file(GameScenario::fixture("fixture_walls.vornlevel"),
                                   game.folder() / "1_1.vornlevel");
        std::vector<std::string> paths = vorn::FileUtils::get().searchPaths();
        paths.insert(paths.begin(), game.folder().string());
        vorn::FileUtils::get().setSearchPaths(paths);
    }
};

TEST(ComicTest, TheFirstComicFadesIntoWorldOneLevelOneWithBothSheetsLoaded) {
    GameScenario game;
    WorldOneLevelOne level(game);
    MenuComic* comic = openComic(game, 1, 1);
    ASSERT_TRUE(comic);
    // As after a level's end: the sheets' frames are gone, the loading screen is not on the way.
    vorn::SpriteFrameCache::get().removeAllSpriteFrames();
    GameLayer::isDev = true;
    SceneChanges changes;
    for (int page = 0; page < 6; ++page) {
        director().keyDispatcher().keyUp(vorn::keys::kSpace);
        changes.step(game, 20);
    }
    auto* fade = dynamic_cast<vorn::TransitionFade*>(director().runningScene());
    ASSERT_TRUE(fade) << "a fade through black";
    EXPECT_FLOAT_EQ(fade->duration(), 0.4f);
    EXPECT_FALSE(GameLayer::isDev);
    EXPECT_TRUE(vorn::SpriteFrameCache::get().spriteFrameByName("arrow_left.png")) << "blocks01";
    EXPECT_TRUE(vorn::SpriteFrameCache::get().spriteFrameByName("finger.png")) << "blocks02";
    changes.step(game, 40);
    EXPECT_EQ(changes.count, 1);
    GameScene* scene = game.scene();
    ASSERT_TRUE(scene);
    EXPECT_FALSE(scene->gameLayer->terrainTiles.empty()) << "world 1 level 1 was built";
    EXPECT_EQ(MenuLevel::level * 100 + MenuSubLevel::sublevel, 101);
}

TEST(ComicTest, WithoutWorldOneLevelOneTheComicLeadsToWorldOnesGridWithALogLine) {
    GameScenario game;
    // A broken copy of world 1 level 1, found before the pack's on the search path.
    std::ofstream(game.folder() / "1_1.vornlevel") << "{\"pieces\": ";
    std::vector<std::string> paths = vorn::FileUtils::get().searchPaths();
    paths.insert(paths.begin(), game.folder().string());
    vorn::FileUtils::get().setSearchPaths(paths);
    MenuComic* comic = openComic(game, 1, 1);
    ASSERT_TRUE(comic);
    vorn::setLogEcho(false);
    vorn::clearLogHistory();
    comic->pageStrip->setPosition(-5760, 0);
    release(*comic);
    game.step(3);
    vorn::setLogEcho(true);
    EXPECT_TRUE(vorn::logContains("1_1.vornlevel"));
    MainMenu* menu = MainMenu::from(director().runningScene());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->worldToReopen, 1);
}

TEST(ComicTest, EveryPageIsDrawnFullScreenAndEachDiffersFromTheOneBefore) {
    // The pictures stay in <build>/screenshots/ for a person to look at.
    const std::string shots = VORN_TEST_BINARY_DIR "/screenshots";
    std::filesystem::create_directories(shots);
    const struct { int world, level; } comics[] = {{1, 1}, {1, 15}, {1, 30}, {2, 30}, {3, 30}};
    for (const auto& c : comics) {
        GameScenario game;
        DrawnArt art;
        MenuComic* comic = openComic(game, c.world, c.level);
        ASSERT_TRUE(comic);
        std::vector<uint8_t> before;
        // Every page, then the final image.
        for (int page = 0; page <= comic->pageCount; ++page) {
            comic->pageStrip->setPosition(-960.0f * float(page), 0);
            game.step(1);
            const std::string name = "comic_" + std::to_string(c.world) + "_" + std::to_string(c.level) +
                                     "_page_" + std::to_string(page + 1) + ".png";
            EXPECT_TRUE(art.renderer.saveScreenshot(shots + "/" + name));
            std::vector<uint8_t> rgba;
            int w = 0, h = 0;
            ASSERT_TRUE(art.renderer.readPixels(rgba, w, h));
            size_t drawn = 0;
            for (size_t i = 0; i + 3 < rgba.size(); i += 4)
                drawn += rgba[i] < 235 || rgba[i + 1] < 235 || rgba[i + 2] < 235;
            EXPECT_GT(drawn, rgba.size() / 4 / 5)
                << name << ": art over at least a fifth of the white ground";
            EXPECT_NE(rgba, before) << name;
            before = std::move(rgba);
        }
    }
}

TEST(ComicTest, ARunStartedStraightInWorldOneLevelOneHasNoComic) {
    // The level plays from the first frame after the loading screen, where a comic would hold it back
    // for as long as its pages are read.
    GameScenario game;
    const std::string save = (game.folder() / "runner.db").string();
    const RunnerOutcome run = runVorn("--save '" + save + "' --headless --level 1_1 --frames 30 --trace");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("{\"frame\":1,"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("{\"frame\":28,"), std::string::npos) << run.out;
}

}  // namespace
