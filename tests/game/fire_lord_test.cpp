// The fire lord on its own arena (world 2 level 15), headless: hidden, it wakes the three biters one
// every 3 s in list order whatever state the earlier ones are in, and shows itself with a lasting shake
// at the first call that finds none asleep or alive (what is not a regular enemy counts as neither);
// the first strike sets it moving and spitting fire, five kill
// it once however many strike in a frame; fireballs fly only where nothing hides the character, and
// invulnerability turns every touch into one bleed, so that the fight can still be won; a restart
// hides it again with every life.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/resources/SpriteFrame.h"
#include "game/bosses/Boss_2_1.h"
#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/core/PhysicObject.h"
#include "game/core/Power.h"
#include "game/enemies/Enemy.h"
#include "game/objects/Datapad.h"
#include "game/objects/LaserBase.h"
#include "game/support/GameScenario.h"
#include "game/support/LevelObjects.h"
#include "game/support/Particles.h"
#include "game/support/Stars.h"

namespace {

const vorn::Vec2 kHome(1818, 580);
// On the near plateau, facing the lord across the edge of the lava lake.
const vorn::Vec2 kFacingTheLord(1190, 372);
constexpr int kFramesPerSecond = 60;
constexpr int kSettleFrames = 10;
constexpr const char* kHitSound = "falling_object_1.wav";

int explosionSounds() {
    int times = 0;
    for (const auto& entry : vorn::Audio::get().history())
        if (entry.kind == vorn::Audio::Kind::Effect && entry.name.rfind("explosion_", 0) == 0) ++times;
    return times;
}

// Explosions over the lord's box (the explosions of the object batch).
int explosionsOn(const Boss_2_1& lord) {
    const vorn::Size size = lord.contentSize();
    const vorn::Vec2 at = lord.position();
    // They stay where they were made while the lord moves on: a margin of a few frames' movement.
    const vorn::Rect box(at.x - size.width / 2, at.y - size.height / 2 - 40, size.width, size.height + 80);
    int found = 0;
    for (const auto& child : lord.parent()->children()) {
        const auto* sprite = dynamic_cast<const vorn::Sprite*>(child.get());
        if (sprite && sprite->spriteFrame() && sprite->spriteFrame()->name().rfind("Explosion_1", 0) == 0 &&
            box.containsPoint(sprite->position()))
            ++found;
    }
    return found;
}

struct Arena {
    GameScenario game;
    GameLayer* world = nullptr;
    Boss_2_1* lord = nullptr;
    std::vector<Enemy*> biters;

    Arena() {
        if (!game.startLevel(std::string(VORN_TEST_ASSET_DIR) + "/2_15.vornlevel", 2, 15)) return;
        // The loading screen's hand-over takes a few frames before the objects play.
        step(kSettleFrames);
        world = game.world();
        lord = dynamic_cast<Boss_2_1*>(world->boss);
        for (const auto& node : world->enemies)
            if (auto* enemy = dynamic_cast<Enemy*>(node.get())) biters.push_back(enemy);
    }
    explicit operator bool() const { return lord && biters.size() == 3; }

    void step(int frames = 1) { game.step(frames); }

    // Stands the character at `middle`, at rest.
    void placeCharacter(vorn::Vec2 middle) {
        world->character->setPosition(middle);
        world->character->updateRect();
        world->velocity = vorn::Vec2();
    }

    // Two stars on every biter, one a frame: dead where they sleep.
    void killBiters() {
        for (Enemy* biter : biters)
            for (int hit = 0; hit < 2; ++hit) {
                putStar(*world, biter->position());
                step();
            }
    }

    // Steps until the lord stands revealed at home; false when it never does within `seconds`.
    bool waitForReveal(float seconds = 13) {
        for (int i = 0; i < int(seconds * kFramesPerSecond); ++i) {
            if (lord->revealed && lord->isVisible()) return true;
            step();
        }
        return false;
    }

    // A star in the middle of its strip, where it is now; held, so that a spent one can be looked at.
    vorn::RefPtr<Bullet> strike() { return putStar(*world, lord->position()); }
};

std::vector<bool> awake(const Arena& arena) {
    std::vector<bool> flags;
    for (const Enemy* biter : arena.biters) flags.push_back(biter->awake);
    return flags;
}

TEST(FireLordTest, HiddenItWakesOneEnemyEveryThreeSecondsInListOrderAndStaysHiddenWhileOneLives) {
    Arena arena;
    ASSERT_TRUE(arena);
    // Bites only make the invulnerable character bleed: the biters stay alive and chasing.
    arena.world->powers[Power::Invulnerability] = true;
    EXPECT_LT(arena.biters[0]->position().x, arena.biters[1]->position().x) << "the list runs left to right";

    const std::vector<std::vector<bool>> expected = {
        {false, false, false}, {true, false, false}, {true, true, false}, {true, true, true}};
    for (int call = 0; call < 4; ++call) {
        SCOPED_TRACE("after " + std::to_string(call) + " calls");
        // Just before the next call, and what it left just after the last.
        arena.step(call == 0 ? 170 - kSettleFrames : 180);
        EXPECT_EQ(awake(arena), expected[size_t(call)]);
        EXPECT_FALSE(arena.lord->isVisible());
        EXPECT_EQ(arena.lord->position(), vorn::Vec2(Boss_2_1::kHiddenAt, Boss_2_1::kHiddenAt));
    }
    // All awake and chasing: later calls find them alive and the lord stays hidden.
    arena.step(6 * kFramesPerSecond);
    EXPECT_FALSE(arena.lord->revealed);
    for (const Enemy* biter : arena.biters) EXPECT_GT(biter->hitPoints, 0);
}

TEST(FireLordTest, ItShowsItselfAtTheFirstCallAfterEveryEnemyIsAwakeAndDead) {
    // The spider boss is in `enemies` without being a regular enemy: it is neither asleep nor alive.
    for (bool withSpider : {false, true}) {
        SCOPED_TRACE(withSpider ? "with a member that is no regular enemy" : "biters only");
        Arena arena;
        ASSERT_TRUE(arena);
        if (withSpider) {
            placeObject(arena.world->objectBatch, Datapad::createDatapad("it_datapad.png"),
                        vorn::Vec2(600, 400), 0, 0, &arena.world->enemies);
        }
        arena.killBiters();  // asleep, all three: the lord still wakes each in turn
        arena.step(3 * kFramesPerSecond);
        EXPECT_EQ(awake(arena), (std::vector<bool>{true, false, false}))
            << "a dead biter is woken all the same";
        arena.step(6 * kFramesPerSecond);
        EXPECT_EQ(awake(arena), (std::vector<bool>{true, true, true}));
        EXPECT_FALSE(arena.lord->revealed) << "the call that woke the last one does not reveal it";
        vorn::Audio::get().clearHistory();
        ASSERT_TRUE(arena.waitForReveal(3.1f)) << "the next call, 3 s later, does";
        EXPECT_EQ(arena.lord->position(), kHome);
        EXPECT_EQ(arena.lord->lives, Boss_2_1::kLives);
        EXPECT_EQ(arena.lord->numberOfRunningActions(), 0) << "it stands still until struck";
        // The shake lasts beyond one shake's time, until the restart.
        arena.step(3 * kFramesPerSecond);
        EXPECT_GT(arena.world->gameScene()->numberOfRunningActions(), 0);
        EXPECT_FALSE(arena.lord->isScheduled(&Boss_2_1::shootFireball)) << "nor spits fire";
    }
}

TEST(FireLordTest, OnlyTheMiddleQuarterOfItsWidthWithinFortyFivePercentOfItsHeightCounts) {
    Arena arena;
    ASSERT_TRUE(arena);
    arena.killBiters();
    ASSERT_TRUE(arena.waitForReveal());
    const vorn::Rect strip = arena.lord->hitRect();
    EXPECT_FLOAT_EQ(strip.size.width, 50);
    EXPECT_FLOAT_EQ(strip.size.height, 252);
    // A star's box reaches half its size beyond its middle.
    auto* probe = putStar(*arena.world, {0, 0});
    const float halfW = probe->boundingBox().size.width / 2, halfH = probe->boundingBox().size.height / 2;
    probe->setVisible(false);
    arena.step();
    struct Case {
        const char* name;
        vorn::Vec2 at;
        bool strikes;
    };
    const Case cases[] = {
        {"right of the strip", {strip.maxX() + halfW + 1, kHome.y}, false},
        {"left of the strip", {strip.minX() - halfW - 1, kHome.y}, false},
        {"above it", {kHome.x, strip.maxY() + halfH + 1}, false},
        {"below it", {kHome.x, strip.minY() - halfH - 1}, false},
        {"touching its right edge", {strip.maxX() + halfW - 1, kHome.y}, true},
        {"touching its top", {kHome.x, strip.maxY() + halfH - 1}, true},
    };
    int lives = arena.lord->lives;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const vorn::RefPtr<Bullet> star = putStar(*arena.world, c.at);
        arena.step();
        EXPECT_EQ(arena.lord->lives, c.strikes ? lives - 1 : lives);
        lives = arena.lord->lives;
        EXPECT_EQ(star->isVisible(), !c.strikes);
        if (!c.strikes) star->setVisible(false);
        arena.lord->stopAllActions();
        arena.lord->setPosition(kHome);
        arena.step();
    }
}

TEST(FireLordTest, TheFirstStrikeStartsTheFightThroughItsBandAndFiveKillIt) {
    Arena arena;
    ASSERT_TRUE(arena);
    arena.killBiters();
    ASSERT_TRUE(arena.waitForReveal());
    vorn::Audio::get().clearHistory();
    const vorn::RefPtr<Bullet> first = arena.strike();
    arena.step();
    EXPECT_EQ(arena.lord->lives, Boss_2_1::kLives - 1) << "the first strike already takes a life";
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(starsOf(*arena.world).empty()) << "the spent star is taken out at once";
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(arena.lord->numberOfRunningActions(), 1);
    EXPECT_TRUE(arena.lord->isScheduled(&Boss_2_1::shootFireball));
    // 600 points down in 1.9 s, and back up.
    arena.game.stepSeconds(Boss_2_1::kBandSeconds);
    EXPECT_NEAR(arena.lord->position().y, kHome.y - Boss_2_1::kBandDepth, 6);
    arena.game.stepSeconds(Boss_2_1::kBandSeconds);
    EXPECT_NEAR(arena.lord->position().y, kHome.y, 6);

    for (int hit = 2; hit <= Boss_2_1::kLives; ++hit) {
        arena.strike();
        arena.step();
        EXPECT_EQ(arena.lord->lives, Boss_2_1::kLives - hit);
    }
    EXPECT_FALSE(arena.lord->isVisible());
    EXPECT_EQ(explosionSounds(), 1);
    for (const auto& node : arena.world->laserBases)
        EXPECT_TRUE(static_cast<const LaserBase&>(*node).disabled) << "every laser goes dark";
    EXPECT_FALSE(arena.lord->isScheduled(&Boss_2_1::updateBoss_2_1));
    EXPECT_FALSE(arena.lord->isScheduled(&Boss_2_1::shootFireball));
    // Two explosions at once and two more every 0.2 s (each pair has played out by then), following
    // the hidden lord as it goes on moving.
    EXPECT_EQ(explosionsOn(*arena.lord), 2);
    const float y = arena.lord->position().y;
    arena.step(Boss_2_1::kExplosionInterval * kFramesPerSecond + 1);
    EXPECT_NE(arena.lord->position().y, y);
    EXPECT_EQ(explosionsOn(*arena.lord), 2);
    const vorn::RefPtr<Bullet> late = arena.strike();
    arena.step();
    EXPECT_TRUE(late->isVisible()) << "a dead lord takes no star";
}

TEST(FireLordTest, SeveralStarsInOneFrameKillItOnceAndEverySpentStarLeaves) {
    Arena arena;
    ASSERT_TRUE(arena);
    arena.killBiters();
    ASSERT_TRUE(arena.waitForReveal());
    vorn::Audio::get().clearHistory();
    std::vector<vorn::RefPtr<Bullet>> stars;
    for (int i = 0; i < 7; ++i) stars.push_back(arena.strike());
    arena.step();
    EXPECT_EQ(arena.lord->lives, 0);
    EXPECT_EQ(explosionSounds(), 1) << "it dies once";
    EXPECT_EQ(timesPlayed(kHitSound), Boss_2_1::kLives) << "the stars after its death count for nothing";
    const std::vector<Bullet*> left = starsOf(*arena.world);
    EXPECT_EQ(left.size(), 2u);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        const bool spent = i < Boss_2_1::kLives;
        EXPECT_EQ(stars[size_t(i)]->parent() == nullptr, spent);
        EXPECT_EQ(std::count(left.begin(), left.end(), stars[size_t(i)].get()), spent ? 0 : 1);
    }
}

TEST(FireLordTest, FireballsFlyOnlyWhereNothingHidesTheCharacterAndLeaveAtTheirFlightsEnd) {
    Arena arena;
    ASSERT_TRUE(arena);
    arena.killBiters();
    ASSERT_TRUE(arena.waitForReveal());
    arena.placeCharacter(kFacingTheLord);
    arena.strike();
    arena.step();
    arena.lord->stopAllActions();
    arena.lord->unschedule(&Boss_2_1::shootFireball);
    // Low in its band the plateau's edge lies between them.
    arena.lord->setPosition(kHome.x, 150);
    arena.lord->shootFireball(0);
    EXPECT_TRUE(arena.lord->fireballs.empty());
    // Level with the plateau it sees the character: a fireball from its mouth, flying left.
    arena.lord->setPosition(kHome.x, 700);
    vorn::Audio::get().clearHistory();
    arena.lord->shootFireball(0);
    ASSERT_EQ(arena.lord->fireballs.size(), 1u);
    vorn::Sprite* fireball = arena.lord->fireballs[0].get();
    const float f = fireball->contentSize().width;
    EXPECT_EQ(
        fireball->position(),
        vorn::Vec2(kHome.x - arena.lord->contentSize().width / 2 - f / 2 + Boss_2_1::kMouthInset, 700 - 18));
    EXPECT_EQ(fireball->parent(), arena.lord->parent());
    EXPECT_EQ(timesPlayed("turret_gun_0.wav"), 1);
    const float startX = fireball->position().x;
    arena.game.stepSeconds(Boss_2_1::kFireballSeconds / 2);
    EXPECT_NEAR(fireball->position().x, startX - Boss_2_1::kFireballFlight / 2, 25);
    EXPECT_FALSE(arena.world->gameScene()->levelOver) << "it flew over the character";
    arena.game.stepSeconds(Boss_2_1::kFireballSeconds / 2 + 0.05f);
    EXPECT_TRUE(arena.lord->fireballs.empty()) << "its flight over, it is gone";
}

TEST(FireLordTest, AFireballKillsAndTheBodyKillsAndInvulnerabilityMakesEitherTouchOneBleed) {
    struct Case {
        const char* name;
        bool invulnerable;
        bool byBody;
    };
    const Case cases[] = {{"fireball", false, false},
                          {"body", false, true},
                          {"fireball, invulnerable", true, false},
                          {"body, invulnerable", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Arena arena;
        ASSERT_TRUE(arena);
        arena.killBiters();
        ASSERT_TRUE(arena.waitForReveal());
        arena.world->powers[Power::Invulnerability] = c.invulnerable;
        arena.placeCharacter(kFacingTheLord);
        arena.step(5);  // standing
        arena.strike();
        arena.step();
        arena.lord->stopAllActions();
        arena.lord->unschedule(&Boss_2_1::shootFireball);
        if (c.byBody) {
            // The lord sinks onto the character, whose position is inside its body's box.
            arena.lord->setPosition(kFacingTheLord + vorn::Vec2(0, 100));
        } else {
            arena.lord->setPosition(kHome.x, kFacingTheLord.y + 18);
            arena.lord->shootFireball(0);
        }
        const vorn::Vec2 middle = arena.world->character->getMiddlePosition();
        int frames = 0;
        while (arena.world->damage == 0 && particlesAt(*arena.world, middle).bursts == 0 && frames++ < 90)
            arena.step();
        ASSERT_LT(frames, 90) << "the touch came";
        arena.step(6);  // the touch goes on
        if (c.invulnerable) {
            EXPECT_EQ(particlesAt(*arena.world, middle).bursts, 1) << "one bleed for the whole touch";
            EXPECT_EQ(arena.world->damage, 0);
            EXPECT_TRUE(arena.lord->isScheduled(&Boss_2_1::updateBoss_2_1)) << "the lord fights on";
            EXPECT_FALSE(arena.world->gameScene()->levelOver);
        } else {
            EXPECT_GE(arena.world->damage, 2000);
            EXPECT_EQ(arena.world->deathKind, PhysicObject::kDeathPlain);
            EXPECT_TRUE(arena.world->gameScene()->levelOver);
            EXPECT_FALSE(arena.lord->isScheduled(&Boss_2_1::updateBoss_2_1)) << "it waits for the restart";
        }
    }
}

TEST(FireLordTest, AnInvulnerableCharacterStandingInTheFireStillWinsTheFight) {
    Arena arena;
    ASSERT_TRUE(arena);
    arena.world->powers[Power::Invulnerability] = true;
    arena.killBiters();
    ASSERT_TRUE(arena.waitForReveal());
    arena.placeCharacter(kFacingTheLord);
    arena.strike();
    // A star every 1.3 s for the other four lives, the fireballs passing through the character.
    for (int hit = 1; hit < Boss_2_1::kLives; ++hit) {
        arena.game.stepSeconds(1.3f);
        ASSERT_TRUE(arena.lord->isScheduled(&Boss_2_1::shootFireball)) << "hit " << hit;
        arena.strike();
    }
    arena.step();
    EXPECT_EQ(arena.lord->lives, 0);
    EXPECT_FALSE(arena.world->gameScene()->levelOver);
    for (const auto& node : arena.world->laserBases)
        EXPECT_TRUE(static_cast<const LaserBase&>(*node).disabled);
}

TEST(FireLordTest, ARestartHidesItAgainWithEveryLifeAndPutsTheBitersToSleep) {
    for (bool dead : {false, true}) {
        SCOPED_TRACE(dead ? "after its death" : "in mid-fight");
        Arena arena;
        ASSERT_TRUE(arena);
        arena.killBiters();
        ASSERT_TRUE(arena.waitForReveal());
        for (int i = 0; i < (dead ? Boss_2_1::kLives : 2); ++i) {
            arena.strike();
            arena.step(20);
        }
        for (int twice = 0; twice < 2; ++twice) arena.world->restartLevel();
        EXPECT_FALSE(arena.lord->isVisible()) << "hidden from the restart on";
        EXPECT_FALSE(arena.lord->revealed);
        EXPECT_EQ(arena.lord->lives, Boss_2_1::kLives);
        EXPECT_EQ(arena.lord->numberOfRunningActions(), 0) << "its movement ends";
        EXPECT_FALSE(arena.lord->isScheduled(&Boss_2_1::shootFireball));
        EXPECT_FALSE(arena.lord->isScheduled(&Boss_2_1::addExplosions));
        EXPECT_TRUE(arena.lord->isScheduled(&Boss_2_1::spawnEnemy));
        EXPECT_EQ(arena.world->gameScene()->numberOfRunningActions(), 0) << "the lasting shake is over";
        for (const Enemy* biter : arena.biters) {
            EXPECT_FALSE(biter->awake);
            EXPECT_GT(biter->hitPoints, 0);
        }
        for (const auto& node : arena.world->laserBases)
            EXPECT_FALSE(static_cast<const LaserBase&>(*node).disabled);
        arena.step();
        EXPECT_EQ(arena.lord->position(), vorn::Vec2(Boss_2_1::kHiddenAt, Boss_2_1::kHiddenAt));
    }
}

}  // namespace
