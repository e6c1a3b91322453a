// The serpent on its own arena (world 1 level 30), headless: the first serpent 2.0 s after the opening
// restart, each next one halfway through the run before it, out of the wall its head last passed and
// at another height; leg times from 2.3 s down to 1.3 s as lives go; one wound per tail, stars on the
// body or head spent for nothing; the burst after the fifth wound; several stars in a frame; the hole
// choice that cannot loop or index past the holes; a bite, the death wait and invulnerability.

#include "game/bosses/Boss_1_2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/SpriteBatchNode.h"
#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/core/PhysicObject.h"
#include "game/core/Power.h"
#include "game/objects/LaserBase.h"
#include "game/support/CharacterPlay.h"
#include "game/support/GameScenario.h"
#include "game/support/Stars.h"
#include "game/util/Utilities.h"

namespace {

// The roof of the exit's cage, where no serpent reaches, and the floor beside it.
const vorn::Vec2 kRoof(1348, 264);
constexpr float kFloorY = 120;
constexpr float kLeftWallHoles = 982;
constexpr float kRightWallHoles = 1826;

vorn::Vec2 centre(const vorn::Rect& r) {
    return {r.midX(), r.midY()};
}

struct Arena {
    GameScenario game;
    CharacterPlay play{game, GameScenario::packLevel("1_30.vornlevel"), 1, 30};
    GameLayer& world = *play.world();
    Boss_1_2& serpent = *dynamic_cast<Boss_1_2*>(world.boss);

    Arena() { play.placeAt(kRoof); }
    vorn::Sprite* head(size_t i) const {
        return i < serpent.snakes.size() ? serpent.snakes[i].get() : nullptr;
    }
    // Steps until a serpent comes out; the frames stepped.
    int untilSnakes(size_t count, int limit) {
        return play.stepUntil([&] { return serpent.snakes.size() >= count; }, limit);
    }
    Bullet* starAtTail(const vorn::Sprite& h) {
        const vorn::Rect t = Boss_1_2::rectsOf(h).tail;
        return putStar(world, {t.origin.x + 48, t.origin.y + 48}, 90);
    }
};

TEST(SerpentBossTest, TheArenaHasEightHolesInTwoColumnsAtFourHeightsAndAHiddenController) {
    Arena a;
    ASSERT_EQ(a.world.bossHoles.size(), 8u);
    std::set<int> columns, heights;
    for (const auto& hole : a.world.bossHoles) {
        columns.insert(int(hole->position().x));
        heights.insert(int(hole->position().y));
        EXPECT_FALSE(hole->isVisible());
        ASSERT_NE(hole->userObject(), nullptr) << "the rim";
    }
    EXPECT_EQ(columns, (std::set<int>{int(kLeftWallHoles), int(kRightWallHoles)}));
    EXPECT_GE(heights.size(), 3u);
    EXPECT_FALSE(a.serpent.isVisible()) << "an unseen controller, through the opening restart too";
    // The fixed view: the arena's left edge at the screen's, wherever the character goes.
    EXPECT_FLOAT_EQ(a.world.position().x, -925 * a.world.scale());
    a.play.placeAt({1750, kFloorY});
    a.play.step();
    EXPECT_FLOAT_EQ(a.world.position().x, -925 * a.world.scale());
}

TEST(SerpentBossTest, SerpentsComeOneAfterTheOtherFromTheWallLastPassedAtAnotherHeight) {
    Arena a;
    // The opening restart ran a few frames before the character settled; the first comes 2.0 s after it.
    const int first = a.untilSnakes(1, 150);
    EXPECT_GT(first, 100);
    EXPECT_LT(first, 121);
    std::vector<vorn::Vec2> spawns;
    std::vector<float> otherY;
    vorn::Sprite* last = a.head(0);
    spawns.push_back(last->position());
    otherY.push_back(-1000);
    for (int i = 0; i < 60 * 20 && spawns.size() < 8; ++i) {
        a.play.step();
        vorn::Sprite* newest = a.head(a.serpent.snakes.size() - 1);
        if (!newest || newest == last) continue;
        last = newest;
        spawns.push_back(newest->position());
        otherY.push_back(a.serpent.snakes.size() > 1 ? a.head(0)->position().y : -1000);
    }
    ASSERT_GE(spawns.size(), 8u);
    for (size_t i = 1; i < spawns.size(); ++i) {
        // Each comes out of the other wall (a head starts a little inside its hole's edge), heading across.
        const bool fromLeft = spawns[i].x < 1400, wasLeft = spawns[i - 1].x < 1400;
        EXPECT_NE(fromLeft, wasLeft) << "serpent " << i;
        EXPECT_GT(std::fabs(spawns[i].y - otherY[i]), 49) << "serpent " << i << " at another height";
    }
}

TEST(SerpentBossTest, LegTimesShortenFromTwoPointThreeToOnePointThreeSecondsAsLivesGo) {
    const float legs[] = {2.3f, 2.1f, 1.8f, 1.6f, 1.3f};
    for (int lives = 5; lives >= 1; --lives) {
        Arena a;
        a.serpent.lives = lives;
        a.serpent.unschedule(&Boss_1_2::startBoss);
        a.serpent.spawnSnake();
        ASSERT_EQ(a.serpent.snakes.size(), 1u);
        vorn::Sprite& h = *a.head(0);
        const float from = h.position().x;
        a.play.step(30);
        const float expected = 1200 * 0.5f / legs[5 - lives];
        EXPECT_NEAR(std::fabs(h.position().x - from), expected, 2.0f) << lives << " lives";
        EXPECT_FLOAT_EQ(a.serpent.legSeconds(), legs[5 - lives]);
    }
}

TEST(SerpentBossTest, ATailIsWoundedOnceAndTheBodyAndHeadStopStarsForNothing) {
    Arena a;
    a.untilSnakes(1, 150);
    a.play.step(60);
    vorn::Sprite& h = *a.head(0);
    const vorn::RefPtr<Bullet> onBody(putStar(a.world, centre(Boss_1_2::rectsOf(h).body), 90));
    const vorn::RefPtr<Bullet> onHead(putStar(a.world, centre(Boss_1_2::rectsOf(h).head), 90));
    a.play.step();
    EXPECT_EQ(a.serpent.lives, 5);
    EXPECT_EQ(onBody->parent(), nullptr);
    EXPECT_EQ(onHead->parent(), nullptr);
    EXPECT_TRUE(a.world.stars.empty());

    const vorn::RefPtr<Bullet> first(a.starAtTail(h));
    a.play.step();
    EXPECT_EQ(a.serpent.lives, 4);
    EXPECT_EQ(h.tag(), Boss_1_2::kWoundedTag);
    EXPECT_EQ(first->parent(), nullptr);
    const vorn::RefPtr<Bullet> again(a.starAtTail(h));
    a.play.step();
    EXPECT_EQ(a.serpent.lives, 4) << "one wound per tail";
    EXPECT_EQ(again->parent(), nullptr) << "still spent";
    // The wounded serpent goes back; the next chain starts 2.0 s after the wound.
    EXPECT_TRUE(a.serpent.isScheduled(&Boss_1_2::startBoss));
    const vorn::RefPtr<vorn::Sprite> held(&h);
    a.play.step(95);
    EXPECT_EQ(h.parent(), nullptr) << "withdrawn in 1.5 s and removed";
    EXPECT_TRUE(a.serpent.snakes.empty());
    a.play.step(30);
    EXPECT_EQ(a.serpent.snakes.size(), 1u);
}

TEST(SerpentBossTest, AfterTheFifthWoundTheSerpentsStopAndBurstAndEveryLaserGoesDark) {
    Arena a;
    a.untilSnakes(2, 60 * 6);
    ASSERT_EQ(a.serpent.snakes.size(), 2u);
    a.serpent.lives = 1;
    // Both tails struck in one frame: the death ends the scan, so lives stop at 0.
    const vorn::RefPtr<Bullet> one(a.starAtTail(*a.head(0)));
    const vorn::RefPtr<Bullet> two(a.starAtTail(*a.head(1)));
    a.play.step();
    const vorn::Vec2 at0 = a.head(0)->position(), at1 = a.head(1)->position();
    EXPECT_EQ(a.serpent.lives, 0);
    EXPECT_TRUE(a.serpent.dead());
    EXPECT_EQ(one->parent(), nullptr);
    EXPECT_NE(two->parent(), nullptr) << "after the death a star counts for nothing";
    for (const auto& node : a.world.laserBases) EXPECT_TRUE(static_cast<LaserBase&>(*node).disabled);
    a.play.step(3);
    EXPECT_EQ(a.head(0)->position(), at0) << "stopped where they were";
    EXPECT_EQ(a.head(1)->position(), at1);
    // Sixteen parts (two heads of eight), one every 0.05 s, then the heads go.
    const size_t parts = a.head(0)->children().size() + a.head(1)->children().size();
    EXPECT_LT(parts, 16u);
    a.play.step(60);
    EXPECT_EQ(a.head(0)->children().size() + a.head(1)->children().size(), 0u);
    EXPECT_FALSE(a.head(0)->isVisible());
    EXPECT_FALSE(a.head(1)->isVisible());
    EXPECT_FALSE(a.serpent.isScheduled(&Boss_1_2::explodeParts));
    EXPECT_FALSE(a.serpent.isScheduled(&Boss_1_2::updateBoss_1_2));
}

TEST(SerpentBossTest, TheHoleChoiceGivesUpWithALogLineWhenNoHoleQualifies) {
    Arena a;
    a.untilSnakes(1, 150);
    const float y = a.head(0)->position().y;
    // Only holes at the height of the serpent under way, then none at all.
    NodeList kept;
    for (const auto& hole : a.world.bossHoles)
        if (std::fabs(hole->position().y - y) < 1) kept.push_back(hole);
    ASSERT_EQ(kept.size(), 2u);
    a.world.bossHoles = kept;
    vorn::clearLogHistory();
    a.serpent.spawnSnake();
    a.world.bossHoles.clear();
    a.serpent.spawnSnake();
    const std::vector<std::string> lines = vorn::logHistory();
    EXPECT_EQ(a.serpent.snakes.size(), 1u) << "no serpent came out";
    int gaveUp = 0;
    for (const std::string& line : lines) gaveUp += line.find("none comes out") != std::string::npos;
    EXPECT_EQ(gaveUp, 2);
    EXPECT_TRUE(vorn::logContains("There is 0 holes."));
}

TEST(SerpentBossTest, ABiteKillsAndSendsThemBackButUnderInvulnerabilityItOnlyBleedsAndIsWon) {
    {
        Arena a;
        a.play.placeAt({1100, kFloorY});
        a.play.stepUntil([&] { return a.game.scene()->levelOver; }, 60 * 12);
        ASSERT_TRUE(a.game.scene()->levelOver) << "a serpent along the floor";
        EXPECT_FALSE(a.serpent.isScheduled(&Boss_1_2::updateBoss_1_2)) << "frozen until the restart";
        // The restart: five lives, no serpent, the holes shut, the controller hidden, the next in 2.0 s.
        a.play.stepUntil([&] { return !a.game.scene()->levelOver; }, 120);
        EXPECT_EQ(a.serpent.lives, 5);
        EXPECT_TRUE(a.serpent.snakes.empty());
        EXPECT_FALSE(a.serpent.isVisible());
        for (const auto& hole : a.world.bossHoles) EXPECT_FALSE(hole->isVisible());
        EXPECT_TRUE(a.serpent.isScheduled(&Boss_1_2::startBoss));
    }
    Arena a;
    a.world.powers[Power::Invulnerability] = true;
    a.play.placeAt({1100, kFloorY});
    a.untilSnakes(1, 150);
    a.play.step(30);
    // Inside a serpent's body for a third of a second: one bleed, and the serpent goes on.
    for (int i = 0; i < 20; ++i) {
        const Boss_1_2::SnakeRects r = Boss_1_2::rectsOf(*a.head(0));
        a.play.placeAt({r.body.midX(), r.body.midY()});
        a.play.step();
    }
    EXPECT_FALSE(a.game.scene()->levelOver);
    EXPECT_TRUE(a.serpent.isScheduled(&Boss_1_2::updateBoss_1_2)) << "it never stops for the touch";
    EXPECT_EQ(a.world.damage, 0);
    for (int i = 0; i < 60 * 40 && !a.serpent.dead(); ++i) {
        a.play.placeAt({1100, kFloorY});
        a.play.step();
        // A star into each tail as it comes by.
        for (const auto& h : a.serpent.snakes) {
            const Boss_1_2::SnakeRects r = Boss_1_2::rectsOf(*h);
            if (h->tag() != Boss_1_2::kWoundedTag && r.tail.origin.x > 1000 && r.tail.origin.x < 1700)
                a.starAtTail(*h);
        }
    }
    EXPECT_FALSE(a.game.scene()->levelOver);
    EXPECT_TRUE(a.serpent.dead()) << "won all the same";
}

}  // namespace
