// The datapad on the real game, headless: taken by walking within 75 points of it while alive, shown
// again by a restart unless the level's datapad is already kept, never heard when kept.

#include "game/objects/Datapad.h"

#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/store/Store.h"
#include "game/app/SavedKeys.h"
#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/core/PhysicObject.h"
#include "game/support/CharacterPlay.h"
#include "game/support/GameScenario.h"
#include "game/support/LevelObjects.h"

namespace {

const char* const kFlat = "fixture_flat.vornlevel";
const char* const kSound = "datapad_0.wav";
// Where the character of the flat fixture stands.
const vorn::Vec2 kStart(162, 120);
constexpr int kDatapadZ = 250;

Datapad* placeDatapad(GameLayer& world, vorn::Vec2 at) {
    Datapad* pad =
        placeObject(world.terrainBatch, Datapad::createDatapad("it_datapad.png"), at, kDatapadZ, 7);
    world.datapad = pad;
    return pad;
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
    CharacterPlay play(game, kFlat);
    ASSERT_TRUE(play);
    vorn::Audio::get().clearHistory();
    Datapad* pad = placeDatapad(*play.world(), kStart);
    EXPECT_FALSE(pad->isVisible()) << "hidden from entering the stage";
    for (int attempt = 0; attempt < 3; ++attempt) {
        play.step(10);
        EXPECT_FALSE(pad->isVisible());
        dieAndRestart(play, game);
        EXPECT_FALSE(pad->isVisible()) << "after restart " << attempt + 1;
    }
    play.step(10);
    EXPECT_EQ(timesPlayed(kSound), 0);
}

TEST(DatapadTest, TakenThenDeadShowsItAgainAndStoresNothing) {
    GameScenario game;
    CharacterPlay play(game, kFlat);
    ASSERT_TRUE(play);
    vorn::Audio::get().clearHistory();
    Datapad* pad = placeDatapad(*play.world(), kStart + vorn::Vec2(40, 0));
    EXPECT_TRUE(pad->isVisible());
    play.step();
    EXPECT_FALSE(pad->isVisible()) << "taken within 75 points";
    EXPECT_EQ(timesPlayed(kSound), 1);
    play.step(30);
    EXPECT_EQ(timesPlayed(kSound), 1) << "once: standing on a taken datapad plays nothing more";

    // Away from it, so that the restart, not the walk back, is what shows it.
    play.world()->startPosition = kStart + vorn::Vec2(400, 0);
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
        CharacterPlay play(game, kFlat);
        ASSERT_TRUE(play);
        vorn::Audio::get().clearHistory();
        const vorn::Vec2 at = play.body().position() + vorn::Vec2(c.distance, 0);
        Datapad* pad = placeDatapad(*play.world(), at);
        play.body().setVisible(!c.hideCharacter);
        game.scene()->levelOver = c.levelOver;
        play.step(5);
        EXPECT_EQ(!pad->isVisible(), c.taken) << c.what;
        EXPECT_EQ(timesPlayed(kSound), c.taken ? 1 : 0) << c.what;
    }
}

}  // namespace
