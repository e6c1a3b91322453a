// Reaching the exit on the real game, headless: what is stored (datapad, unlocks, best time), the frozen
// world, the results screen and its three buttons, and the achievements reported, on small fixtures
// played as the levels whose numbers matter.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/director/Director.h"
#include "engine/input/KeyCodes.h"
#include "engine/input/KeyDispatcher.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "engine/scheduler/Scheduler.h"
#include "game/app/SavedKeys.h"
#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/core/PhysicObject.h"
#include "game/level/MenuLoading.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MenuComic.h"
#include "game/menus/MenuLevel.h"
#include "game/menus/MenuSubLevel.h"
#include "game/objects/Datapad.h"
#include "game/support/CharacterPlay.h"
#include "game/support/GameScenario.h"
#include "game/support/LevelObjects.h"
#include "game/support/RecordingService.h"
#include "game/util/Achievements.h"

namespace {

// A GameScenario supplies the game and its saved store, and a CharacterPlay built on it starts a
// fixture under a chosen world and level number. finishAfter then brings the clock to a known
// frame and crosses the exit. After that the tests read the store, the scene's results layer, the
// audio history or the scene the director runs. resultsPart, panelText and button search the
// results layer without checking it for null, so they belong after the exit has been reached.
// Tests with a table build a fresh scenario for each case, which keeps saved values from one case
// out of the next.
const char* const kFlat = "fixture_flat.vornlevel";
// Holds a datapad, while the flat fixture holds none, so only levels started from this one can
// store a datapad key.
const char* const kDatapadLevel = "fixture_datapad.vornlevel";
// The character's middle stands this high on the ground line of the fixtures.
constexpr float kStandingY = 120;
// Counted by the tests that tell silent buttons and keys from those that click.
const char* const kClick = "button.wav";

// Crosses the exit in the `frames`-th frame counted from a level clock at 0.
void finishAfter(CharacterPlay& play, int frames) {
    // The clock is reset because the level may already have run some frames, which would otherwise
    // count towards the time. With 600 frames, 599 pass before the exit and the crossing frame is
    // the 600th, giving 10 s. The check between the two steps proves that the exit was not reached
    // early. ASSERT macros need a function returning void, so the helper hands back no result.
    GameLayer& world = *play.world();
    world.levelTime = 0;
    play.step(frames - 1);
    ASSERT_FALSE(world.levelFinished);
    play.placeAt({world.endDoorLeft, kStandingY});
    play.step();
    ASSERT_TRUE(world.levelFinished);
}

// A null node or one that is not a sprite fails the cast and gives false, so callers need not
// check the type first.
bool shows(const vorn::Node* node, const char* frame) {
    auto* sprite = dynamic_cast<const vorn::Sprite*>(node);
    return sprite && sprite->isFrameDisplayed(vorn::SpriteFrameCache::get().spriteFrameByName(frame));
}

// The results layer's child showing `frame` (or, for the running character, carrying its shadow), or
// none.
vorn::Node* resultsPart(GameScene& scene, const char* frame) {
    // Only direct children are returned. The running character is animated and may show another
    // frame than end_run_1.png at the moment of the search, so it is also recognised by the shadow
    // sprite attached to it. The layer keeps ownership of the returned node.
    for (const auto& child : scene.resultsLayer->children()) {
        if (shows(child.get(), frame)) return child.get();
        for (const auto& grandchild : child->children())
            if (std::string(frame) == "end_run_1.png" && shows(grandchild.get(), "end_shadow.png"))
                return child.get();
    }
    // Null is an expected answer: the tests use it to prove that a part, such as the best-time
    // panel, is not shown.
    return nullptr;
}

// The text of the label on the panel showing `frame`, or "" without one.
std::string panelText(GameScene& scene, const char* frame) {
    // A missing panel and a panel without a label both give "", so a comparison with an expected
    // time fails instead of crashing. The first label found decides.
    vorn::Node* panel = resultsPart(scene, frame);
    if (!panel) return "";
    for (const auto& child : panel->children())
        if (auto* label = dynamic_cast<vorn::Label*>(child.get())) return label->string();
    return "";
}

// Only the first menu on the results layer is searched. The result is null if that menu has no
// child with the tag, or if the child is not a menu item.
vorn::MenuItem* button(GameScene& scene, int tag) {
    for (const auto& child : scene.resultsLayer->children())
        if (auto* menu = dynamic_cast<vorn::Menu*>(child.get()))
            return dynamic_cast<vorn::MenuItem*>(menu->getChildByTag(tag));
    return nullptr;
}

TEST(LevelCompletionTest, AFirstCompletionStoresTimeAndUnlocksAndShowsTheNewRecordOverAFrozenWorld) {
    GameScenario game;
    // Music is switched on before the level starts, since the test later looks for the game-over
    // track in the audio history.
    game.store().setBool(SavedKeys::settingsMusic, true);
    CharacterPlay play(game, kFlat, 1, 7);
    ASSERT_TRUE(play);
    GameScene& scene = *game.scene();
    GameLayer& world = *play.world();
    // Anything played while the level was starting is dropped, so a game-over track found below
    // must come from finishing.
    vorn::Audio::get().clearHistory();
    finishAfter(play, 600);

    EXPECT_EQ(game.store().getInt(SavedKeys::timeLevel(1, 7)), 10);
    EXPECT_TRUE(game.store().getBool(SavedKeys::unlockedLevel(1, 7)));
    EXPECT_TRUE(game.store().getBool(SavedKeys::unlockedLevel(1, 8)));
    EXPECT_FALSE(game.store().getBool(SavedKeys::datapadLevel(1, 7))) << "no datapad in this level";
    EXPECT_FALSE(game.store().getBool(SavedKeys::isInGame));
    EXPECT_EQ(game.store().dirtyCount(), 0u) << "flushed before the results appear";

    ASSERT_NE(scene.resultsLayer, nullptr);
    EXPECT_NE(resultsPart(scene, "end_new_record.png"), nullptr);
    EXPECT_EQ(resultsPart(scene, "end_best.png"), nullptr);
    EXPECT_EQ(panelText(scene, "end_time.png"), "00:10");
    EXPECT_EQ(scene.hud, nullptr) << "the controls are gone";
    EXPECT_FALSE(world.character->isVisible());
    EXPECT_FALSE(world.touchRegistered);
    // The history may hold other sounds and tracks as well, so the test asks only whether this one
    // occurs, not where.
    bool gameOverMusic = false;
    for (const auto& entry : vorn::Audio::get().history())
        gameOverMusic |= entry.kind == vorn::Audio::Kind::Music && entry.name == "music_gameover.mp3";
    EXPECT_TRUE(gameOverMusic);

    // Frozen: the clock, the door's animation and every callback stand still over the results.
    const float clock = world.levelTime;
    const vorn::Vec2 where = world.character->position();
    // A clock still running would have moved from 10 to about 13 by now. The comparisons below are
    // exact because not even one frame may be added.
    game.stepSeconds(3);
    EXPECT_EQ(world.levelTime, clock);
    EXPECT_EQ(world.character->position(), where);
    EXPECT_EQ(world.endDoor->numberOfRunningActions(), 0);
    EXPECT_FALSE(vorn::Director::get().scheduler().isUpdateScheduled(&world));

    // The store is opened anew so that the values below come from what was written, not from what
    // was held in memory.
    game.reopenStore();
    EXPECT_EQ(game.store().getInt(SavedKeys::timeLevel(1, 7)), 10) << "the time reached the file";
    EXPECT_TRUE(game.store().getBool(SavedKeys::unlockedLevel(1, 8)));
}

TEST(LevelCompletionTest, TheBestTimeIsTheTruncatedClockKeptOnlyWhenItIsLower) {
    // A stored 0 means that there is no best time yet: 24 replaces it although 24 is not lower
    // than 0. This is also why a run under one second stores 1, since a truncated 0 would read as
    // no record. Otherwise only a strictly lower time wins: 24 against 24 leaves the store alone
    // and shows the best panel, and 24 against 25 replaces it and shows the badge.
    const struct {
        const char* name;
        int frames;
        int storedBefore;
        int storedAfter;
        const char* timeShown;
        const char* bestShown;  // null: the new-record badge instead of the best panel
    } cases[] = {
        {"1,500 frames sum to just under 25 s", 1500, 0, 24, "00:24", nullptr},
        {"1,501 frames are 25 s", 1501, 0, 25, "00:25", nullptr},
        {"under one second stores 1 s, not 0", 60, 0, 1, "00:01", nullptr},
        {"an equal time stores nothing", 1500, 24, 24, "00:24", "00:24"},
        {"a slower time keeps the best", 1501, 24, 24, "00:25", "00:24"},
        {"a faster time replaces it", 1500, 25, 24, "00:24", nullptr},
    };
    for (const auto& c : cases) {
        GameScenario game;
        game.store().setInt(SavedKeys::timeLevel(2, 4), c.storedBefore);
        // The earlier best is written out before the level starts, so the run meets it as a time
        // saved in a past session.
        game.store().flush();
        CharacterPlay play(game, kFlat, 2, 4);
        ASSERT_TRUE(play);
        finishAfter(play, c.frames);
        GameScene& scene = *game.scene();
        EXPECT_EQ(game.store().getInt(SavedKeys::timeLevel(2, 4)), c.storedAfter) << c.name;
        EXPECT_EQ(panelText(scene, "end_time.png"), c.timeShown) << c.name;
        // The best panel and the new-record badge exclude each other, so each branch also checks
        // that the other one is absent.
        if (c.bestShown) {
            EXPECT_EQ(panelText(scene, "end_best.png"), c.bestShown) << c.name;
            EXPECT_EQ(resultsPart(scene, "end_new_record.png"), nullptr) << c.name;
        } else {
            EXPECT_NE(resultsPart(scene, "end_new_record.png"), nullptr) << c.name;
            EXPECT_EQ(resultsPart(scene, "end_best.png"), nullptr) << c.name;
        }
    }
}

TEST(LevelCompletionTest, ARunWithPowersStoresNoTimeShowsNAAndReportsThePowers) {
    // Power 10 reports only the general achievement. The six powers of the second case bring the
    // general one and six more, seven in all. The lists are compared as vectors, so the order of
    // reporting matters too.
    const struct {
        std::vector<int> powers;
        std::vector<std::string> reported;
    } cases[] = {
        {{10}, {ACH_LEVEL_WITH_POWER}},
        {{0, 5, 7, 8, 9, 14},
         {ACH_LEVEL_WITH_POWER, ACH_POWER_SWAPPED_ENDS, ACH_POWER_DRAGON_FIRE, ACH_POWER_FAST_TIME,
          ACH_POWER_SLOW_TIME, ACH_POWER_JETPACK, ACH_POWER_LOW_GRAVITY}},
    };
    for (const auto& c : cases) {
        GameScenario game;
        RecordingService service;
        // The run below takes 120 frames, about 2 s, and would easily beat these 40 s without
        // powers. An unchanged 40 therefore shows that the powers blocked the saving.
        game.store().setInt(SavedKeys::timeLevel(0, 3), 40);
        CharacterPlay play(game, kFlat, 0, 3);
        ASSERT_TRUE(play);
        // The powers are set on the running world before the exit is crossed, because finishing is
        // what looks at them.
        for (int power : c.powers) play.world()->powers[size_t(power)] = true;
        finishAfter(play, 120);
        GameScene& scene = *game.scene();
        EXPECT_EQ(game.store().getInt(SavedKeys::timeLevel(0, 3)), 40)
            << "a faster run with powers stores nothing";
        // The panel shows N/A even though a best time of 40 s is stored.
        EXPECT_EQ(panelText(scene, "end_best.png"), "N/A");
        EXPECT_EQ(resultsPart(scene, "end_new_record.png"), nullptr);
        EXPECT_EQ(service.achievements, c.reported) << "world 0 earns no progress achievement";
        EXPECT_TRUE(game.store().getBool(SavedKeys::unlockedLevel(0, 4)))
            << "the unlock does not depend on powers";
    }
}

TEST(LevelCompletionTest, TheExitUnlocksThisLevelAndTheNextAndKeepsACarriedDatapad) {
    // The rows cover a step within a world and the last level of each world: world 0 ends at level
    // 5 and leads to 1_1, worlds 1 and 2 end at level 30 and lead to the next world, and 3_30
    // leads nowhere.
    const struct {
        int world, level;
        int nextWorld, nextLevel;  // 0, 0: nothing further
    } cases[] = {
        {0, 1, 0, 2}, {0, 5, 1, 1}, {1, 29, 1, 30}, {1, 30, 2, 1}, {2, 30, 3, 1}, {3, 30, 0, 0},
    };
    for (const auto& c : cases) {
        GameScenario game;
        CharacterPlay play(game, kDatapadLevel, c.world, c.level);
        ASSERT_TRUE(play);
        ASSERT_NE(play.world()->datapad, nullptr);
        play.world()->datapad->setVisible(false);  // taken on the way
        // The levels open before the exit are gathered first, since a new store may already have
        // some. Only their number is used below.
        std::vector<std::string> unlockedBefore;
        SavedKeys::forEachLevel([&](int w, int l) {
            if (game.store().getBool(SavedKeys::unlockedLevel(w, l)))
                unlockedBefore.push_back(SavedKeys::unlockedLevel(w, l));
        });
        finishAfter(play, 300);
        // All checks from here on read the reopened store, so an unlock that was never written
        // would fail them.
        game.reopenStore();
        const std::string at = std::to_string(c.world) + "_" + std::to_string(c.level);
        EXPECT_TRUE(game.store().getBool(SavedKeys::unlockedLevel(c.world, c.level))) << at;
        EXPECT_TRUE(game.store().getBool(SavedKeys::datapadLevel(c.world, c.level))) << at;
        int unlocked = 0;
        SavedKeys::forEachLevel(
            [&](int w, int l) { unlocked += game.store().getBool(SavedKeys::unlockedLevel(w, l)); });
        // The level number marks the missing successor, because 0 is a real world but not a real
        // level.
        const bool hasNext = c.nextLevel != 0;
        // With a next level exactly two more are open, as after 1_30, and with none just one more,
        // as after 3_30. The sum holds only while neither the played level nor its successor was
        // open beforehand.
        EXPECT_EQ(unlocked, int(unlockedBefore.size()) + 1 + (hasNext ? 1 : 0))
            << at << ": nothing else opens";
        if (hasNext) {
            EXPECT_TRUE(game.store().getBool(SavedKeys::unlockedLevel(c.nextWorld, c.nextLevel))) << at;
        }
    }
}

// The counterpart of the carried datapad: it is left visible, which means it was not taken, so
// crossing the exit must not save it.
TEST(LevelCompletionTest, AVisibleDatapadIsNotStored) {
    GameScenario game;
    CharacterPlay play(game, kDatapadLevel, 1, 3);
    ASSERT_TRUE(play);
    finishAfter(play, 300);
    EXPECT_FALSE(game.store().getBool(SavedKeys::datapadLevel(1, 3)));
}

TEST(LevelCompletionTest, ADeathInTheExitsFrameReachesNoExitAndALateRestartDoesNothing) {
    GameScenario game;
    CharacterPlay play(game, kFlat, 0, 2);
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    GameScene& scene = *game.scene();
    // The damage comes before the character is put at the exit, so the single step below meets
    // both the death and the exit. The death has to win: the level is over but not finished, and
    // the stored time stays 0.
    world.damagePlayer(1000);
    play.placeAt({world.endDoorLeft, kStandingY});
    play.step();
    EXPECT_TRUE(scene.levelOver);
    EXPECT_FALSE(world.levelFinished);
    EXPECT_EQ(scene.resultsLayer, nullptr);
    EXPECT_EQ(game.store().getInt(SavedKeys::timeLevel(0, 2)), 0);
    // The extra tenth of a second makes sure that the restart has fallen due. The same world and
    // scene are used afterwards, as the restart does not replace them.
    game.stepSeconds(GameScene::kResetDelay + 0.1f);
    EXPECT_FALSE(scene.levelOver) << "restarted as after any death";

    // A hazard that kills after the exit: its restart falls due over the results and does nothing.
    play.placeAt({world.endDoorLeft, kStandingY});
    play.step();
    ASSERT_TRUE(world.levelFinished);
    // The restart is asked for directly, standing in for the hazard. Had it run, the level would
    // no longer be finished and the character would be visible again.
    scene.restartLevel();
    game.stepSeconds(GameScene::kResetDelay + 0.5f);
    EXPECT_TRUE(world.levelFinished);
    EXPECT_FALSE(world.character->isVisible());
    EXPECT_NE(scene.resultsLayer, nullptr);
}

TEST(LevelCompletionTest, TheResultsArriveOnTheirTimesAndComeToRest) {
    GameScenario game;
    CharacterPlay play(game, kFlat, 1, 2);
    ASSERT_TRUE(play);
    finishAfter(play, 200);
    GameScene& scene = *game.scene();
    // The start positions lie away from the resting ones, mostly off the 960 wide screen:
    // end_complete.png travels 1000 to the left, from 1480 to 480, and end_level.png 1000 to the
    // right, from -520 to 480.
    const struct {
        const char* frame;
        vorn::Vec2 before;  // 0.9 s after the exit
        vorn::Vec2 atRest;  // 2.5 s after
    } parts[] = {
        {"end_complete.png", {1480, 320}, {480, 320}},   {"end_level.png", {-520, 320}, {480, 320}},
        {"end_run_1.png", {-400, 200}, {250, 200}},      {"end_time.png", {1080, 320}, {480, 320}},
        {"end_new_record.png", {1300, 270}, {700, 270}},
    };
    // No listed part may have moved yet at this time, so the positions are compared exactly. After
    // the moves a small tolerance allows for rounding.
    game.stepSeconds(0.9f);
    for (const auto& part : parts) {
        vorn::Node* node = resultsPart(scene, part.frame);
        ASSERT_NE(node, nullptr) << part.frame;
        EXPECT_EQ(node->position(), part.before) << part.frame;
    }
    EXPECT_EQ(button(scene, GameScene::kMenuButton)->position(), vorn::Vec2(475, -300));
    // The background image follows the dim layer.
    vorn::Node* background = scene.resultsLayer->children().at(1).get();
    EXPECT_EQ(background->contentSize(), vorn::Size(960, 640));
    EXPECT_TRUE(background->isVisible()) << "shown after 0.7 s";
    // Together with the 0.9 s above this makes 2.5 s, the time of the resting positions.
    game.stepSeconds(1.6f);
    for (const auto& part : parts) {
        vorn::Node* node = resultsPart(scene, part.frame);
        EXPECT_NEAR(node->position().x, part.atRest.x, 0.01f) << part.frame;
        EXPECT_NEAR(node->position().y, part.atRest.y, 0.01f) << part.frame;
    }
    // The x positions are indexed by tag - 1, so the button tags have to be 1, 2 and 3 in the
    // order menu, replay, next. The buttons stand 154 apart and have risen from -300 to 100.
    const float buttonsX[] = {475, 629, 783};
    for (int tag : {GameScene::kMenuButton, GameScene::kReplayButton, GameScene::kNextButton}) {
        vorn::MenuItem* item = button(scene, tag);
        ASSERT_NE(item, nullptr);
        EXPECT_NEAR(item->position().x, buttonsX[tag - 1], 0.01f);
        EXPECT_NEAR(item->position().y, 100, 0.01f);
    }
    vorn::Node* glow = resultsPart(scene, "end_glow.png");
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->opacity(), 0) << "the glow has flashed out";
    EXPECT_EQ(glow->scale(), 40);
    // Only the position of the badge comes to rest. An action still runs on it, so a check that
    // nothing runs any more would be wrong here.
    EXPECT_GT(resultsPart(scene, "end_new_record.png")->numberOfRunningActions(), 0) << "the badge pulses on";
}

TEST(LevelCompletionTest, MenuLeadsSilentlyToTheWorldsGridReplayAndNextClick) {
    const struct {
        int tag;
        bool clicks;
    } cases[] = {
        {GameScene::kMenuButton, false}, {GameScene::kReplayButton, true}, {GameScene::kNextButton, true}};
    for (const auto& c : cases) {
        GameScenario game;
        CharacterPlay play(game, kFlat, 0, 1);
        ASSERT_TRUE(play);
        finishAfter(play, 120);
        // By this time the buttons stand at their resting places.
        game.stepSeconds(2.5f);
        GameScene* finished = game.scene();
        // Cleared just before the presses, so the count below holds their clicks alone.
        vorn::Audio::get().clearHistory();
        vorn::MenuItem* item = button(*finished, c.tag);
        ASSERT_NE(item, nullptr);
        item->activate();
        item->activate();  // a second finger on the same frame leads on only once
        EXPECT_EQ(timesPlayed(kClick), c.clicks ? 1 : 0) << "button " << c.tag;
        // The scene change is not looked for at once but after a few frames, which give the
        // director time to carry it out.
        game.step(10);
        vorn::Scene* running = vorn::Director::get().runningScene();
        if (c.tag == GameScene::kMenuButton) {
            MainMenu* menu = MainMenu::from(running);
            ASSERT_NE(menu, nullptr);
            EXPECT_EQ(menu->worldToReopen, 0) << "world 0 asks the menu to reopen nothing";
        } else {
            GameScene* next = game.scene();
            ASSERT_NE(next, nullptr) << "button " << c.tag;
            EXPECT_NE(next, finished);
            // Level 1 was played, so next selects 2 and replay stays at 1.
            EXPECT_EQ(MenuSubLevel::sublevel, c.tag == GameScene::kNextButton ? 2 : 1);
            EXPECT_EQ(MenuLoading::levelPath().empty(), c.tag == GameScene::kNextButton)
                << "replay plays the same file again, next the pack's following level";
        }
    }
}

TEST(LevelCompletionTest, TheBackKeyLeadsToTheMenuSilentlyEnterToTheNextLevelAndEscapeDoesNothing) {
    enum class Leads { ToMenu, ToNext, Nowhere };
    // The back key is tried in world 2 because world 0 would leave worldToReopen at 0, which could
    // not be told from a menu that was asked for nothing.
    const struct {
        const char* name;
        std::function<void()> press;
        int world;  // the next level is a level of the pack
        Leads leads;
    } cases[] = {
        {"back", [] { vorn::Director::get().keyDispatcher().backKey(); }, 2, Leads::ToMenu},
        // Escape pauses in play; pressed as the level ends it must not leave the results.
        {"escape", [] { vorn::Director::get().keyDispatcher().keyDown(vorn::keys::kEscape); }, 2,
         Leads::Nowhere},
        {"enter", [] { vorn::Director::get().keyDispatcher().keyDown(vorn::keys::kReturn); }, 0,
         Leads::ToNext},
    };
    for (const auto& c : cases) {
        GameScenario game;
        CharacterPlay play(game, kFlat, c.world, 3);
        ASSERT_TRUE(play);
        finishAfter(play, 120);
        GameScene* finished = game.scene();
        vorn::Audio::get().clearHistory();
        // The key is pressed right after the exit, before the buttons have slid in, so the keys
        // must not depend on them.
        c.press();
        game.step(10);
        EXPECT_EQ(timesPlayed(kClick), c.leads == Leads::ToNext ? 1 : 0) << c.name;
        switch (c.leads) {
            case Leads::ToMenu: {
                MainMenu* menu = MainMenu::from(vorn::Director::get().runningScene());
                ASSERT_NE(menu, nullptr) << c.name;
                EXPECT_EQ(menu->worldToReopen, c.world) << c.name;
                break;
            }
            case Leads::ToNext:
                EXPECT_NE(game.scene(), nullptr) << c.name;
                EXPECT_EQ(MenuSubLevel::sublevel, 4) << c.name;
                break;
            case Leads::Nowhere:
                EXPECT_EQ(vorn::Director::get().runningScene(), finished) << c.name;
                EXPECT_NE(finished->resultsLayer, nullptr) << c.name;
                // Escape pauses during play, so staying on the results is not enough: the director
                // must not have been paused either.
                EXPECT_FALSE(vorn::Director::get().isPaused()) << c.name;
                break;
        }
    }
}

TEST(LevelCompletionTest, StoryPointsOpenTheirComicsWhateverIsPressed) {
    // The comic normally belongs to the level just finished. Only 0_5 differs, showing the six
    // pages of 1_1 instead of pages of its own.
    const struct {
        int world, level;
        int comicWorld, comicLevel;  // whose pages the comic shows; 0 for none
        int pages;
    } cases[] = {
        {1, 15, 1, 15, 3}, {1, 30, 1, 30, 3}, {2, 30, 2, 30, 3},
        {3, 30, 3, 30, 3}, {0, 5, 1, 1, 6},  // the end of the training world opens world 1
        {2, 7, 0, 0, 0},                     // not a story point: the menu button reopens the world's grid
    };
    for (const auto& c : cases) {
        for (int tag : {GameScene::kMenuButton, GameScene::kReplayButton, GameScene::kNextButton}) {
            // An ordinary level has no comic, and its replay and next buttons are covered by
            // another test, so only the menu button is tried.
            if (c.pages == 0 && tag != GameScene::kMenuButton) continue;
            GameScenario game;
            CharacterPlay play(game, kFlat, c.world, c.level);
            ASSERT_TRUE(play);
            finishAfter(play, 120);
            button(*game.scene(), tag)->activate();
            game.step(3);
            const std::string at = std::to_string(c.world) + "_" + std::to_string(c.level);
            if (c.pages == 0) {
                MainMenu* menu = MainMenu::from(vorn::Director::get().runningScene());
                ASSERT_NE(menu, nullptr) << at;
                EXPECT_EQ(menu->worldToReopen, c.world) << at;
                continue;
            }
            MenuComic* comic = MenuComic::getLayer();
            ASSERT_NE(comic, nullptr) << at << " button " << tag;
            EXPECT_EQ(comic->pageCount, c.pages) << at;
            // World and level are joined into one number, so a single check covers both: 1_30
            // gives 130, and 0_5 must give 101 for the comic of 1_1. Levels stay below 100, so two
            // pairs cannot collide.
            EXPECT_EQ(MenuLevel::level * 100 + MenuSubLevel::sublevel, c.comicWorld * 100 + c.comicLevel)
                << at;
            EXPECT_TRUE(MenuLoading::levelPath().empty()) << "the story goes on in the pack's levels";
        }
    }
}

}  // namespace
