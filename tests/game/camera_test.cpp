// Security cameras on the real game, headless (fixture_watchers): the beam runs down from the camera to
// the ground; while the opaque character stands in it, the camera sets off the falling object and the
// enemies it is linked to on every frame (the object falls once) and nothing else; a translucent character or
// one beside the beam sets off nothing; after a restart the same sight sets the object off again.

#include "game/objects/Camera.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/GameLayer.h"
#include "game/core/PhysicObject.h"
#include "game/enemies/Enemy_0_1.h"
#include "game/objects/FallingObject.h"
#include "game/objects/Turret.h"
#include "game/support/CharacterPlay.h"
#include "game/support/GameScenario.h"
#include "game/support/LevelObjects.h"

namespace {

const char* const kLevel = "fixture_watchers.vornlevel";
constexpr float kStandingY = 120;
constexpr float kGroundY = 72;

struct Watch {
    Camera* camera = nullptr;
    FallingObject* linked = nullptr;
    FallingObject* spare = nullptr;
};

// The camera and its two falling objects; the turrets are made harmless, as they see the camera's
// ground too.
Watch watchOf(GameLayer& world) {
    for (Turret* turret : objectsOf<Turret>(world.objectBatch)) turret->damagePerHit = 0;
    const std::vector<Camera*> cameras = objectsOf<Camera>(world.objectBatch);
    const std::vector<FallingObject*> weights = objectsOf<FallingObject>(world.terrainBatch);
    if (cameras.size() != 1 || weights.size() != 2) {
        ADD_FAILURE() << cameras.size() << " cameras and " << weights.size() << " falling objects";
        return {};
    }
    return {cameras[0], weights[0], weights[1]};
}

TEST(CameraTest, TheBeamReachesTheGroundAndSettingOffIsForTheLinkedObjectOnly) {
    GameScenario game;
    CharacterPlay play(game, kLevel);
    ASSERT_TRUE(play);
    const Watch w = watchOf(*play.world());
    ASSERT_TRUE(w.camera);
    EXPECT_EQ(w.camera->direction, Camera::kDown);
    EXPECT_EQ(w.camera->linkedTags.count(), 1);
    EXPECT_EQ(w.camera->linkedTags.first(), w.linked->tag());
    EXPECT_EQ(w.camera->beamEnd, vorn::Vec2(w.camera->position().x, kGroundY));
    EXPECT_FALSE(w.camera->seesCharacter());

    play.placeAt(vorn::Vec2(w.camera->position().x, kStandingY));
    play.step();
    EXPECT_TRUE(w.camera->seesCharacter());
    EXPECT_FALSE(w.linked->armed) << "set off";
    EXPECT_TRUE(w.spare->armed) << "not linked";
    // Seen for a second more: called every frame, it falls the once, and the spare never moves.
    for (int i = 0; i < 60; ++i) {
        play.step();
        ASSERT_TRUE(w.camera->seesCharacter());
        ASSERT_LE(w.linked->numberOfRunningActions(), 1);
    }
    EXPECT_EQ(w.linked->position().y, kGroundY);
    EXPECT_TRUE(w.spare->atHome);
    EXPECT_TRUE(w.spare->armed);
}

TEST(CameraTest, NothingIsSetOffByACharacterBesideTheBeamOrTranslucent) {
    struct Case {
        const char* what;
        float dx;
        uint8_t opacity;
    };
    for (const Case& c : {Case{"beside the beam", 60, 255}, Case{"translucent in the beam", 0, 254}}) {
        SCOPED_TRACE(c.what);
        GameScenario game;
        CharacterPlay play(game, kLevel);
        ASSERT_TRUE(play);
        const Watch w = watchOf(*play.world());
        ASSERT_TRUE(w.camera);
        play.placeAt(vorn::Vec2(w.camera->position().x + c.dx, kStandingY));
        play.body().setOpacity(c.opacity);
        play.step(30);
        EXPECT_FALSE(w.camera->seesCharacter());
        EXPECT_TRUE(w.linked->armed);
        EXPECT_TRUE(w.linked->atHome);
    }
}

TEST(CameraTest, AfterARestartTheSameSightSetsTheObjectOffAgain) {
    GameScenario game;
    CharacterPlay play(game, kLevel);
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    const Watch w = watchOf(world);
    ASSERT_TRUE(w.camera);
    const vorn::Vec2 home = w.linked->position();
    play.placeAt(vorn::Vec2(w.camera->position().x, kStandingY));
    play.step(60);
    ASSERT_EQ(w.linked->position().y, kGroundY);
    world.restartLevel();
    EXPECT_EQ(w.linked->position(), home);
    EXPECT_TRUE(w.camera->isScheduled(&Camera::updateCamera));
    play.placeAt(vorn::Vec2(w.camera->position().x, kStandingY));
    play.step();
    EXPECT_FALSE(w.linked->armed);
    EXPECT_EQ(w.linked->numberOfRunningActions(), 1) << "falling again";
}

// Sleeping biters put into the level as the builder puts them there, one linked to the camera besides
// its weight and one not: only the linked one wakes.
TEST(CameraTest, ItWakesTheEnemiesLinkedToItAndNoOther) {
    GameScenario game;
    CharacterPlay play(game, kLevel);
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    const Watch w = watchOf(world);
    ASSERT_TRUE(w.camera);
    std::vector<MeleeEnemy*> biters;
    for (int tag : {7001, 7002}) {
        auto biter = Enemy_0_1::createEnemy_0_1(Enemy_0_1::kArt.idleFrame);
        biter->speed = 2;
        biters.push_back(placeObject(world.objectBatch, biter, vorn::Vec2(float(tag - 6400), 120), 1000, tag,
                                     &world.resettables));
        world.enemies.push_back(biter);
    }
    const int links[] = {w.linked->tag(), 7001};
    w.camera->linkedTags.assign(links);
    play.step(10);
    ASSERT_FALSE(biters[0]->awake || biters[1]->awake);
    play.placeAt(vorn::Vec2(w.camera->position().x, kStandingY));
    play.step();
    EXPECT_TRUE(biters[0]->awake);
    EXPECT_FALSE(biters[1]->awake);
    EXPECT_FALSE(w.linked->armed);
    EXPECT_TRUE(w.spare->armed);
}

}  // namespace
