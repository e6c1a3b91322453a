// Counts every allocation of the program, to show that the per-frame functions of the level objects
// allocate nothing: 200 platforms, trampolines, teleporters and a datapad ticking, with the character
// standing apart and riding a platform. A program of its own, as it replaces the global operator new.

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/SpriteBatchNode.h"
#include "engine/support/CountingAllocator.h"
#include "game/core/GameLayer.h"
#include "game/core/PhysicObject.h"
#include "game/objects/Datapad.h"
#include "game/objects/Platform.h"
#include "game/objects/Teleporter.h"
#include "game/objects/Trampoline.h"
#include "game/support/CharacterPlay.h"
#include "game/support/GameScenario.h"

namespace {

// The level's objects by class, in creation order.
struct Crowd {
    std::vector<Platform*> platforms;
    std::vector<Trampoline*> trampolines;
    std::vector<Teleporter*> teleporters;
    Datapad* datapad = nullptr;

    explicit Crowd(GameLayer& world) {
        for (const vorn::Node* batch :
             {static_cast<vorn::Node*>(world.objectBatch), static_cast<vorn::Node*>(world.terrainBatch)})
            for (const auto& child : batch->children()) {
                if (auto* p = dynamic_cast<Platform*>(child.get())) platforms.push_back(p);
                if (auto* t = dynamic_cast<Trampoline*>(child.get())) trampolines.push_back(t);
                if (auto* t = dynamic_cast<Teleporter*>(child.get())) teleporters.push_back(t);
            }
        datapad = world.datapad;
    }
    size_t size() const {
        return platforms.size() + trampolines.size() + teleporters.size() + (datapad ? 1 : 0);
    }

    // Allocations made by `frames` frames of every object's own per-frame function.
    long allocationsOver(int frames) {
        const float dt = 1.0f / 60;
        const long before = vorn::testing::allocations;
        for (int i = 0; i < frames; ++i) {
            for (Platform* p : platforms) p->updatePlatform(dt);
            for (Trampoline* t : trampolines) t->updateTrampoline(dt);
            for (Teleporter* t : teleporters) t->updateTeleporter(dt);
            if (datapad) datapad->updateDatapad(dt);
        }
        return vorn::testing::allocations - before;
    }
};

TEST(ObjectFrameAllocationTest, TwoHundredObjectsTickWithoutAllocating) {
    GameScenario game;
    CharacterPlay play(game, "fixture_crowd.vornlevel");
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    Crowd crowd(world);
    ASSERT_EQ(crowd.size(), 200u);
    EXPECT_EQ(crowd.allocationsOver(120), 0) << "the character standing apart";

    // On the first horizontal platform, carried along its track.
    Platform* ride = nullptr;
    for (Platform* p : crowd.platforms)
        if (p->isHorizontal && !ride) ride = p;
    ASSERT_TRUE(ride);
    const float halfHeight = play.body().collisionRect.size.height / 2;
    play.placeAt(vorn::Vec2(ride->position().x, ride->topLine[0].y + halfHeight + 1));
    const int frames = play.stepUntil([&] { return world.platform == ride; }, 60);
    ASSERT_LT(frames, 60) << "the character never got onto the platform";
    EXPECT_EQ(crowd.allocationsOver(60), 0) << "riding a platform";
    EXPECT_EQ(world.platform, ride);
}

}  // namespace
