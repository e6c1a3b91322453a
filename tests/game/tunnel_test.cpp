// The tunnels on their own arena (world 3 level 15), headless: a tunnel at rest lets stars pass; at
// whole seconds, 2 to 8 s after entering the stage and then every 3 s, it may sink its height, let an
// awake spinning enemy out behind it at its lowest 1.2 s later and rise in 2.0 s, a try while it moves
// drawing nothing; a star closer than 100 points to a moving tunnel wrecks it where it is, one star a
// tunnel a frame; the last wreck shakes the screen for good and darkens every laser; a restart brings
// the tunnels back and takes away only the enemies they let out.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/scene/SpriteBatchNode.h"
#include "game/bosses/Boss_3_1.h"
#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/core/PhysicObject.h"
#include "game/core/Power.h"
#include "game/enemies/Enemy_3_1.h"
#include "game/objects/LaserBase.h"
#include "game/support/GameScenario.h"
#include "game/support/LevelObjects.h"
#include "game/support/Stars.h"
#include "game/util/Utilities.h"

namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kSettleFrames = 10;
constexpr float kHeight = 150;  // the tunnel art's height: how far it sinks
constexpr float kSinkPerFrame = kHeight / Boss_3_1::kSinkSeconds / kFramesPerSecond;

int explosionSounds() {
    int times = 0;
    for (const auto& entry : vorn::Audio::get().history())
        if (entry.kind == vorn::Audio::Kind::Effect && entry.name.rfind("explosion_", 0) == 0) ++times;
    return times;
}

std::string frameOf(const vorn::Sprite& sprite) {
    return sprite.spriteFrame() ? sprite.spriteFrame()->name() : "";
}

struct Arena {
    GameScenario game;
    GameLayer* world = nullptr;
    std::vector<Boss_3_1*> tunnels;

    Arena() {
        if (!game.startLevel(std::string(VORN_TEST_ASSET_DIR) + "/3_15.vornlevel", 3, 15)) return;
        // The loading screen's hand-over takes a few frames before the objects play.
        step(kSettleFrames);
        world = game.world();
        for (const auto& node : world->tunnels) tunnels.push_back(static_cast<Boss_3_1*>(node.get()));
    }
    explicit operator bool() const { return tunnels.size() == 3; }

    void step(int frames = 1) { game.step(frames); }

    // Tries until the tunnel sinks (one try in four does); false if it never does.
    static bool sink(Boss_3_1& tunnel) {
        for (int i = 0; i < 200 && tunnel.numberOfRunningActions() == 0; ++i) tunnel.shootSaws(0);
        return tunnel.numberOfRunningActions() > 0;
    }

    vorn::RefPtr<Bullet> starAt(vorn::Vec2 p) { return putStar(*world, p); }

    std::vector<Enemy_3_1*> spinners() const {
        std::vector<Enemy_3_1*> found;
        for (const auto& node : world->enemies)
            if (auto* enemy = dynamic_cast<Enemy_3_1*>(node.get())) found.push_back(enemy);
        return found;
    }
};

TEST(TunnelTest, ATunnelAtRestLetsAStarPassAndAMovingOneWithinReachIsWreckedWhereItIs) {
    Arena arena;
    ASSERT_TRUE(arena);
    Boss_3_1& tunnel = *arena.tunnels[0];
    ASSERT_EQ(tunnel.numberOfRunningActions(), 0);
    const vorn::RefPtr<Bullet> passing = arena.starAt(tunnel.position());
    arena.step();
    EXPECT_FALSE(tunnel.destroyed) << "at rest it cannot be hit";
    EXPECT_TRUE(passing->isVisible());
    passing->setVisible(false);

    ASSERT_TRUE(Arena::sink(tunnel));
    arena.game.stepSeconds(0.3f);
    const vorn::Vec2 at = tunnel.position();
    EXPECT_LT(at.y, tunnel.homePosition.y);
    // Stars at 101 and at 99 points from where the tunnel will be when it looks, after this frame's
    // step down.
    vorn::Audio::get().clearHistory();
    const vorn::RefPtr<Bullet> far = arena.starAt(at + vorn::Vec2(0, 101 - kSinkPerFrame));
    arena.step();
    EXPECT_FALSE(tunnel.destroyed) << "101 points away";
    far->setVisible(false);
    const vorn::Vec2 now = tunnel.position();
    const vorn::RefPtr<Bullet> near = arena.starAt(now + vorn::Vec2(0, -99 - kSinkPerFrame));
    arena.step();
    ASSERT_TRUE(tunnel.destroyed) << "99 points away";
    EXPECT_NEAR(tunnel.position().y, now.y - kSinkPerFrame, 0.01f) << "it stays where the star met it";
    EXPECT_EQ(frameOf(tunnel), Boss_3_1::kWreckFrame);
    EXPECT_EQ(tunnel.numberOfRunningActions(), 0);
    EXPECT_FALSE(tunnel.isScheduled(&Boss_3_1::updateBoss_3_1));
    EXPECT_FALSE(tunnel.isScheduled(&Boss_3_1::shootSaws));
    EXPECT_EQ(explosionSounds(), 1);
    EXPECT_EQ(near->parent(), nullptr) << "the star is spent and gone";
    EXPECT_TRUE(std::none_of(arena.world->stars.begin(), arena.world->stars.end(),
                             [&](const auto& s) { return s.get() == near.get(); }));
    arena.game.stepSeconds(3);
    EXPECT_TRUE(arena.spinners().empty()) << "struck on its way down, it lets nothing out";
    for (const auto& node : arena.world->laserBases)
        EXPECT_FALSE(static_cast<const LaserBase&>(*node).disabled) << "two tunnels still stand";
}

TEST(TunnelTest, ASinkingTunnelLetsAnAwakeSpinningEnemyOutAtItsLowestAndRisesAgain) {
    Arena arena;
    ASSERT_TRUE(arena);
    arena.world->powers[Power::Invulnerability] = true;
    Boss_3_1& tunnel = *arena.tunnels[1];
    const vorn::Vec2 home = tunnel.homePosition;
    vorn::Audio::get().clearHistory();
    ASSERT_TRUE(Arena::sink(tunnel));
    EXPECT_EQ(timesPlayed("teleport_0.wav"), 1) << "sound 8 as it sinks";
    // A try while it moves does nothing, and draws nothing.
    const uint64_t state = Utilities::randomState();
    tunnel.shootSaws(0);
    EXPECT_EQ(Utilities::randomState(), state);
    EXPECT_EQ(tunnel.numberOfRunningActions(), 1);

    arena.step(int(Boss_3_1::kSinkSeconds * kFramesPerSecond) - 2);
    EXPECT_TRUE(arena.spinners().empty());
    arena.step(3);
    const std::vector<Enemy_3_1*> out = arena.spinners();
    ASSERT_EQ(out.size(), 1u) << "out at its lowest, 1.2 s in";
    EXPECT_NEAR(tunnel.position().y, home.y - kHeight, 6);
    EXPECT_NEAR(out[0]->homePosition.y, home.y - kHeight, 1);
    EXPECT_EQ(out[0]->homePosition.x, home.x);
    EXPECT_TRUE(out[0]->awake);
    EXPECT_EQ(out[0]->parent(), arena.world->terrainBatch);
    EXPECT_EQ(out[0]->zOrder(), Boss_3_1::kReleasedZ);
    EXPECT_TRUE(std::none_of(arena.world->resettables.begin(), arena.world->resettables.end(),
                             [&](const auto& node) { return node.get() == out[0]; }));
    EXPECT_EQ(timesPlayed("turret_gun_0.wav"), 1) << "sound 2 as it comes out";
    ASSERT_EQ(tunnel.released().size(), 1u);

    arena.game.stepSeconds(Boss_3_1::kRiseSeconds);
    EXPECT_EQ(tunnel.position(), home);
    EXPECT_EQ(tunnel.numberOfRunningActions(), 0);
    EXPECT_GT(out[0]->position().y, home.y - kHeight) << "it climbs its shaft after the character";
}

TEST(TunnelTest, TunnelsSinkOnlyAtWholeSecondsFromTwoOnAndNeverSoonerThanSixSecondsApart) {
    Arena arena;
    ASSERT_TRUE(arena);
    // The enemies they let out only make the character bleed.
    arena.world->powers[Power::Invulnerability] = true;
    std::map<Boss_3_1*, std::vector<int>> sinks;
    std::map<Boss_3_1*, bool> moving;
    for (int frame = kSettleFrames; frame < 60 * kFramesPerSecond; ++frame) {
        arena.step();
        for (Boss_3_1* tunnel : arena.tunnels) {
            const bool now = tunnel->numberOfRunningActions() > 0;
            if (now && !moving[tunnel]) sinks[tunnel].push_back(frame);
            moving[tunnel] = now;
        }
    }
    ASSERT_FALSE(arena.world->gameScene()->levelOver);
    for (Boss_3_1* tunnel : arena.tunnels) {
        const std::vector<int>& at = sinks[tunnel];
        ASSERT_GE(at.size(), 2u) << "one try in four over 60 s";
        EXPECT_GE(at.front(), 2 * kFramesPerSecond - 2);
        for (size_t i = 0; i < at.size(); ++i) {
            const int offWhole = at[i] % kFramesPerSecond;
            EXPECT_TRUE(offWhole <= 2 || offWhole >= kFramesPerSecond - 2) << "sink at frame " << at[i];
            if (i == 0) continue;
            const int gap = at[i] - at[i - 1];
            EXPECT_GE(gap, 6 * kFramesPerSecond - 2) << "a try while it moves does nothing";
            const int offThree = gap % (3 * kFramesPerSecond);
            EXPECT_TRUE(offThree <= 2 || offThree >= 3 * kFramesPerSecond - 2)
                << "gap of " << gap << " frames";
        }
    }
}

TEST(TunnelTest, OneStarATunnelAFrameAndTheLastWreckWinsTheFight) {
    Arena arena;
    ASSERT_TRUE(arena);
    for (Boss_3_1* tunnel : arena.tunnels) ASSERT_TRUE(Arena::sink(*tunnel));
    arena.step(10);
    // Two stars at the first tunnel and one at each other, all in one frame.
    std::vector<vorn::RefPtr<Bullet>> stars;
    stars.push_back(arena.starAt(arena.tunnels[0]->position()));
    stars.push_back(arena.starAt(arena.tunnels[0]->position()));
    stars.push_back(arena.starAt(arena.tunnels[1]->position()));
    stars.push_back(arena.starAt(arena.tunnels[2]->position()));
    vorn::Audio::get().clearHistory();
    arena.step();
    for (Boss_3_1* tunnel : arena.tunnels) EXPECT_TRUE(tunnel->destroyed);
    EXPECT_EQ(explosionSounds(), 3);
    EXPECT_TRUE(stars[1]->isVisible()) << "at most one star strikes a tunnel a frame";
    EXPECT_EQ(starsOf(*arena.world).size(), 1u);
    for (size_t i : {0u, 2u, 3u}) EXPECT_EQ(stars[i]->parent(), nullptr);
    for (const auto& node : arena.world->laserBases)
        EXPECT_TRUE(static_cast<const LaserBase&>(*node).disabled) << "every laser goes dark";
    // The shake lasts until the restart.
    arena.game.stepSeconds(2);
    EXPECT_GT(arena.world->gameScene()->numberOfRunningActions(), 0);
}

TEST(TunnelTest, ARestartBringsTheTunnelsBackAndTakesAwayOnlyTheEnemiesTheyLetOut) {
    Arena arena;
    ASSERT_TRUE(arena);
    arena.world->powers[Power::Invulnerability] = true;
    // A spinning enemy the level itself placed, beside the ones the tunnels let out.
    auto own = Enemy_3_1::createEnemy_3_1("da_enemy_3_1.png");
    placeObject(arena.world->objectBatch, own, vorn::Vec2(500, 300), 1000, 77, &arena.world->resettables);
    arena.world->enemies.push_back(own);
    own->triggerFallingObject();
    for (Boss_3_1* tunnel : arena.tunnels) ASSERT_TRUE(Arena::sink(*tunnel));
    arena.game.stepSeconds(Boss_3_1::kSinkSeconds + 0.1f);
    std::vector<vorn::RefPtr<Enemy_3_1>> out;
    for (Enemy_3_1* enemy : arena.spinners())
        if (enemy != own.get()) out.emplace_back(enemy);
    ASSERT_EQ(out.size(), 3u);
    // The first tunnel wrecked on its way up, the others left moving.
    arena.step(30);
    arena.starAt(arena.tunnels[0]->position());
    arena.step();
    ASSERT_TRUE(arena.tunnels[0]->destroyed);

    for (int twice = 0; twice < 2; ++twice) arena.world->restartLevel();
    for (Boss_3_1* tunnel : arena.tunnels) {
        EXPECT_FALSE(tunnel->destroyed);
        EXPECT_EQ(tunnel->position(), tunnel->homePosition);
        EXPECT_EQ(frameOf(*tunnel), Boss_3_1::kWholeFrame);
        EXPECT_EQ(tunnel->numberOfRunningActions(), 0);
        EXPECT_TRUE(tunnel->isScheduled(&Boss_3_1::updateBoss_3_1));
        EXPECT_TRUE(tunnel->isScheduled(&Boss_3_1::shootSaws));
        EXPECT_TRUE(tunnel->released().empty());
    }
    for (const auto& enemy : out) {
        EXPECT_EQ(enemy->parent(), nullptr) << "what a tunnel let out is gone";
        EXPECT_FALSE(enemy->isRunning());
        EXPECT_FALSE(enemy->isScheduled(&Enemy_3_1::updateEnemy_3_1)) << "and runs no callback again";
    }
    const std::vector<Enemy_3_1*> left = arena.spinners();
    ASSERT_EQ(left.size(), 1u) << "the level's own enemy stays";
    EXPECT_EQ(left[0], own.get());
    EXPECT_FALSE(own->awake) << "put back by its own reset";
    EXPECT_EQ(own->position(), vorn::Vec2(500, 300));
    const vorn::Vec2 still = out[0]->position();
    arena.step(30);
    EXPECT_EQ(out[0]->position(), still);
}

}  // namespace
