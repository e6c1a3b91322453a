// Counts every allocation of the program, to show that the per-frame functions of turrets, cameras and
// fireballs allocate nothing (fixture_watchers): sight tests, aiming, a missile flying and spent on the
// ground, the camera calling its linked object on every frame it sees the character, and a fireball's
// contact test. Firing a missile (a sprite and its flight), spending one (the engine's action removal)
// and starting a leap (its action sequence) allocate, once per shot, per missile and per leap; those
// frames are not counted. A program of its own, as it replaces the global operator new.

#include <gtest/gtest.h>

#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/director/Director.h"
#include "engine/support/CountingAllocator.h"
#include "game/core/GameLayer.h"
#include "game/objects/Camera.h"
#include "game/objects/Fireball.h"
#include "game/objects/Turret.h"
#include "game/support/CharacterPlay.h"
#include "game/support/GameScenario.h"
#include "game/support/LevelObjects.h"

namespace {

struct Watchers {
    std::vector<Turret*> turrets;
    std::vector<Camera*> cameras;
    std::vector<Fireball*> fireballs;

    explicit Watchers(const GameLayer& world)
        : turrets(objectsOf<Turret>(world.objectBatch)),
          cameras(objectsOf<Camera>(world.objectBatch)),
          fireballs(objectsOf<Fireball>(world.objectBatch)) {}

    size_t missilesInFlight() const {
        size_t n = 0;
        for (const Turret* t : turrets) n += t->missiles.size();
        return n;
    }

    // Allocations made by `frames` frames of every watcher's per-frame functions (the sight test on
    // each of them, as if every frame were a tenth of a second). The actions (missile flight, leap) are
    // stepped between, outside the count; so is a frame in which a missile is spent, as taking its
    // flight off the engine's action list keeps a list of what it stops.
    long allocationsOver(int frames) {
        const float dt = 1.0f / 60;
        long counted = 0;
        for (int i = 0; i < frames; ++i) {
            const size_t flying = missilesInFlight();
            const long before = vorn::testing::allocations;
            for (Turret* t : turrets) {
                t->updateGun(dt);
                t->updateCanSee(dt);
                t->checkBullets(dt);
            }
            for (Camera* c : cameras) c->updateCamera(dt);
            for (Fireball* f : fireballs) f->updateFireball(dt);
            if (missilesInFlight() == flying) counted += vorn::testing::allocations - before;
            vorn::Director::get().actionManager().update(dt);
        }
        return counted;
    }
};

TEST(WatchersFrameAllocationTest, SightAimMissileFlightAndCameraCallsAllocateNothing) {
    GameScenario game;
    CharacterPlay play(game, "fixture_watchers.vornlevel");
    ASSERT_TRUE(play);
    Watchers w(*play.world());
    ASSERT_EQ(w.turrets.size(), 2u);
    ASSERT_EQ(w.cameras.size(), 1u);
    ASSERT_EQ(w.fireballs.size(), 1u);
    Turret& sentry = *w.turrets[1];
    EXPECT_EQ(w.allocationsOver(120), 0) << "the character at the start, seen by nothing";

    // In the sentry's sight: its first missile is fired outside the count, then flies down into the
    // ground during it while the sentry turns towards the character.
    play.placeAt(vorn::Vec2(1400, 120));
    ASSERT_LT(play.stepUntil([&] { return !sentry.missiles.empty(); }, 10), 10);
    EXPECT_EQ(w.allocationsOver(60), 0) << "a missile in flight";
    EXPECT_TRUE(sentry.missiles.empty()) << "spent on the ground within the count";
    EXPECT_FALSE(sentry.gunReady);

    // Under the camera, its linked weight set falling outside the count; the camera goes on calling it.
    play.placeAt(vorn::Vec2(w.cameras[0]->position().x, 120));
    play.step();
    ASSERT_TRUE(w.cameras[0]->seesCharacter());
    sentry.gunReady = false;
    EXPECT_EQ(w.allocationsOver(60), 0) << "the camera seeing the character";
}

}  // namespace
