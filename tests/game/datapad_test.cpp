// The datapad on the real game, headless: taken by walking within 75 points of it while alive, shown
// again by a restart unless the level's datapad is already kept, never heard when kept.

#include "game/objects/Datapad.h"

#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/input/KeyCodes.h"
#include "engine/store/Store.h"
#include "game/app/SavedKeys.h"
#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/core/PhysicObject.h"
#include "game/hud/GameHud.h"
#include "game/support/CharacterPlay.h"
#include "game/support/GameScenario.h"
#include "game/support/LevelObjects.h"

namespace {

const char* const kLevel = "fixture_datapad.vornlevel";
const char* const kSound = "datapad_0.wav";

// Walks right until the character's middle has passed the datapad's spot.
void walkOverIt(CharacterPlay& play) {
    const float spot = play.world()->datapad->position().x;
    play.press(vorn::keys::kRight);
    const int frames = play.stepUntil([&] { return play.body().position().x > spot + 80; }, 120);
    play.release(vorn::keys::kRight);
    ASSERT_LT(frames, 120);
}

// Kills the character and steps through the death pause until the level has restarted.
void dieAndRestart(CharacterPlay& play, GameScenario& game) {
    play.world()->damagePlayer(1000);
    play.step();
    ASSERT_TRUE(game.scene()->levelOver);
    game.stepSeconds(GameScene::kResetDelay);
    play.step();
    ASSERT_FALSE(game.scene()->levelOver);
}

TEST(DatapadTest, AKeptDatapadStaysHiddenAndSilentThroughEveryRestart) {
    GameScenario game;
    game.store().setBool(SavedKeys::datapadLevel(0, 1), true);
    vorn::Audio::get().clearHistory();
    CharacterPlay play(game, kLevel);
    ASSERT_TRUE(play);
    Datapad* pad = play.world()->datapad;
    ASSERT_NE(pad, nullptr);
    EXPECT_FALSE(pad->isVisible()) << "hidden from entering the stage";
    for (int attempt = 0; attempt < 3; ++attempt) {
        walkOverIt(play);
        EXPECT_FALSE(pad->isVisible());
        dieAndRestart(play, game);
        EXPECT_FALSE(pad->isVisible()) << "after restart " << attempt + 1;
    }
    play.step(10);
    EXPECT_EQ(timesPlayed(kSound), 0);
}

TEST(DatapadTest, TakenThenDeadShowsItAgainAndStoresNothing) {
    GameScenario game;
    CharacterPlay play(game, kLevel);
    ASSERT_TRUE(play);
    vorn::Audio::get().clearHistory();
    Datapad* pad = play.world()->datapad;
    ASSERT_NE(pad, nullptr);
    EXPECT_TRUE(pad->isVisible());
    walkOverIt(play);
    EXPECT_FALSE(pad->isVisible()) << "taken on the way";
    EXPECT_EQ(timesPlayed(kSound), 1) << "once: a taken datapad plays nothing more";

    // The restart puts the character back at the start, 288 points away.
    dieAndRestart(play, game);
    EXPECT_TRUE(pad->isVisible()) << "a restart brings a taken datapad back";
    EXPECT_FALSE(game.store().getBool(SavedKeys::datapadLevel(0, 1))) << "taking it stores nothing";
}

TEST(DatapadTest, OnlyALivingCharacterStrictlyCloserThanSeventyFivePointsTakesIt) {
    struct Case {
        const char* what;
        float distance;
        bool hideCharacter;
        bool levelOver;
        bool taken;
    };
    const Case cases[] = {
        {"at exactly 75 points", 75, false, false, false},
        {"just inside 75 points", 74.9f, false, false, true},
        {"while the character is hidden (dead)", 0, true, false, false},
        {"while the level is over", 0, false, true, false},
    };
    for (const Case& c : cases) {
        GameScenario game;
        CharacterPlay play(game, kLevel);
        ASSERT_TRUE(play);
        vorn::Audio::get().clearHistory();
        Datapad* pad = play.world()->datapad;
        pad->setPosition(play.body().position() + vorn::Vec2(c.distance, 0));
        play.body().setVisible(!c.hideCharacter);
        game.scene()->levelOver = c.levelOver;
        play.step(5);
        EXPECT_EQ(!pad->isVisible(), c.taken) << c.what;
        EXPECT_EQ(timesPlayed(kSound), c.taken ? 1 : 0) << c.what;
    }
}

TEST(DatapadTest, TakingItAsksTheHudForItsExplanationOnlyWhenAHudIsThere) {
    for (const bool withHud : {true, false}) {
        GameScenario game;
        CharacterPlay play(game, kLevel);
        ASSERT_TRUE(play);
        vorn::Audio::get().clearHistory();
        if (!withHud) game.scene()->hud->removeFromParent();
        ASSERT_EQ(GameHud::getLayer() != nullptr, withHud);
        // Put there: without the HUD no key moves the character.
        play.placeAt(play.world()->datapad->position());
        play.step();
        EXPECT_FALSE(play.world()->datapad->isVisible());
        EXPECT_EQ(timesPlayed(kSound), 1);
        // The HUD remembers the datapad's explanation once asked for it.
        EXPECT_EQ(game.store().getBool(SavedKeys::dialogDone(Datapad::kPickupDialog)), withHud);
    }
}

}  // namespace
