// Counts every allocation of the program, to show that a dragon fight allocates nothing in a frame in
// which nothing is made or taken away: the dragon rising and sinking, its fire in flight across the
// arena with the contact tests of fire and body, the star scan with stars flying past under it. Frames
// that spit a fire, end one, land a hit, lose a star or have blood in the air are not counted. A program of
// its own, as it replaces the global operator new.

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/ParticleSystem.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/support/CountingAllocator.h"
#include "game/bosses/Dragon.h"
#include "game/core/GameLayer.h"
#include "game/core/Power.h"
#include "game/support/CharacterPlay.h"
#include "game/support/GameScenario.h"
#include "game/support/Stars.h"

namespace {

bool bloodInTheAir(const GameLayer& world) {
    for (const auto& child : world.children())
        if (dynamic_cast<const vorn::ParticleSystem*>(child.get())) return true;
    return false;
}

TEST(DragonFrameAllocationTest, AFightAllocatesNothingBetweenShots) {
    struct Arena {
        int world, level;
        vorn::Vec2 stand;
    };
    for (const Arena& arena : {Arena{0, 5, {2900, 192}}, Arena{2, 30, {1000, 189}}}) {
        SCOPED_TRACE(std::to_string(arena.world) + "_" + std::to_string(arena.level));
        GameScenario game;
        CharacterPlay play(game, "", arena.world, arena.level);
        ASSERT_TRUE(play);
        GameLayer& world = *play.world();
        auto* dragon = dynamic_cast<Dragon*>(world.boss);
        ASSERT_NE(dragon, nullptr);
        // The fire passes through the character, which bleeds once and stands on.
        world.powers[Power::Invulnerability] = true;
        play.placeAt(arena.stand);
        play.step(30);
        // Stars flying along the floor, under the dragon's reach.
        for (int i = 0; i < 6; ++i) putStar(world, arena.stand + vorn::Vec2(float(i) * 40, -40));
        play.step(1);

        int counted = 0, withFire = 0;
        for (int frame = 0; frame < 400; ++frame) {
            play.placeAt(arena.stand);
            const size_t fires = dragon->fireList().size();
            const size_t stars = world.stars.size(), nodes = world.children().size();
            const int hits = dragon->hitCount + 10 * dragon->phase;
            const long before = vorn::testing::allocations;
            play.step(1);
            const long made = vorn::testing::allocations - before;
            // A star gone past the level's bounds, or blood in the air (the fire's one bleed), which the
            // engine's particle systems allocate as they spray.
            const bool eventful =
                dragon->fireList().size() != fires || dragon->hitCount + 10 * dragon->phase != hits ||
                world.stars.size() != stars || world.children().size() != nodes || bloodInTheAir(world);
            if (eventful) continue;
            ++counted;
            withFire += fires > 0;
            EXPECT_EQ(made, 0) << "frame " << frame;
        }
        EXPECT_GT(counted, 300);
        EXPECT_GT(withFire, 60) << "frames with a fire in flight";
    }
}

}  // namespace
