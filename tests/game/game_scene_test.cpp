// The game scene on the real game: what entering builds and in which order, the
// death and restart cycle, the restart's exact resets, and the stain ring read
// back from the store.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/SpriteBatchNode.h"
#include "game/app/SavedKeys.h"
#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/core/PhysicObject.h"
#include "game/core/ShakeAction.h"
#include "game/hud/GameHud.h"
#include "game/support/GameScenario.h"
#include "game/util/Utilities.h"

namespace {

// Starts levels from fixture files and compares the scene, the world layer, the HUD and the store
// with what entering, dying, restarting and leaving should produce. startLevel takes a level file
// and, where a test needs them, a world and a level number, which also select the store keys of
// the blood stains. A death goes through the scene's restartLevel, which saves the stains and
// resets 1.5 s later, while the world's restartLevel resets at once. Whatever a level reads from
// the store must be written before startLevel. Current layers, collision segments, audio history
// and log are global, so tests clear the histories they count in.
const char* const kFlat = "fixture_flat.vornlevel";

// Drawing order among a node's children.
int indexOfChild(const vorn::Node* parent, const vorn::Node* child) {
    const auto& children = parent->children();
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i].get() == child) return int(i);
    // Not a child of this parent.
    return -1;
}

TEST(GameSceneTest, EnteringBuildsWorldThenHudThenTheLevel) {
    GameScenario game;
    GameScene* scene = game.startLevel(GameScenario::fixture(kFlat));
    ASSERT_TRUE(scene);
    GameLayer* world = scene->gameLayer;
    ASSERT_TRUE(world);
    ASSERT_TRUE(scene->hud);
    EXPECT_EQ(GameLayer::getLayer(), world);
    EXPECT_EQ(GameHud::getLayer(), scene->hud);
    EXPECT_FALSE(scene->levelOver);
    // Once built, the level lives only in its nodes and lists, so a restart has no tree to build
    // from again.
    EXPECT_FALSE(scene->levelData) << "the parsed tree is dropped once built";
    EXPECT_TRUE(game.store().getBool(SavedKeys::isInGame));

    // The HUD draws above the world layer.
    EXPECT_LT(indexOfChild(scene, world), indexOfChild(scene, scene->hud));

    // Batches in their z-order, terrain added after decoration.
    EXPECT_EQ(world->objectBatch->zOrder(), 500);
    EXPECT_EQ(world->decorBatch->zOrder(), 200);
    EXPECT_EQ(world->terrainBatch->zOrder(), 200);
    // Both batches have z-order 200, so only their place in the child list decides that terrain
    // covers decoration.
    EXPECT_LT(indexOfChild(world, world->decorBatch), indexOfChild(world, world->terrainBatch));
    // The background layers behind everything of the world layer.
    EXPECT_EQ(world->cloudLayer->parent(), world);
    EXPECT_EQ(world->cloudLayer->zOrder(), -4);
    EXPECT_EQ(world->farBackground->parent(), world);
    EXPECT_EQ(world->farBackground->zOrder(), -3);
    EXPECT_EQ(world->villageLayer->parent(), world);
    EXPECT_EQ(world->villageLayer->zOrder(), -2);

    // The character was made before the level was read: at the origin, idling, in
    // the object batch.
    PhysicObject* hero = world->character;
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->parent(), world->objectBatch);
    EXPECT_EQ(hero->zOrder(), 255);
    ASSERT_TRUE(hero->texture());
    EXPECT_EQ(hero->texture()->filter(), vorn::TextureFilter::Nearest) << "the character is drawn unsmoothed";
    // Shows that the start differs from the origin; otherwise the position checks below could not
    // tell whether the character had been moved there.
    EXPECT_NE(world->startPosition, vorn::Vec2(0, 0));
    EXPECT_EQ(hero->position().x, 0) << "made at the origin, before the start was read, and falling";
    // Already below the origin because startLevel has let the game run.
    EXPECT_LT(hero->position().y, 0);
    EXPECT_GE(hero->numberOfRunningActions(), 1);
}

// The white flashes over the HUD.
int flashesOn(const GameScene* scene) {
    // A flash is recognised only by its scale of 1000, so no other HUD child may use that scale.
    int n = 0;
    for (const auto& child : scene->hud->children())
        if (child->scale() == 1000) ++n;
    return n;
}

TEST(GameSceneTest, TheOpeningFlashFadesOutAndGoes) {
    GameScenario game;
    GameScene* scene = game.startLevel(GameScenario::fixture(kFlat));
    ASSERT_TRUE(scene);
    ASSERT_EQ(flashesOn(scene), 1);
    // Keeps the flash valid after the HUD drops it at the end of its fade.
    vorn::RefPtr<vorn::Node> flash;
    for (const auto& child : scene->hud->children())
        if (child->scale() == 1000) flash = child;
    EXPECT_EQ(flash->position(), vorn::Vec2(480, 320));
    // Eased out at rate 2 over 0.3 s: half way through, the white is down to 1 - sqrt(1/2) of full
    // (about 75 of 255) where an even fade would still show half (128).
    game.step(9);
    // Near the middle the opacity falls by about 10 a frame, from 85 after 8 frames to 65 after
    // 10, so the tolerance of 12 forgives one frame but not an even fade.
    EXPECT_NEAR(flash->opacity(), 75, 12);
    game.stepSeconds(0.4f);
    EXPECT_EQ(flashesOn(scene), 0);
}

TEST(GameSceneTest, ASecondDeathReportWhileOverOnlySavesTheBloodAgain) {
    GameScenario game;
    // World 0 and level 1 are the first two arguments of the store keys read below.
    GameScene* scene = game.startLevel(GameScenario::fixture(kFlat), 0, 1);
    ASSERT_TRUE(scene);
    GameLayer* world = scene->gameLayer;

    // A stain is entered by hand, with the index moved on as recording would do. The fractions
    // show how coordinates are turned into whole numbers.
    world->bloodStains[0] = vorn::Vec2(111.7f, 222.2f);
    world->bloodStainIndex = 1;
    // The first report ends the level, hides the character and saves the stains at once; only the
    // reset waits.
    scene->restartLevel();
    EXPECT_TRUE(scene->levelOver);
    EXPECT_FALSE(world->character->isVisible());
    EXPECT_EQ(game.store().getInt(SavedKeys::bloodX(0, 1, 0)), 111);
    EXPECT_EQ(game.store().getInt(SavedKeys::bloodY(0, 1, 0)), 222);
    EXPECT_EQ(game.store().getInt(SavedKeys::bloodPointer(0, 1)), 1);

    game.stepSeconds(1.0f);
    world->bloodStains[1] = vorn::Vec2(-5.9f, 300);
    world->bloodStainIndex = 2;
    scene->restartLevel();
    // The fraction is cut off toward zero: -5.9 is stored as -5, where rounding down would give
    // -6.
    EXPECT_EQ(game.store().getInt(SavedKeys::bloodX(0, 1, 1)), -5);
    EXPECT_EQ(game.store().getInt(SavedKeys::bloodPointer(0, 1)), 2);

    // The reset comes 1.5 s after the first report, not after the second, behind a flash.
    ASSERT_EQ(flashesOn(scene), 0);
    // This is 1.55 s after the first report but only 0.55 s after the second. A timer restarted by
    // the second report would not fire until 2.5 s.
    game.stepSeconds(0.55f);
    EXPECT_FALSE(scene->levelOver);
    EXPECT_TRUE(world->character->isVisible());
    EXPECT_EQ(flashesOn(scene), 1);
    // A marker: a reset sets damage to 0, so the 77 survives only if no other reset follows.
    world->damage = 77;
    // Runs on to 3.05 s, past the 2.5 s at which a reset asked for by the second report would
    // come.
    game.stepSeconds(1.5f);
    EXPECT_EQ(world->damage, 77) << "a second reset ran";
}

TEST(GameSceneTest, RestartPutsBackExactlyTheStartState) {
    GameScenario game;
    GameScene* scene = game.startLevel(GameScenario::fixture(kFlat));
    ASSERT_TRUE(scene);
    GameLayer* world = scene->gameLayer;
    PhysicObject* hero = world->character;
    // A shake of five seconds is certain to be running still when the restart comes.
    scene->runAction(ShakeAction::actionWithDuration(5, 10).get());
    game.step(1);
    ASSERT_NE(scene->position(), vorn::Vec2(0, 0)) << "the shake has moved the scene";

    // Everything from here to the contact flags gets a value unlike its start value, so that a
    // field the restart forgets shows up below. A new field that must be reset belongs in this
    // list and in the checks.
    world->jumpPower = 900;
    world->canWallJump = true;
    world->damage = 120;
    world->bossDestroyed = true;
    world->forceThrow = true;
    world->levelTime = 33;
    world->canShoot = false;
    world->inWeb = true;
    world->forcedLeft = true;
    world->levelFinished = true;
    world->fallSpeed = -300;
    world->velocity = vorn::Vec2(5, 6);
    world->wasOnGround = world->wasAgainstLeftWall = world->wasAgainstRightWall = world->wasAgainstCeiling =
        true;
    // Kept as they are.
    world->horizontalSpeed = 321;
    world->timeSinceDamage = 2.5f;
    world->cameraOffsetX = 500;
    world->starReady = false;
    world->doubleTap = true;
    world->leftHeld = true;
    world->jumpHeld = true;
    world->powers[4] = true;
    // Moved, mirrored and hidden, so the restart has to undo all three.
    hero->setPosition(2000, 900);
    hero->setScaleX(-1);
    hero->setVisible(false);
    // Entering the level had set this flag, so it is cleared to see the restart set it again.
    game.store().setBool(SavedKeys::isInGame, false);

    // Called on the world and not on the scene, so there is no wait of 1.5 s and no frame passes
    // before the checks; gravity would otherwise already have changed position and velocity.
    world->restartLevel();

    EXPECT_TRUE(game.store().getBool(SavedKeys::isInGame));
    EXPECT_TRUE(hero->isVisible());
    EXPECT_EQ(hero->position(), world->startPosition);
    EXPECT_EQ(hero->getMiddlePosition(), world->startPosition) << "the collision box follows at once";
    EXPECT_EQ(hero->scaleX(), 1.0f);
    EXPECT_EQ(world->velocity, vorn::Vec2());
    EXPECT_EQ(world->jumpPower, 0);
    EXPECT_FALSE(world->canWallJump);
    EXPECT_EQ(world->damage, 0);
    EXPECT_FALSE(world->bossDestroyed);
    EXPECT_FALSE(world->forceThrow);
    EXPECT_EQ(world->levelTime, 0);
    EXPECT_TRUE(world->canShoot);
    EXPECT_FALSE(world->inWeb);
    EXPECT_FALSE(world->forcedLeft);
    EXPECT_FALSE(world->levelFinished);
    EXPECT_EQ(world->fallSpeed, 0);
    EXPECT_FALSE(world->wasOnGround || world->wasAgainstLeftWall || world->wasAgainstRightWall ||
                 world->wasAgainstCeiling);
    EXPECT_EQ(scene->numberOfRunningActions(), 0);
    EXPECT_EQ(scene->position(), vorn::Vec2(0, 0)) << "a stopped shake puts the scene back";

    // Pressed controls, powers, camera offset and speed carry over a death. Clearing them in the
    // restart would, for example, drop a direction the player is still holding.
    EXPECT_EQ(world->horizontalSpeed, 321);
    EXPECT_EQ(world->timeSinceDamage, 2.5f);
    EXPECT_EQ(world->cameraOffsetX, 500);
    // Differs from canShoot, which the restart does set back to true.
    EXPECT_FALSE(world->starReady);
    EXPECT_TRUE(world->doubleTap);
    EXPECT_TRUE(world->leftHeld);
    EXPECT_TRUE(world->jumpHeld);
    EXPECT_TRUE(world->powers[4]);
}

TEST(GameSceneTest, RestartDoesNotReadTheFileAgain) {
    GameScenario game;
    // The fixture is copied to the scenario's own folder so that it can be deleted without
    // touching the shared file.
    const std::string copy = (game.folder() / "lava.vornlevel").string();
    std::filesystem::copy_file(GameScenario::fixture("fixture_lava.vornlevel"), copy);
    GameScene* scene = game.startLevel(copy);
    ASSERT_TRUE(scene);
    GameLayer* world = scene->gameLayer;
    const size_t tiles = world->terrainTiles.size();
    const size_t lava = world->lavaTiles.size();
    // The segments are a static list of the class, so a level built twice would be seen here as a
    // larger count.
    const size_t segments = GameLayer::physicHoritontal.size();
    // Without any lava the loop at the end would check nothing.
    ASSERT_GT(lava, 0u);
    // From here on a second read of the level could not succeed.
    std::filesystem::remove(copy);

    scene->restartLevel();
    // Just past the 1.5 s between the death report and the reset.
    game.stepSeconds(1.6f);
    EXPECT_FALSE(scene->levelOver);
    // The same scene object goes on; a restart does not replace it.
    EXPECT_EQ(game.scene(), scene);
    EXPECT_EQ(world->terrainTiles.size(), tiles);
    EXPECT_EQ(world->lavaTiles.size(), lava);
    EXPECT_EQ(GameLayer::physicHoritontal.size(), segments);
    for (const auto& tile : world->lavaTiles)
        EXPECT_EQ(tile->numberOfRunningActions(), 1) << "lava keeps glowing";
}

TEST(GameSceneTest, RestartRemovesTheDeathMark) {
    GameScenario game;
    GameScene* scene = game.startLevel(GameScenario::fixture(kFlat));
    ASSERT_TRUE(scene);
    GameLayer* world = scene->gameLayer;
    // The character was created at the origin and is falling, so ground contact is set by hand
    // before the kill.
    world->character->onGround = true;
    world->character->killCharacter(PhysicObject::kDeathShot);
    ASSERT_TRUE(world->deathMark);
    // The extra reference lets the test look at the mark's parent after the world has let go of
    // it.
    vorn::RefPtr<vorn::Node> mark = world->deathMark;
    world->restartLevel();
    EXPECT_EQ(world->deathMark, nullptr);
    EXPECT_EQ(mark->parent(), nullptr);
}

TEST(GameSceneTest, StoredStainsComeBackWithTheirRingPointer) {
    GameScenario game;
    vorn::Store& store = game.store();
    // The stains are read while the level is being built, so the slots must be filled before
    // startLevel.
    store.setInt(SavedKeys::bloodPointer(0, 3), 42);
    store.setInt(SavedKeys::bloodX(0, 3, 0), 500);
    store.setInt(SavedKeys::bloodY(0, 3, 0), 100);
    // Slot 99 is the last of the ring's 100.
    store.setInt(SavedKeys::bloodX(0, 3, 99), 700);
    store.setInt(SavedKeys::bloodY(0, 3, 99), 150);
    store.setInt(SavedKeys::bloodX(0, 3, 5), 0);  // an empty slot, whatever its y
    store.setInt(SavedKeys::bloodY(0, 3, 5), 80);
    GameScene* scene = game.startLevel(GameScenario::fixture(kFlat), 0, 3);
    ASSERT_TRUE(scene);
    GameLayer* world = scene->gameLayer;
    // Had the two stored stains gone through normal recording, the pointer would have moved on
    // from 42.
    EXPECT_EQ(world->bloodStainIndex, 42) << "restoring records nothing a second time";
    EXPECT_EQ(world->bloodStains[0], vorn::Vec2(500, 100));
    EXPECT_EQ(world->bloodStains[99], vorn::Vec2(700, 150));
    // The slot keeps its stored y, so an empty slot is known by its x of 0 and not by both
    // coordinates.
    EXPECT_EQ(world->bloodStains[5], vorn::Vec2(0, 80));
    EXPECT_EQ(world->bloodStains[1], vorn::Vec2(0, 0));
}

TEST(GameSceneTest, AStainPointerOutsideTheRingStartsItAtZero) {
    GameScenario game;
    // Valid pointers run from 0 to 99; used as an index, 250 would lie outside the ring.
    game.store().setInt(SavedKeys::bloodPointer(0, 2), 250);
    game.store().setInt(SavedKeys::bloodX(0, 2, 7), 640);
    // Only the printing is switched off for the expected warning. The history still records it,
    // which the check below relies on.
    vorn::setLogEcho(false);
    vorn::clearLogHistory();
    GameScene* scene = game.startLevel(GameScenario::fixture(kFlat), 0, 2);
    // The setting is global, so it is turned back on before an assertion can leave the test.
    vorn::setLogEcho(true);
    ASSERT_TRUE(scene);
    EXPECT_TRUE(vorn::logContains("stain pointer 250"));
    EXPECT_EQ(scene->gameLayer->bloodStainIndex, 0);
    EXPECT_EQ(scene->gameLayer->bloodStains[7].x, 640) << "the stains themselves are kept";

    // Recording wraps within the ring from there.
    scene->gameLayer->levelTime = 1;
    // Splashes 0 to 99 fill slots 0 to 99. The last one, with i = 100 and x = 110, wraps to slot 0
    // and leaves the pointer at 1.
    for (int i = 0; i < 101; ++i) scene->gameLayer->splashBloodAt(vorn::Vec2(float(10 + i), 90));
    EXPECT_EQ(scene->gameLayer->bloodStainIndex, 1);
    EXPECT_EQ(scene->gameLayer->bloodStains[0].x, 110);
}

TEST(GameSceneTest, StainsOfTheFirstHalfSecondAreNotRecorded) {
    GameScenario game;
    GameScene* scene = game.startLevel(GameScenario::fixture(kFlat));
    ASSERT_TRUE(scene);
    GameLayer* world = scene->gameLayer;
    // The limit itself still counts as too early: nothing is recorded at exactly 0.5 s, but at
    // 0.52 s it is.
    world->levelTime = 0.5f;
    world->splashBloodAt(vorn::Vec2(300, 100));
    EXPECT_EQ(world->bloodStainIndex, 0);
    EXPECT_EQ(world->bloodStains[0], vorn::Vec2(0, 0));
    world->levelTime = 0.52f;
    world->splashBloodAt(vorn::Vec2(300, 100));
    EXPECT_EQ(world->bloodStainIndex, 1);
    EXPECT_EQ(world->bloodStains[0], vorn::Vec2(300, 100));
}

TEST(GameSceneTest, LeavingTheStageReleasesTheWorld) {
    GameScenario game;
    GameScene* scene = game.startLevel(GameScenario::fixture("fixture_lava.vornlevel"));
    ASSERT_TRUE(scene);
    // Keeps the layer alive after its scene is gone, so its emptied lists can be inspected.
    vorn::RefPtr<GameLayer> world = scene->gameLayer;
    // Makes sure there was something to release.
    ASSERT_FALSE(world->lavaTiles.empty());
    vorn::Director::get().replaceScene(vorn::Scene::create().get());
    // One step lets the director carry out the replacement.
    game.step(1);
    EXPECT_EQ(GameLayer::getLayer(), nullptr);
    EXPECT_EQ(GameHud::getLayer(), nullptr);
    EXPECT_TRUE(world->lavaTiles.empty());
    EXPECT_TRUE(world->terrainTiles.empty());
    EXPECT_GT(GameLayer::physicHoritontal.size(), 0u) << "the segments outlive the level";
}

}  // namespace

namespace {

TEST(GameSceneTest, LevelMusicIsTheDrawnOneOfTwelveAtAQuarterVolumeWhenMusicIsOn) {
    // Runs with the setting on and off, each time in a new game.
    for (bool musicOn : {true, false}) {
        SCOPED_TRACE(musicOn);
        GameScenario game;
        game.store().setBool(SavedKeys::settingsMusic, musicOn);
        // Music is already playing on entry, so that stopping it can be observed when the setting
        // is off.
        vorn::Audio::get().playMusic("music_menu.mp3", true);
        // Cleared after the menu track has started, so that track is not counted as the level's.
        vorn::Audio::get().clearHistory();
        // In an even level of world 0 on a level without liquids or stains the track is the first draw.
        const int expectedTrack = Utilities::rdm(1, 12);
        // Rewinds the random sequence after the expected number was taken, so the level's first
        // draw repeats it. Another draw before the track is chosen would break the match.
        Utilities::resetRandom();
        ASSERT_TRUE(game.startLevel(GameScenario::fixture(kFlat), 0, 2));
        // Checked ahead of the branch: the volume is set even when no track is started.
        EXPECT_FLOAT_EQ(vorn::Audio::get().musicVolume(), 0.25f);
        std::vector<std::string> music;
        // The history also holds sound effects, so only entries of the music kind are collected.
        for (const auto& played : vorn::Audio::get().history())
            if (played.kind == vorn::Audio::Kind::Music) music.push_back(played.name);
        if (!musicOn) {
            EXPECT_TRUE(music.empty());
            EXPECT_FALSE(vorn::Audio::get().isMusicPlaying()) << "the menu music is stopped in any case";
            continue;
        }
        ASSERT_EQ(music.size(), 1u);
        int track = 0;
        // sscanf returns the number of values it read, so 1 means that the name held a track
        // number where one is expected.
        ASSERT_EQ(std::sscanf(music[0].c_str(), "music_game_%d.mp3", &track), 1) << music[0];
        EXPECT_EQ(track, expectedTrack);
    }
}

TEST(GameSceneTest, WorldOneLevelThirtyOpensWithAShake) {
    {
        // The inner block ends this game before the next one starts. Level 29 of the same world
        // has no opening action, so the one found below belongs to level 30.
        GameScenario game;
        EXPECT_EQ(game.startLevel(GameScenario::fixture(kFlat), 1, 29)->numberOfRunningActions(), 0);
    }
    GameScenario game;
    GameScene* scene = game.startLevel(GameScenario::fixture(kFlat), 1, 30);
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->numberOfRunningActions(), 1);
    // The character is created at the origin and falls out of the world within its first frames; the
    // restart that puts it at the start stops every action of the scene, the opening shake included.
    game.stepSeconds(0.5f);
    EXPECT_EQ(scene->numberOfRunningActions(), 0);
    EXPECT_EQ(scene->position(), vorn::Vec2(0, 0)) << "the stopped shake puts the scene back";
}

}  // namespace
