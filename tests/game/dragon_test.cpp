// The dragons on their own arenas (world 0 level 5, world 2 level 30), headless: the first shot about
// 3.0 s after the dragon enters the stage, fire only in sight and flying its 1200 points, each phase's
// speed and pace of fire, fly-offs and the death on the last hit with the body and the lasers; stars
// at the edge of reach and several in one frame; the kills by fire and body and the restart after
// them, the death of a dragon while the character's death wait runs; a fight under invulnerability
// that is still won; and the world 2 den's camera held until the dragon dies, then panning back.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/scene/ParticleConfig.h"
#include "engine/scene/ParticleSystem.h"
#include "game/bosses/Boss_0_1.h"
#include "game/bosses/Boss_2_2.h"
#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/core/PhysicObject.h"
#include "game/core/Power.h"
#include "game/objects/LaserBase.h"
#include "game/support/CharacterPlay.h"
#include "game/support/GameScenario.h"
#include "game/support/LevelObjects.h"
#include "game/support/Stars.h"

namespace {

constexpr float kFrame = 1.0f / 60;
// The world's simulation step, which the den's camera pans by.
constexpr float kStep = 1.0f / 120;

struct Arena {
    const char* name;
    int world, level;
    // Where the character stands (its middle) on the arena floor, in sight of the dragon, nothing overhead.
    vorn::Vec2 stand;
    float homeY;
};
// The world 2 figure is drawn shorter: its middle stands 45 points over the floor, not 48.
const Arena kArenas[] = {{"Boss_0_1", 0, 5, {2900, 192}, 296}, {"Boss_2_2", 2, 30, {1000, 189}, 264}};

Dragon* dragonOf(const GameLayer& world) {
    auto* dragon = dynamic_cast<Dragon*>(world.boss);
    EXPECT_NE(dragon, nullptr);
    return dragon;
}

bool isClass(const Dragon& dragon, const Arena& arena) {
    return arena.world == 0 ? dynamic_cast<const Boss_0_1*>(&dragon) != nullptr
                            : dynamic_cast<const Boss_2_2*>(&dragon) != nullptr;
}

// Blood bursts begun, frame by frame, wherever they are (a new one shows as one more than before).
struct Bleeds {
    int started = 0;
    int last = 0;
    void look(const GameLayer& world) {
        static const auto drops = vorn::ParticleConfig::load("bloodDrops.plist");
        int now = 0;
        for (const auto& child : world.children()) {
            const auto* system = dynamic_cast<const vorn::ParticleSystem*>(child.get());
            now += system && drops && system->config().maxParticles == drops->maxParticles &&
                   system->config().textureFileName == drops->textureFileName;
        }
        started += std::max(0, now - last);
        last = now;
    }
};

// Stands the character at `p` and holds it there through the frames to come.
void standAt(CharacterPlay& play, vorn::Vec2 p) {
    play.placeAt(p);
    play.step(1);
    play.placeAt(p);
}

// Hits the dragon with one star at its middle and lets the frame run.
void hitOnce(CharacterPlay& play, Dragon& dragon) {
    putStar(*play.world(), dragon.position());
    play.step(1);
}

// Lands hits until the phase changes (the dragon flies off) or it dies.
void finishPhase(CharacterPlay& play, Dragon& dragon) {
    const int phase = dragon.phase;
    for (int i = 0; i < 20 && dragon.phase == phase; ++i) {
        dragon.setPosition(dragon.position().x, float(dragon.homeY));
        hitOnce(play, dragon);
    }
}

int visibleFires(const Dragon& dragon) {
    int n = 0;
    for (const auto& fire : dragon.fireList()) n += fire->isVisible();
    return n;
}

int darkBases(const GameLayer& world) {
    int dark = 0;
    for (const auto& node : world.laserBases) dark += static_cast<const LaserBase&>(*node).disabled;
    return dark;
}

// The effect sprites showing `frame` (the dragon itself shows its fly-off frame as it flies).
int spritesOf(const GameLayer& world, const char* frame) {
    int n = 0;
    for (const auto& child : world.objectBatch->children()) {
        auto* sprite = dynamic_cast<const vorn::Sprite*>(child.get());
        n += sprite && !dynamic_cast<const Dragon*>(sprite) && sprite->spriteFrame() &&
             sprite->spriteFrame()->name() == frame;
    }
    return n;
}

// The frames until the dragon's next fire leaves its mouth (or `limit`).
int framesToNextFire(CharacterPlay& play, const Dragon& dragon, vorn::Vec2 stand, int limit) {
    const size_t before = dragon.fireList().size();
    const auto* last = before ? dragon.fireList().back().get() : nullptr;
    for (int frames = 1; frames <= limit; ++frames) {
        play.placeAt(stand);
        play.step(1);
        const auto& fires = dragon.fireList();
        if (!fires.empty() && fires.back().get() != last) return frames;
    }
    return limit + 1;
}

TEST(DragonTest, FirstShotPhasesAndDeathFollowTheTable) {
    for (const Arena& arena : kArenas) {
        SCOPED_TRACE(arena.name);
        vorn::clearLogHistory();
        GameScenario game;
        // From the frame the level runs in, the character kept in the dragon's sight.
        ASSERT_TRUE(game.startLevel("", arena.world, arena.level));
        GameLayer& world = *game.world();
        Dragon* dragon = dragonOf(world);
        ASSERT_TRUE(dragon && isClass(*dragon, arena));
        EXPECT_EQ(dragon->homeY, int(arena.homeY));
        // The character drops from the origin out of the world, which restarts the level at once.
        int first = 0;
        for (; first < 60 && !vorn::logContains("Boss Reset"); ++first) game.step(1);
        ASSERT_LT(first, 60) << "the opening restart";
        const int restartAt = first;
        for (; first < 400 && dragon->fireList().empty(); ++first) {
            world.teleportCharacterTo(arena.stand);
            game.step(1);
        }
        // Not the 3.5 s of the entry: the opening restart scheduled the shot every 3.0 s.
        EXPECT_NEAR(float(first) * kFrame, 3.0f, 2.5f * kFrame) << first << " frames; restart " << restartAt;
        CharacterPlay play(game, world);
        // Fire passes through the character from here on without stopping the fight being timed.
        world.powers[Power::Invulnerability] = true;
        const Dragon::Art& art = dragon->art();
        ASSERT_EQ(dragon->fireList().size(), 1u);
        vorn::Node& fire = *dragon->fireList().back();
        const float w = dragon->contentSize().width, f = fire.contentSize().width;
        EXPECT_NEAR(fire.position().x, dragon->position().x - w / 2 - f / 2 + 60, 0.01f);
        EXPECT_NEAR(fire.position().y, dragon->position().y - 18, 0.01f);
        // It flies its 1200 points in the class's time, then goes.
        const float startX = fire.position().x;
        const vorn::RefPtr<vorn::Node> held(&fire);
        play.step(int(art.fireSeconds / kFrame) - 2);
        EXPECT_NEAR(fire.position().x, startX - 1200 * (1 - 2 * kFrame / art.fireSeconds), 25);
        EXPECT_TRUE(fire.isVisible());
        play.step(4);
        EXPECT_EQ(fire.parent(), nullptr);
        EXPECT_TRUE(dragon->fireList().empty());

        // Every phase: the hits it takes, the fly-off, then the speed and the pace of fire of the next.
        for (int phase = 1; phase < art.deathPhase - 1; ++phase) {
            SCOPED_TRACE("phase " + std::to_string(phase));
            for (int hit = 1; hit < art.hitsPerPhase; ++hit) hitOnce(play, *dragon);
            EXPECT_EQ(dragon->hitCount, art.hitsPerPhase - 1);
            EXPECT_EQ(dragon->phase, phase);
            hitOnce(play, *dragon);
            EXPECT_EQ(dragon->phase, phase + 1);
            EXPECT_EQ(dragon->hitCount, 0);
            const Dragon::Phase& row = Dragon::phaseRow(phase + 1);
            EXPECT_EQ(dragon->speed, row.speed);
            EXPECT_EQ(spritesOf(world, art.flyOffFrame), 1) << "the fly-off, on its way up";
            // Up at y 2000, from where it sinks back by its next turn, the character being below it.
            EXPECT_EQ(dragon->position().y, Dragon::kOffScreenY);
            play.step(int(row.turnEvery / kFrame) + 1);
            EXPECT_FALSE(dragon->movingUp);
            const float y = dragon->position().y;
            play.step(1);
            EXPECT_NEAR(y - dragon->position().y, row.speed * kFrame, 0.01f);
            // Shots at the phase's pace, from up there (nothing blocks the sky over the arena).
            framesToNextFire(play, *dragon, arena.stand, 200);
            const int between = framesToNextFire(play, *dragon, arena.stand, 200);
            EXPECT_NEAR(float(between) * kFrame, row.shootEvery, 1.5f * kFrame);
            EXPECT_EQ(spritesOf(world, art.flyOffFrame), 0) << "gone once up";
        }

        // The last phase's last hit: the dragon falls dead, its body shows after 0.7 s, the lasers go dark.
        EXPECT_EQ(darkBases(world), 0);
        finishPhase(play, *dragon);
        EXPECT_EQ(dragon->phase, art.deathPhase);
        EXPECT_FALSE(dragon->isVisible());
        EXPECT_FALSE(dragon->isScheduled(&Dragon::checkBullets));
        EXPECT_FALSE(dragon->isScheduled(&Dragon::shoot));
        EXPECT_EQ(darkBases(world), int(world.laserBases.size()));
        EXPECT_EQ(spritesOf(world, art.fallingFrame), 1);
        ASSERT_NE(world.bossExtraSprite, nullptr);
        EXPECT_FALSE(world.bossExtraSprite->isVisible());
        play.step(int(Dragon::kFallSeconds / kFrame) - 2);
        EXPECT_FALSE(world.bossExtraSprite->isVisible());
        play.step(3);
        EXPECT_TRUE(world.bossExtraSprite->isVisible());
        EXPECT_EQ(spritesOf(world, art.fallingFrame), 0) << "the fall, played, is gone";
        // The beams are off at the bases' next update.
        play.step(1);
        for (const auto& node : world.laserBases) EXPECT_FALSE(static_cast<LaserBase&>(*node).on);
    }
}

TEST(DragonTest, StarsStrikeWithinReachAndSeveralInOneFrameCountUntilTheDeath) {
    for (const Arena& arena : kArenas) {
        SCOPED_TRACE(arena.name);
        GameScenario game;
        CharacterPlay play(game, "", arena.world, arena.level);
        ASSERT_TRUE(play);
        GameLayer& world = *play.world();
        Dragon& dragon = *dragonOf(world);
        const Dragon::Art& art = dragon.art();
        standAt(play, arena.stand);
        // Held at home, where it cannot sink further: it stays put through the frames below.
        dragon.setPosition(dragon.position().x, float(dragon.homeY));
        dragon.movingUp = false;
        dragon.unschedule(&Dragon::changeDirection);
        const vorn::Vec2 at = dragon.position();

        // Reach: below 100 points from its middle. A star is tested where it was put (the dragon's check
        // runs before the star's flight), then flies on upward, away.
        putStar(world, at + vorn::Vec2(0, Dragon::kStarReach), 90);
        play.step(1);
        EXPECT_EQ(dragon.hitCount, 0) << "exactly 100 points away";
        putStar(world, at + vorn::Vec2(0, Dragon::kStarReach - 0.1f), 90);
        play.step(1);
        EXPECT_EQ(dragon.hitCount, 1) << "99.9 points away";

        // A whole phase's hits in one frame: all count, every star is spent and gone.
        dragon.hitCount = 0;
        dragon.setPosition(at);
        std::vector<vorn::RefPtr<vorn::Node>> volley;
        for (int i = 0; i < art.hitsPerPhase; ++i) volley.emplace_back(putStar(world, at));
        play.step(1);
        EXPECT_EQ(dragon.phase, 2);
        for (const auto& star : volley) {
            EXPECT_EQ(star->parent(), nullptr);
            EXPECT_FALSE(star->isVisible());
        }
        for (const auto& star : volley)
            for (const auto& flying : world.stars) EXPECT_NE(flying.get(), star.get());

        // One star short of death, a volley: the death runs once and no phase past it is reached;
        // the stars after the fatal one fly on.
        dragon.phase = art.deathPhase - 1;
        dragon.hitCount = art.hitsPerPhase - 1;
        dragon.setPosition(at);
        vorn::Audio::get().clearHistory();
        std::vector<vorn::RefPtr<vorn::Node>> last;
        for (int i = 0; i < 3; ++i) last.emplace_back(putStar(world, at));
        play.step(1);
        EXPECT_EQ(dragon.phase, art.deathPhase);
        EXPECT_EQ(dragon.hitCount, 0);
        EXPECT_EQ(spritesOf(world, art.fallingFrame), 1) << "one death";
        EXPECT_EQ(
            timesPlayed("explosion_1.wav") + timesPlayed("explosion_2.wav") + timesPlayed("explosion_3.wav"),
            1);
        EXPECT_EQ(last[0]->parent(), nullptr);
        EXPECT_TRUE(last[1]->isVisible() && last[2]->isVisible());
        // Whatever else reaches the dead dragon later counts for nothing.
        putStar(world, at);
        play.step(1);
        EXPECT_EQ(dragon.phase, art.deathPhase);
        EXPECT_EQ(dragon.hitCount, 0);
    }
}

TEST(DragonTest, FireNeedsSightAndKillsAndTheBodyKillsAndTheRestartBringsItBack) {
    for (const Arena& arena : kArenas) {
        SCOPED_TRACE(arena.name);
        GameScenario game;
        CharacterPlay play(game, "", arena.world, arena.level);
        ASSERT_TRUE(play);
        GameLayer& world = *play.world();
        Dragon& dragon = *dragonOf(world);
        const Dragon::Art& art = dragon.art();

        // Terrain between (the way in, at the start) holds its fire for good.
        play.stepUntil([&] { return world.levelTime > 7; }, 600);
        EXPECT_TRUE(dragon.fireList().empty());

        // In sight it fires; the fire reaches the character standing in its way and kills it: the
        // dragon flies off and freezes up there until the restart.
        standAt(play, arena.stand);
        ASSERT_LT(framesToNextFire(play, dragon, arena.stand, 240), 240);
        const int stainsBefore = world.bloodStainIndex;
        const int killedAt = play.stepUntil(
            [&] {
                vorn::Node& fire = *dragon.fireList().back();
                play.placeAt(vorn::Vec2(arena.stand.x, fire.position().y));
                return game.scene()->levelOver;
            },
            200);
        ASSERT_LT(killedAt, 200);
        EXPECT_EQ(dragon.position().y, Dragon::kOffScreenY);
        EXPECT_FALSE(dragon.isScheduled(&Dragon::checkBullets));
        EXPECT_FALSE(dragon.isScheduled(&Dragon::changeDirection));
        EXPECT_EQ(spritesOf(world, art.flyOffFrame), 1);
        EXPECT_GT(world.bloodStainIndex, stainsBefore);

        // The restart: at home, phase 1, whole again, no fire left.
        dragon.hitCount = 1;
        play.stepUntil([&] { return !game.scene()->levelOver; }, 120);
        EXPECT_NEAR(dragon.position().y, float(dragon.homeY), Dragon::phaseRow(1).speed * kFrame + 0.01f)
            << "at home, rising one frame since";
        EXPECT_TRUE(dragon.isVisible());
        EXPECT_EQ(dragon.phase, 1);
        EXPECT_EQ(dragon.hitCount, 0);
        EXPECT_EQ(dragon.speed, Dragon::phaseRow(1).speed);
        EXPECT_TRUE(dragon.fireList().empty());
        EXPECT_TRUE(dragon.isScheduled(&Dragon::checkBullets));
        EXPECT_TRUE(dragon.isScheduled(&Dragon::shoot));

        // Its body kills at a touch, without flying off.
        play.placeAt(dragon.position());
        play.step(1);
        EXPECT_TRUE(world.damage > 254 || game.scene()->levelOver);
        EXPECT_LT(dragon.position().y, float(dragon.homeY) + 10) << "where it was, not flown off";
        EXPECT_FALSE(dragon.isScheduled(&Dragon::checkBullets));
    }
}

TEST(DragonTest, ADragonDyingDuringTheDeathWaitIsBackAtTheRestartWithItsLasers) {
    for (const Arena& arena : kArenas) {
        SCOPED_TRACE(arena.name);
        GameScenario game;
        CharacterPlay play(game, "", arena.world, arena.level);
        ASSERT_TRUE(play);
        GameLayer& world = *play.world();
        Dragon& dragon = *dragonOf(world);
        standAt(play, arena.stand);

        // Killed by something else; 1.1 s into the wait, its last star takes the dragon down, so the
        // body would show 0.2 s after the restart.
        world.damagePlayer(2000);
        play.step(1);
        ASSERT_TRUE(game.scene()->levelOver);
        play.step(int(1.1f / kFrame));
        dragon.phase = dragon.art().deathPhase - 1;
        dragon.hitCount = dragon.art().hitsPerPhase - 1;
        hitOnce(play, dragon);
        ASSERT_FALSE(dragon.isVisible());
        EXPECT_EQ(darkBases(world), int(world.laserBases.size()));

        play.stepUntil([&] { return !game.scene()->levelOver; }, 60);
        EXPECT_TRUE(dragon.isVisible());
        EXPECT_EQ(dragon.phase, 1);
        EXPECT_EQ(darkBases(world), 0);
        play.step(60);
        EXPECT_FALSE(world.bossExtraSprite->isVisible()) << "no body beside the living dragon";
        for (const auto& node : world.laserBases) EXPECT_TRUE(static_cast<LaserBase&>(*node).on);
        EXPECT_TRUE(dragon.isScheduled(&Dragon::shoot));
    }
}

TEST(DragonTest, InvulnerableTheFightGoesOnAndCanBeWon) {
    for (const Arena& arena : kArenas) {
        SCOPED_TRACE(arena.name);
        GameScenario game;
        CharacterPlay play(game, "", arena.world, arena.level);
        ASSERT_TRUE(play);
        GameLayer& world = *play.world();
        world.powers[Power::Invulnerability] = true;
        Dragon& dragon = *dragonOf(world);
        standAt(play, arena.stand);
        const int stainsBefore = world.bloodStainIndex;

        // A fire passing through the character: one bleed for the whole pass, the dragon flies on.
        ASSERT_LT(framesToNextFire(play, dragon, arena.stand, 240), 240);
        vorn::Node& fire = *dragon.fireList().back();
        const vorn::RefPtr<vorn::Node> held(&fire);
        const vorn::Vec2 inTheWay(arena.stand.x, fire.position().y);
        int touching = 0;
        Bleeds bleeds;
        for (int i = 0; i < 90 && fire.parent(); ++i) {
            play.placeAt(inTheWay);
            play.step(1);
            touching += fire.boundingBox().intersectsRect(world.character->collisionRect);
            bleeds.look(world);
        }
        EXPECT_GT(touching, 5);
        EXPECT_EQ(bleeds.started, 1);
        EXPECT_FALSE(game.scene()->levelOver);
        EXPECT_TRUE(dragon.isScheduled(&Dragon::checkBullets));
        EXPECT_NE(dragon.position().y, Dragon::kOffScreenY);

        // Standing inside its body for a second: one bleed when the touch begins, no stain, no stop.
        Bleeds inside;
        for (int i = 0; i < 60; ++i) {
            play.placeAt(dragon.position());
            play.step(1);
            inside.look(world);
        }
        EXPECT_EQ(inside.started, 1);
        EXPECT_EQ(world.bloodStainIndex, stainsBefore);
        EXPECT_TRUE(dragon.isScheduled(&Dragon::checkBullets));
        EXPECT_TRUE(dragon.isScheduled(&Dragon::shoot));
        EXPECT_FALSE(game.scene()->levelOver);

        // And stars still bring it down.
        standAt(play, arena.stand);
        for (int phase = 1; phase < dragon.art().deathPhase; ++phase) finishPhase(play, dragon);
        EXPECT_FALSE(dragon.isVisible());
        EXPECT_EQ(darkBases(world), int(world.laserBases.size()));
    }
}

TEST(DragonTest, TheDenHoldsTheViewUntilTheDragonDiesThenPansBack) {
    const Arena& arena = kArenas[1];
    GameScenario game;
    CharacterPlay play(game, "", arena.world, arena.level);
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    Dragon& dragon = *dragonOf(world);
    const float s = world.scale();
    const vorn::Vec2 deep(1400, 189);
    play.placeAt(deep);
    play.step(2);
    EXPECT_EQ(world.position().x, -825 * s) << "held at the den";
    for (int phase = 1; phase < dragon.art().deathPhase; ++phase) {
        play.placeAt(deep);
        finishPhase(play, dragon);
    }
    ASSERT_FALSE(dragon.isVisible());
    play.placeAt(deep);
    play.step(int(Dragon::kFallSeconds / kFrame) + 2);
    ASSERT_TRUE(world.bossExtraSprite->isVisible());
    // Back toward the character by 300 points a second of simulation step, until it follows again.
    const float target = (275 - deep.x) * s;
    const float pan = 300 * kStep * s;
    float last = world.position().x;
    int frames = 0;
    for (; frames < 400 && world.position().x != target; ++frames) {
        play.placeAt(deep);
        play.step(1);
        EXPECT_NEAR(last - world.position().x, std::min(pan, last - target), 0.01f);
        last = world.position().x;
    }
    EXPECT_EQ(world.position().x, target);
}

}  // namespace
