// The HUD's titles, tutorial dialogs and pause menu on the real game: which level shows which dialog and
// how often, the bar's slide and its tap, the titles' fade, the pause freezing play exactly and the exit
// leading to the menu without a frame of play; and, on the desktop, the touch controls making way for
// keys.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/director/Director.h"
#include "engine/input/KeyCodes.h"
#include "engine/input/KeyDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "game/app/AppDelegate.h"
#include "game/app/SavedKeys.h"
#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/core/PhysicObject.h"
#include "game/hud/GameHud.h"
#include "game/menus/MainMenu.h"
#include "game/support/CharacterPlay.h"
#include "game/support/GameScenario.h"
#include "game/support/RunnerProgram.h"
#include "game/util/Utilities.h"

namespace {

// The same flat fixture is started under many world and level numbers, so hints, titles and saved
// keys can differ from test to test while the ground under the character stays the same.
const char* const kFlat = "fixture_flat.vornlevel";
// Compared whole with the label's text, so each character counts, including the space that ends
// the first literal where the two are joined.
constexpr const char* kDatapadText =
    "This is some of the Ki Power they stole from me. If I end the level with it, I will keep it forever. It "
    "will restore my powers.";

vorn::Director& director() {
    return vorn::Director::get();
}

// A finger down and up at `at` (window points) within one frame.
void press(vorn::Vec2 at, int id = 1) {
    // Both calls go straight to the dispatcher and no frame runs, so the caller sees at once what
    // the touch did; the pause test reads isPaused() right after pressing a button this way.
    director().touchDispatcher().touchBegan(id, at);
    director().touchDispatcher().touchEnded(id, at);
}

// Unlike press, this runs one frame after the finger is lifted, so the caller looks at the game
// after an update.
void tap(GameScenario& game, vorn::Vec2 at) {
    press(at);
    game.step(1);
}

// The text of the bar shown, or "" with none.
std::string dialogShown(GameHud& hud) {
    // Relies on how the HUD builds its bar: statusBar is a menu, its first child is the bar, and
    // the text is the first label among that child's children.
    if (!hud.statusBar) return "";
    vorn::Node* bar = hud.statusBar->children().front().get();
    for (const auto& child : bar->children())
        if (auto* label = dynamic_cast<vorn::Label*>(child.get())) return label->string();
    // A bar without a label gives "?" rather than "", so it cannot pass for no bar in the tests
    // that expect silence.
    return "?";
}

// Gives null if the scene did not start. The HUD belongs to that scene, so a test that enters a
// level again takes the new pointer instead of keeping the old one.
GameHud* startLevel(GameScenario& game, int world, int level) {
    GameScene* scene = game.startLevel(GameScenario::fixture(kFlat), world, level);
    return scene ? scene->hud : nullptr;
}

// canHideControls is static and would outlive a test, so the destructor resets it even when an
// ASSERT returns early. It goes back to false, not to its earlier value, so two of these should
// not be nested. The tests declare it before the GameScenario, which keeps the flag set for the
// game's whole life.
struct HideControls {
    explicit HideControls(bool available) { GameHud::canHideControls = available; }
    ~HideControls() { GameHud::canHideControls = false; }
};

TEST(HudOverlaysTest, EachLevelOpensWithItsHintEveryTimeAndNotAtAllWithTipsOff) {
    // The hint depends on world and level together: 0_2 has one, while 1_2, with the same level
    // number, has none.
    const struct {
        int world, level;
        const char* text;  // "" for none
    } cases[] = {
        {0, 1, ""},
        {0, 2, "Hold the jump button to jump higher or farther!"},
        {0, 3, "Shoot straight by tapping the shoot button!"},
        {0, 4, "Hold the jump button to climb up walls!"},
        {0, 5, "Shoot anywhere on screen by tapping in that direction!"},
        {1, 2, ""},
    };
    for (const auto& c : cases)
        for (bool tips : {true, false}) {
            // Each pairing of level and tips needs its own scenario, because the run ends by
            // setting keys 5 to 8, which would silence the hints expected of the next pairing.
            GameScenario game;
            game.store().setBool(SavedKeys::settingsTips, tips);
            // Entered twice: the hints are not remembered.
            for (int entry = 0; entry < 2; ++entry) {
                GameHud* hud = startLevel(game, c.world, c.level);
                ASSERT_TRUE(hud);
                EXPECT_EQ(dialogShown(*hud), tips ? c.text : "")
                    << c.world << "_" << c.level << " entry " << entry << (tips ? "" : " tips off");
            }
            // A dialog whose key is set never shows again, whichever it is.
            for (int n : {5, 6, 7, 8}) game.store().setBool(SavedKeys::dialogDone(n), true);
            // A third entry, now with the keys set. With tips on, the two entries before it showed
            // the hint, so silence here can only come from the keys.
            GameHud* hud = startLevel(game, c.world, c.level);
            ASSERT_TRUE(hud);
            EXPECT_EQ(dialogShown(*hud), "") << c.world << "_" << c.level << " with its key set";
        }
}

TEST(HudOverlaysTest, TheDatapadDialogShowsOnceInTheInstallationsLifeAndIsRememberedWithTipsOff) {
    for (bool tips : {true, false}) {
        GameScenario game;
        game.store().setBool(SavedKeys::settingsTips, tips);
        GameHud* hud = startLevel(game, 0, 1);
        ASSERT_TRUE(hud);
        hud->triggerDialog(3);
        EXPECT_EQ(dialogShown(*hud), tips ? kDatapadText : "");
        // The key is read from a reopened store, so a value that was only held in memory would be
        // missed.
        game.reopenStore();  // flushed at once
        EXPECT_TRUE(game.store().getBool(SavedKeys::dialogDone(3)));
        // The first bar has to go before the second trigger, or its text would still be found and
        // look like a repeat. With tips off there is no bar at this point, so closing must also
        // cope with having nothing to close.
        hud->closeStatusBar(nullptr);
        hud->triggerDialog(3);
        EXPECT_EQ(dialogShown(*hud), "") << "never again in this level";
        hud = startLevel(game, 0, 1);
        hud->triggerDialog(3);
        EXPECT_EQ(dialogShown(*hud), "") << "nor in a later one";
    }
}

TEST(HudOverlaysTest, TheCloneDialogShowsEveryTimeAndNumbersWithoutTextShowNothing) {
    GameScenario game;
    game.store().setBool(SavedKeys::settingsTips, true);
    // This level opens without a hint. The loop below depends on that: it closes no bar, yet
    // expects none after each number.
    GameHud* hud = startLevel(game, 3, 30);
    ASSERT_TRUE(hud);
    // A negative number, zero, gaps between and after the used numbers, and one far out of range:
    // each must leave both the screen and the store untouched.
    for (int n : {-1, 0, 4, 10, 29, 1000}) {
        hud->triggerDialog(n);
        EXPECT_EQ(dialogShown(*hud), "") << n;
        EXPECT_FALSE(game.store().getBool(SavedKeys::dialogDone(n))) << n;
    }
    // The bar is closed at the end of each round, so the text found in the second round comes from
    // a new bar and not from one left standing.
    for (int i = 0; i < 2; ++i) {
        hud->triggerDialog(9);
        EXPECT_EQ(
            dialogShown(*hud),
            "What is this?! An evil clone of me? This is what this was all about. Let me destroy this evil "
            "for good.");
        hud->closeStatusBar(nullptr);
    }
    // Dialog 3 records that it was shown; this one must not, which is why it can come back each
    // time.
    EXPECT_FALSE(game.store().getBool(SavedKeys::dialogDone(9)));
}

TEST(HudOverlaysTest, TheBarSlidesInUnderTheTopEdgeIsReplacedAtOnceAndGoesWhenTapped) {
    // On a tall screen the design area sits 42.67 points above the screen's bottom edge.
    for (vorn::Size screen : {vorn::Size(960, 640), vorn::Size(1024, 768)}) {
        GameScenario game;
        director().setWindowSize(screen);
        game.store().setBool(SavedKeys::settingsTips, true);
        GameHud* hud = startLevel(game, 0, 2);
        ASSERT_TRUE(hud);
        // The screen's top edge in the HUD's own points: the design height of 640 plus the offset
        // divided by the scale. On 1024x768 that is 640 + 42.67 / 1.0667 = 680, and 680 * 1.0667 +
        // 42.67 leads back to 768. On 960x640 the offset is 0 and the edge stays at 640.
        const float top = 640 + hud->position().y / hud->scale();
        vorn::Node* bar = hud->statusBar->children().front().get();
        EXPECT_EQ(hud->statusBar->zOrder(), 255);
        const float height = bar->contentSize().height;
        // Longer than the 0.2 s slide, so the bar is at rest when measured. Its position is its
        // bottom edge, which is why the height is subtracted from the top here and added back for
        // the check in screen points.
        game.stepSeconds(0.3f);
        EXPECT_FLOAT_EQ(bar->position().x, 480);
        EXPECT_NEAR(bar->position().y, top - height, 1e-3f) << "its height down in 0.2 s";
        EXPECT_NEAR(hud->convertToWorldSpace(vorn::Vec2(0, bar->position().y + height)).y, screen.height,
                    1e-2f)
            << "its top edge on the screen's";

        // Kept only as an address to compare with. The menu may be gone once showDialog returns,
        // so nothing may be read through this pointer afterwards.
        vorn::Menu* first = hud->statusBar;
        hud->showDialog("A second text");
        EXPECT_NE(hud->statusBar, first);
        EXPECT_EQ(dialogShown(*hud), "A second text");
        int bars = 0;
        for (const auto& child : hud->children()) bars += dynamic_cast<vorn::Menu*>(child.get()) == first;
        EXPECT_EQ(bars, 0) << "the first bar is gone at once";

        // The tap removes the menu from inside its own dispatch (the sanitizers watch for the rest).
        game.stepSeconds(0.3f);
        // Aims at the middle of the bar, half its height under the top edge, converted because the
        // dispatcher takes window points. The wait before it lets the second bar finish its own
        // slide, so that it really lies there.
        tap(game, hud->convertToWorldSpace(vorn::Vec2(480, top - height / 2)));
        EXPECT_EQ(hud->statusBar, nullptr);
        EXPECT_EQ(dialogShown(*hud), "");
    }
}

TEST(HudOverlaysTest, TitlesNameTheWorldAndLevelAtTheTopRightAndFadeOnceAtTheFirstTouch) {
    const struct {
        int world, level;
        const char* worldName;
        const char* levelName;
    } cases[] = {
        {0, 3, "The Beginning", "Level 3"},
        {1, 12, "The Escape", "Level 12"},
        {2, 30, "The Underworld", "Level 30"},
        {3, 1, "The Future", "Level 1"},
    };
    for (const auto& c : cases) {
        GameScenario game;
        director().setWindowSize(vorn::Size(1136, 640));
        GameHud* hud = startLevel(game, c.world, c.level);
        ASSERT_TRUE(hud);
        ASSERT_TRUE(hud->worldTitleLabel && hud->levelTitleLabel);
        EXPECT_EQ(hud->worldTitleLabel->string(), c.worldName);
        EXPECT_EQ(hud->levelTitleLabel->string(), c.levelName);
        const float s = hud->scale();
        const vorn::Vec2 offset = hud->position() / s;
        EXPECT_NEAR(hud->worldTitleLabel->position().x, 953 + offset.x, 1e-3f);
        EXPECT_NEAR(hud->worldTitleLabel->position().y, 613 + offset.y, 1e-3f);
        EXPECT_NEAR(hud->levelTitleLabel->position().y, 560 + offset.y, 1e-3f);
        // On this screen the scale is 1 and the offset 88, so the label stands at 953 + 88 = 1041
        // in the HUD and at 1041 + 88 = 1129 on the screen, 7 short of the right edge. The anchor
        // at the label's right end keeps that margin whatever the length of the name.
        EXPECT_NEAR(hud->convertToWorldSpace(hud->worldTitleLabel->position()).x, 1136 - 7 * s, 1e-2f);
        EXPECT_EQ(hud->worldTitleLabel->anchorPoint(), vorn::Vec2(1, 0.5f));
        EXPECT_EQ(hud->worldTitleLabel->fontName(), "Grudblitter.ttf");

        // More than twice the length of the fade, so a fade that started by itself would have
        // ended by now and shown as opacity 0.
        game.stepSeconds(5);
        EXPECT_EQ(hud->worldTitleLabel->opacity(), 255) << "they stay until a touch";
        tap(game, vorn::Vec2(700, 400));  // on the world, outside every control
        EXPECT_TRUE(hud->labelsFaded);
        // Half of 2.3 s, where 255 has dropped to about 128. The tolerance of 8 stands for roughly
        // 0.07 s, enough for the frame that tap adds.
        game.stepSeconds(1.15f);
        const int halfway = hud->worldTitleLabel->opacity();
        EXPECT_NEAR(halfway, 128, 8) << "a 2.3 s fade";
        tap(game, vorn::Vec2(700, 400));
        // Together with the first half this makes 2.35 s, just past the end of the fade. Had the
        // second tap begun a new one, only 1.2 s of it would have run and the titles would still
        // be visible.
        game.stepSeconds(1.2f);
        EXPECT_EQ(hud->worldTitleLabel->opacity(), 0) << "a second touch does not start it again";
        EXPECT_EQ(hud->levelTitleLabel->opacity(), 0);
    }
}

TEST(HudOverlaysTest, TitlesTheBarAndThePauseMenuFollowTheWindowWhenItIsResized) {
    GameScenario game;
    game.store().setBool(SavedKeys::settingsTips, true);
    GameHud* hud = startLevel(game, 0, 2);
    ASSERT_TRUE(hud);
    // Three frames are about 0.05 s of the 0.2 s slide, so the bar is still on its way when the
    // pause stops it.
    game.step(3);  // the bar still sliding in
    hud->pause(nullptr);
    // No frame is run after the resize, and the game is paused, so the new places must be set
    // within this call; the slide cannot carry the bar there later.
    director().setWindowSize(vorn::Size(1024, 768));
    const float s = hud->scale();
    const vorn::Vec2 corner = hud->position() / s;
    // With an offset of 0 the old and new places would agree, and the checks below would pass even
    // if nothing had been laid out again.
    ASSERT_GT(corner.y, 1) << "the design area now sits above the screen's bottom edge";
    EXPECT_NEAR(hud->worldTitleLabel->position().y, 613 + corner.y, 1e-3f);
    EXPECT_NEAR(hud->levelTitleLabel->position().x, 953 + corner.x, 1e-3f);
    vorn::Node* bar = hud->statusBar->children().front().get();
    EXPECT_NEAR(bar->position().y, 640 + corner.y - bar->contentSize().height, 1e-3f) << "settled at once";
    // The expected scale and position come from the helpers as they answer for the new window, so
    // these two lines check that the layer was fitted again, not the formula itself.
    EXPECT_FLOAT_EQ(hud->pauseLayer->scale(), Utilities::getScaleNeededForInnerLayer());
    EXPECT_EQ(hud->pauseLayer->position(), Utilities::getLayerPositionForInnerLayer());
}

// Where the character stands and how it moves, to compare two runs.
struct Moment {
    float x, y, levelTime;
    int horizontalSpeed;
    float jumpPower;
    // Compares every member exactly, floats included. Both runs take the same steps from the same
    // start, so a single frame too many or too few already shows.
    bool operator==(const Moment&) const = default;
};
Moment momentOf(GameLayer& world) {
    return {world.character->position().x, world.character->position().y, world.levelTime,
            world.horizontalSpeed, world.jumpPower};
}

// Each run plays 40 + 10 + 30 = 80 frames. The paused ones spend 60 more under the menu, which
// must leave no trace in the final Moment.
TEST(HudOverlaysTest, ThePauseMenuFreezesPlayAndResumeGoesOnExactlyWhereItStopped) {
    // The same run of running right and jumping, once straight and once paused in the middle of the jump
    // by each of the three ways, for a second in which keys go down and the arrow zone is touched.
    auto play = [](const std::function<void(GameScenario&, GameHud&)>& pauseToggle) {
        GameScenario game;
        // With music off, the check that it plays again after the pause would fail for a reason
        // unrelated to pausing.
        game.store().setBool(SavedKeys::settingsMusic, true);
        CharacterPlay run(game, kFlat);
        EXPECT_TRUE(run);
        GameHud* hud = game.scene()->hud;
        run.press(vorn::keys::kRight);
        run.step(40);
        run.press(vorn::keys::kUp);
        run.step(10);
        // The nullptr of the straight run makes an empty std::function, which tests false and
        // skips the pause. In the other runs the pause falls in mid-jump, with right and up still
        // held down.
        if (pauseToggle) {
            const Moment before = momentOf(*run.world());
            pauseToggle(game, *hud);
            EXPECT_TRUE(hud->isPaused());
            EXPECT_TRUE(director().isPaused());
            EXPECT_TRUE(hud->pauseLayer->isVisible());
            EXPECT_FALSE(hud->jumpButton->isVisible() || hud->leftArrow->isVisible() ||
                         hud->rightArrow->isVisible() || hud->pauseButton->isVisible());
            EXPECT_TRUE(hud->starButton->isVisible());
            EXPECT_FALSE(vorn::Audio::get().isMusicPlaying());
            // If this pair of events reached the game, it could change the direction held, and the
            // run after the pause would part from the straight one.
            run.press(vorn::keys::kLeft);
            run.release(vorn::keys::kLeft);
            director().touchDispatcher().touchBegan(7, vorn::Vec2(40, 40));  // the left arrow
            run.step(60);
            director().touchDispatcher().touchEnded(7, vorn::Vec2(40, 40));
            EXPECT_EQ(momentOf(*run.world()), before) << "nothing moved, the level time included";
            // The same call opens and closes the pause, so each way is tested in both directions.
            pauseToggle(game, *hud);
            EXPECT_FALSE(hud->isPaused());
            EXPECT_FALSE(director().isPaused());
            EXPECT_TRUE(hud->jumpButton->isVisible() && hud->leftArrow->isVisible() &&
                        hud->rightArrow->isVisible() && hud->pauseButton->isVisible());
            EXPECT_TRUE(vorn::Audio::get().isMusicPlaying());
        }
        run.step(30);
        return momentOf(*run.world());
    };
    const Moment straight = play(nullptr);
    // Escape is sent down twice without a release in between, so the second press has to toggle
    // the pause all the same.
    const struct {
        const char* how;
        std::function<void(GameScenario&, GameHud&)> toggle;
    } ways[] = {
        {"escape", [](GameScenario&, GameHud&) { director().keyDispatcher().keyDown(vorn::keys::kEscape); }},
        {"back key", [](GameScenario&, GameHud&) { director().keyDispatcher().backKey(); }},
        {"buttons",
         [](GameScenario&, GameHud& hud) {
             // The pause button in play; the resume button under the pause menu.
             press(hud.isPaused() ? hud.pauseLayer->convertToWorldSpace(vorn::Vec2(480, 380))
                                  : hud.convertToWorldSpace(hud.pauseButton->position()));
         }},
    };
    for (const auto& way : ways) {
        const Moment paused = play(way.toggle);
        EXPECT_EQ(paused, straight) << way.how;
    }
}

TEST(HudOverlaysTest, ExitLeavesForTheMenuRecordingNothingAndNoFrameOfPlayRunsOnTheWay) {
    // World 2 has to be handed on to the menu for reopening; world 0 is the value that means no
    // request, so it covers the plain return.
    for (int world : {0, 2}) {
        GameScenario game;
        CharacterPlay run(game, kFlat, world, 3);
        ASSERT_TRUE(run);
        GameHud* hud = game.scene()->hud;
        GameLayer* level = run.world();
        director().keyDispatcher().keyDown(vorn::keys::kEscape);
        // Read after Escape, when play already stands still; the level must show these same values
        // until it is gone.
        const float time = level->levelTime;
        const vorn::Vec2 at = level->character->position();
        // Exit, and the resume button under another finger in the same frame.
        const vorn::Vec2 exitButton = hud->pauseLayer->convertToWorldSpace(vorn::Vec2(480, 260));
        const vorn::Vec2 resumeButton = hud->pauseLayer->convertToWorldSpace(vorn::Vec2(480, 380));
        // Both fingers are down before either is lifted. Exit acts on the first lift, so the
        // resume button gets its release when the level is already being left, and that must not
        // set play going again.
        director().touchDispatcher().touchBegan(1, exitButton);
        director().touchDispatcher().touchBegan(2, resumeButton);
        director().touchDispatcher().touchEnded(1, exitButton);
        EXPECT_FALSE(director().isPaused());
        EXPECT_EQ(level->levelTime, time);
        director().touchDispatcher().touchEnded(2, resumeButton);
        director().keyDispatcher().keyDown(vorn::keys::kEscape);
        EXPECT_FALSE(director().isPaused()) << "the level is being left: the toggle does nothing more";
        // The frame that switches scenes runs nothing of the level.
        vorn::RefPtr<GameLayer> kept(level);
        // This step makes the switch. The reference held in kept lets the layer's time and
        // position be read after its scene has been replaced.
        game.step(1);
        EXPECT_EQ(level->levelTime, time);
        EXPECT_EQ(level->character->position(), at);
        MainMenu* menu = MainMenu::from(director().runningScene());
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->worldToReopen, world) << "world 0 asks for nothing";
        // Leaving is not finishing: level 3 gets no time and level 4 stays locked.
        EXPECT_EQ(game.store().getInt(SavedKeys::timeLevel(world, 3)), 0);
        EXPECT_FALSE(game.store().getBool(SavedKeys::unlockedLevel(world, 4)));
        game.step(30);
        EXPECT_FALSE(director().isPaused());
    }
}

TEST(HudOverlaysTest, UnderThePauseMenuUpAndDownChooseAButtonAndEnterTapsIt) {
    // Resume is the button chosen when the menu opens, down moves to exit and up moves back. The
    // last case thus goes resume, exit, resume, exit before Enter taps it.
    const struct {
        const char* name;
        std::vector<int> keys;  // after Escape
        bool leaves;
    } cases[] = {
        {"enter alone resumes", {vorn::keys::kReturn}, false},
        {"down, enter exits", {vorn::keys::kDown, vorn::keys::kReturn}, true},
        {"s, w, enter resumes", {vorn::keys::kS, vorn::keys::kW, vorn::keys::kReturn}, false},
        {"down, up, down, enter exits",
         {vorn::keys::kDown, vorn::keys::kUp, vorn::keys::kDown, vorn::keys::kReturn},
         true},
    };
    for (const auto& c : cases) {
        GameScenario game;
        CharacterPlay run(game, kFlat, 2, 4);
        ASSERT_TRUE(run);
        GameHud* hud = game.scene()->hud;
        const vorn::RefPtr<GameLayer> level(run.world());  // kept for a look after the exit
        const vorn::Vec2 at = level->character->position();
        director().keyDispatcher().keyDown(vorn::keys::kEscape);
        for (int key : c.keys) {
            // Down and up follow each other with no frame between, and the game is paused, so the
            // choice has to move on the key event itself.
            director().keyDispatcher().keyDown(key);
            director().keyDispatcher().keyUp(key);
        }
        // In the cases that resume, these frames are real play. The character was standing, so an
        // arrow or jump key leaking through from the menu would shift it and break the exact
        // comparison.
        game.step(2);
        EXPECT_EQ(level->character->position(), at) << c.name << ": the keys moved nothing";
        if (c.leaves) {
            MainMenu* menu = MainMenu::from(director().runningScene());
            ASSERT_NE(menu, nullptr) << c.name;
            EXPECT_EQ(menu->worldToReopen, 2);
            continue;
        }
        EXPECT_FALSE(hud->isPaused()) << c.name;
        // The next pause opens without a button shown pressed.
        director().keyDispatcher().keyDown(vorn::keys::kEscape);
        // Adds up the items shown pressed over all menus of the pause layer. The cast takes every
        // child of a Menu to be a MenuItem. After "s, w, enter" both buttons have been chosen
        // once, so a mark left on either would be counted.
        int pressed = 0;
        for (const auto& child : hud->pauseLayer->children())
            if (auto* items = dynamic_cast<vorn::Menu*>(child.get()))
                for (const auto& item : items->children())
                    pressed += static_cast<vorn::MenuItem*>(item.get())->isSelected();
        EXPECT_EQ(pressed, 0) << c.name;
    }
}

TEST(HudOverlaysTest, ComingBackToTheForegroundUnderThePauseMenuLeavesTheMusicPaused) {
    // The run without a pause is the control: the same trip to the background and back must leave
    // the music playing there, so the silence in the other run is due to the pause menu.
    for (bool paused : {false, true}) {
        GameScenario game;
        game.store().setBool(SavedKeys::settingsMusic, true);
        GameHud* hud = startLevel(game, 0, 1);
        ASSERT_TRUE(hud);
        ASSERT_TRUE(vorn::Audio::get().isMusicPlaying());
        if (paused) hud->pause(nullptr);
        AppDelegate app(nullptr, nullptr);
        app.applicationDidEnterBackground();
        app.applicationWillEnterForeground();
        EXPECT_EQ(vorn::Audio::get().isMusicPlaying(), !paused);
        EXPECT_EQ(director().isPaused(), paused);
        if (paused) {
            // A second call to pause ends the pause, and it is this call, not the return to the
            // foreground, that starts the music again.
            hud->pause(nullptr);
            EXPECT_TRUE(vorn::Audio::get().isMusicPlaying()) << "resume brings it back";
        }
    }
}

TEST(HudOverlaysTest, OnTheDesktopTheTouchControlsMakeWayForKeysUntilTheNextPress) {
    // Hiding needs both conditions, so each is left out once: the desktop with the setting off,
    // and the setting on without the desktop.
    const struct {
        bool available;  // the desktop runner
        bool setting;
        bool hides;
    } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
    for (const auto& c : cases) {
        HideControls desktop(c.available);
        GameScenario game;
        game.store().setBool(SavedKeys::settingsHideControls, c.setting);
        CharacterPlay run(game, kFlat);
        ASSERT_TRUE(run);
        GameHud* hud = game.scene()->hud;
        // True only with all four controls visible. The pause button is left out because it
        // follows a rule of its own and stays.
        auto touchControlsShown = [&] {
            return hud->leftArrow->isVisible() && hud->rightArrow->isVisible() &&
                   hud->jumpButton->isVisible() && hud->starButton->isVisible();
        };
        EXPECT_TRUE(touchControlsShown());
        run.press(vorn::keys::kRight);
        run.step(5);
        EXPECT_EQ(touchControlsShown(), !c.hides) << c.available << c.setting;
        EXPECT_EQ(hud->controlsHidden, c.hides);
        EXPECT_TRUE(hud->pauseButton->isVisible()) << "a mouse player still pauses with it";
        run.release(vorn::keys::kRight);
        if (!c.hides) continue;

        // A press on the hidden jump button shows the controls and is the jump button's at once.
        const vorn::Vec2 jump = hud->convertToWorldSpace(hud->jumpButton->position());
        // One touch has two effects in order: it brings the controls back, then the menu takes it
        // as a press on the button. Without the second, a player would lose the first tap after
        // using keys.
        director().touchDispatcher().touchBegan(3, jump);
        EXPECT_TRUE(touchControlsShown());
        EXPECT_TRUE(hud->jumpButton->isSelected());
        run.step(2);
        EXPECT_GT(run.world()->jumpPower, 0) << "it jumped";
        // Keys while a finger still holds a control leave the controls where they are.
        run.press(vorn::keys::kLeft);
        EXPECT_TRUE(touchControlsShown());
        // Lifting the finger does not hide anything by itself. The left key is released and
        // pressed anew because hiding happens on a key going down, and the earlier press came
        // while the finger was still on the button.
        director().touchDispatcher().touchEnded(3, jump);
        run.release(vorn::keys::kLeft);
        run.press(vorn::keys::kLeft);
        EXPECT_FALSE(touchControlsShown()) << "the next key, with no finger down";
        run.release(vorn::keys::kLeft);

        // The pause menu and key play together: resuming by Escape keeps them hidden.
        director().keyDispatcher().keyDown(vorn::keys::kEscape);
        // The first Escape pauses and the second resumes. Resuming normally shows the touch
        // controls again, so it has to respect that keys had hidden them, while the pause button
        // returns in any case.
        director().keyDispatcher().keyDown(vorn::keys::kEscape);
        EXPECT_FALSE(touchControlsShown());
        EXPECT_TRUE(hud->pauseButton->isVisible());
    }
}

TEST(HudOverlaysTest, TheSettingsWindowOffersTheControlsSettingOnlyOnTheDesktop) {
    for (bool available : {false, true}) {
        HideControls desktop(available);
        GameScenario game;
        game.store().setBool(SavedKeys::settingsHideControls, true);
        auto scene = MainMenu::scene();
        director().runWithScene(scene.get());
        game.step(2);
        MainMenu* menu = MainMenu::from(scene.get());
        menu->btnSettings(nullptr);
        // Finds the row by its exact place in the window, x 757 and the given y. Whole numbers
        // like these are held exactly by floats, so == is reliable; moving the row in the window
        // means changing it here too.
        auto rowAt = [&](float y) -> vorn::MenuItem* {
            for (const auto& child : menu->settingsWindow->children())
                if (auto* items = dynamic_cast<vorn::Menu*>(child.get()))
                    for (const auto& item : items->children())
                        if (item->position() == vorn::Vec2(757, y))
                            return dynamic_cast<vorn::MenuItem*>(item.get());
            return nullptr;
        };
        vorn::MenuItem* toggle = rowAt(195);
        EXPECT_EQ(toggle != nullptr, available);
        if (!toggle) continue;
        // The setting starts as true, so the first tap must store false and the second true. Both
        // taps go by coordinates and toggle is not used again, so the window may rebuild its rows
        // in between.
        tap(game, menu->convertToWorldSpace(vorn::Vec2(757, 195)));
        EXPECT_FALSE(game.store().getBool(SavedKeys::settingsHideControls));
        game.reopenStore();
        EXPECT_FALSE(game.store().getBool(SavedKeys::settingsHideControls)) << "flushed";
        ASSERT_NE(menu->settingsWindow, nullptr) << "the window shows the new state";
        tap(game, menu->convertToWorldSpace(vorn::Vec2(757, 195)));
        EXPECT_TRUE(game.store().getBool(SavedKeys::settingsHideControls));
    }
}

TEST(HudOverlaysTest, TheTrainingLevelsRecordedRunsReachTheirExitsInTheRunnerWithTheTipsShown) {
    // A new save has tips on, and world 0's levels open with a tip in the bar at the top, which takes
    // the taps that land on it: a run recorded without the bar would lose its first aimed star.
    for (int level = 1; level <= 5; ++level) {
        GameScenario game;
        const std::string name = "0_" + std::to_string(level);
        const std::string replay = VORN_TEST_SOURCE_DIR "/tests/replays/" + name + ".txt";
        // A second past the run's last event, where it stands in the exit.
        unsigned long frames = 0;
        // Each line that is neither empty nor a comment overwrites the count, so the last event
        // decides: one at frame 500 gives 560. This needs events in frame order, each starting
        // with its frame number. If the file cannot be opened, the count stays 0.
        std::ifstream in(replay);
        for (std::string line; std::getline(in, line);)
            if (!line.empty() && line[0] != '#') frames = std::stoul(line) + 60;
        // The game runs in the runner, not in this scenario, which only lends its folder for the
        // save. A new folder for each level means a new save each time.
        const RunnerOutcome run =
            runVorn("--save '" + (game.folder() / "runner.db").string() + "' --headless --level " + name +
                        " --frames " + std::to_string(frames) + " --trace --replay '" + replay + "'",
                    "", true);
        EXPECT_EQ(run.status, 0) << name;
        // An exit status of 0 only says that the runner ended well, so the finish itself is looked
        // for in the trace.
        EXPECT_NE(run.out.find("\"levelFinished\":true"), std::string::npos) << name << " reaches its exit";
    }
}

TEST(HudOverlaysTest, TheRunnersTraceShowsTheLevelTimeStandingStillUnderThePauseMenu) {
    // The process id in the name keeps test processes running side by side out of each other's
    // folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vorn-pause-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string replay = (folder / "pause.txt").string();
    // Running right; Escape at frame 40 and again at 100.
    std::ofstream(replay) << "2 key down 39\n40 key down 27\n41 key up 27\n100 key down 27\n101 key up 27\n";
    // The stream that wrote the replay was a temporary, closed at the end of its statement, so the
    // whole text is in the file before the runner opens it.
    const RunnerOutcome run =
        runVorn("--save '" + (folder / "save.db").string() +
                    "' --headless --level 0_1 --frames 130 --trace --replay '" + replay + "'",
                "", true);
    // Removed before the first ASSERT, which could return early and leave the folder behind. The
    // trace is already held in run.out.
    std::filesystem::remove_all(folder);
    ASSERT_EQ(run.status, 0);
    std::map<int, std::pair<std::string, std::string>> frames;  // frame: level time and x
    // Captures the frame, x and the level time in that order, while the map stores the time first.
    // Both stay text, so standing still means the very same digits.
    const std::regex line(R"re("frame":(\d+),"x":([^,]+),.*"levelTime":([^,]+),)re");
    std::istringstream in(run.out);
    for (std::string text; std::getline(in, text);) {
        std::smatch m;
        if (std::regex_search(text, m, line)) frames[std::stoi(m[1])] = {m[3], m[2]};
    }
    // Operator[] adds an empty pair for a frame that is not there, so the frames compared against
    // must be known to exist. Frames count from 0, which makes 129 the last of 130.
    ASSERT_TRUE(frames.count(39) && frames.count(100) && frames.count(129));
    // Escape acts in the frame that carries it: 40 already equals 39, and 100 already moves on.
    // That leaves the 60 frames from 40 to 99 standing still.
    for (int f = 40; f < 100; ++f) EXPECT_EQ(frames[f], frames[39]) << "frame " << f;
    EXPECT_NE(frames[100].first, frames[39].first) << "resumed at frame 100";
    // The replay never releases the key pressed at frame 2, so the character must still be running
    // right after the pause without a new press.
    EXPECT_GT(std::stof(frames[129].second), std::stof(frames[100].second)) << "and running on";
}

}  // namespace
