// Mines on the real game, headless: the character coming within 85 points lights a fuse of
// 2 / fuseSpeed seconds; the explosion kills within 180 points and lights the fuses of the mines within
// 225 with its own fuse speed (1 / fuseSpeed) and its own art, so a chain runs mine by mine; a spent
// mine never goes off again; a restart puts every mine back idle. Mines anywhere a level file may put
// them are safe.

#include "game/objects/Mine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/resources/SpriteFrame.h"
#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/core/PhysicObject.h"
#include "game/support/CharacterPlay.h"
#include "game/support/GameScenario.h"
#include "game/support/LevelObjects.h"

namespace {

const char* const kLevel = "fixture_mines.vornlevel";
const char* const kDeathSound = "death_saw_0.wav";
constexpr float kStandingY = 120;
// A character standing on the ground has its middle this far above a mine lying there.
constexpr float kAboveMine = 30;
// Far from every mine of the fixture.
constexpr float kSafeX = 300;

std::string frameOf(const vorn::Sprite& sprite) {
    return sprite.spriteFrame() ? sprite.spriteFrame()->name() : "";
}

Mine* mineAt(const GameLayer& world, float x) {
    for (Mine* mine : objectsOf<Mine>(world.objectBatch))
        if (mine->position().x == x) return mine;
    ADD_FAILURE() << "no mine at x " << x;
    return nullptr;
}

int explosionsHeard() {
    int heard = 0;
    for (const auto& entry : vorn::Audio::get().history())
        heard += entry.kind == vorn::Audio::Kind::Effect && entry.name.rfind("explosion_", 0) == 0;
    return heard;
}

// The fixture's chain, 200 points apart: kind 1 fuse 2, kind 3 fuse 1, kind 4 fuse 4; empty if any is
// missing.
std::vector<Mine*> chainOfThree(const GameLayer& world) {
    std::vector<Mine*> mines;
    for (float x : {1500.0f, 1700.0f, 1900.0f})
        if (Mine* mine = mineAt(world, x)) mines.push_back(mine);
    return mines.size() == 3 ? mines : std::vector<Mine*>{};
}

bool fuseBurning(const Mine& mine) {
    return mine.isScheduled(&Mine::explodeMine);
}

// The character steps next to the mine until its fuse is lit, then is taken to `to` (its middle).
void lightWithCharacter(CharacterPlay& play, const Mine& mine, vorn::Vec2 to) {
    play.placeAt(vorn::Vec2(mine.position().x - 40, kStandingY));
    const int frames = play.stepUntil([&] { return fuseBurning(mine); }, 5);
    ASSERT_LT(frames, 5) << "the fuse was not lit";
    play.placeAt(to);
}

TEST(MineTest, TheFuseBurnsTwoSecondsOverTheFuseSpeed) {
    struct Case {
        float x;
        int kind;
        float fuseSpeed;
    };
    for (const Case c : {Case{600, 2, 2}, Case{2600, 1, 1}, Case{3000, 2, 4}}) {
        SCOPED_TRACE("fuse speed " + std::to_string(int(c.fuseSpeed)));
        GameScenario game;
        CharacterPlay play(game, kLevel);
        ASSERT_TRUE(play);
        Mine* mine = mineAt(*play.world(), c.x);
        ASSERT_TRUE(mine);
        EXPECT_EQ(mine->kind, c.kind);
        EXPECT_EQ(mine->fuseSpeed, c.fuseSpeed);
        EXPECT_EQ(frameOf(*mine), "it_mine_" + std::to_string(c.kind) + ".png");
        // Not at 85 points.
        play.placeAt(vorn::Vec2(c.x - std::sqrt(85.0f * 85 - kAboveMine * kAboveMine) - 0.5f, kStandingY));
        play.step(3);
        EXPECT_FALSE(fuseBurning(*mine));

        vorn::Audio::get().clearHistory();
        lightWithCharacter(play, *mine, vorn::Vec2(kSafeX, kStandingY));
        EXPECT_FALSE(mine->isScheduled(&Mine::updateMine)) << "lit once";
        std::map<std::string, int> shown;
        const int frames = play.stepUntil(
            [&] {
                ++shown[frameOf(*mine)];
                return !mine->isVisible();
            },
            200);
        EXPECT_NEAR(frames, 120 / c.fuseSpeed, 1.5f);
        // The fuse animation of its own art: its frame and its lit frame in turn.
        EXPECT_GT(shown["it_mine_" + std::to_string(c.kind) + "_on.png"], 0);
        EXPECT_EQ(shown.size(), 2u);
        EXPECT_EQ(explosionsHeard(), 1);
        EXPECT_EQ(mine->numberOfRunningActions(), 0);
        EXPECT_EQ(play.world()->damage, 0) << "far from the blast";
        play.step(200);
        EXPECT_EQ(explosionsHeard(), 1);
    }
}

// The blast reaches strictly less than 180 points from the mine to the character's middle.
TEST(MineTest, TheBlastKillsWithin180Points) {
    struct Case {
        float distance;
        bool invulnerable;
        bool dies;
    };
    for (const Case c : {Case{179, false, true}, Case{181, false, false}, Case{60, true, false}}) {
        SCOPED_TRACE(std::to_string(int(c.distance)) + (c.invulnerable ? " invulnerable" : ""));
        GameScenario game;
        CharacterPlay play(game, kLevel);
        ASSERT_TRUE(play);
        GameLayer& world = *play.world();
        world.powers[1] = c.invulnerable;
        Mine* mine = mineAt(world, 600);
        ASSERT_TRUE(mine);
        const float dx = std::sqrt(c.distance * c.distance - kAboveMine * kAboveMine);
        lightWithCharacter(play, *mine, vorn::Vec2(600 + dx, kStandingY));
        ASSERT_NEAR(play.body().getMiddlePosition().distance(mine->position()), c.distance, 0.01f);
        world.deathKind = PhysicObject::kDeathShot;
        vorn::Audio::get().clearHistory();
        play.stepUntil([&] { return !mine->isVisible(); }, 70);
        ASSERT_FALSE(mine->isVisible());
        EXPECT_EQ(world.damage, c.dies ? Mine::kDamage : 0);
        EXPECT_EQ(timesPlayed(kDeathSound), c.dies ? 1 : 0);
        if (c.dies) {
            EXPECT_EQ(world.deathKind, PhysicObject::kDeathPlain);
        }
        play.step();
        EXPECT_EQ(game.scene()->levelOver, c.dies);
    }
}

// Three mines 200 points apart: the first, lit by the character, lights the second with its own fuse
// speed 2 (0.5 s) and art 1; the second lights the third with fuse speed 1 (1 s) and art 3, and the
// first again, which is spent and stays so.
TEST(MineTest, AChainOfThreePassesOnTheExplodersKindAndFuse) {
    GameScenario game;
    CharacterPlay play(game, kLevel);
    ASSERT_TRUE(play);
    const std::vector<Mine*> mines = chainOfThree(*play.world());
    ASSERT_EQ(mines.size(), 3u);
    Mine* first = mines[0];
    Mine* second = mines[1];
    Mine* third = mines[2];
    ASSERT_EQ(std::vector<int>({first->kind, second->kind, third->kind}), std::vector<int>({1, 3, 4}));

    vorn::Audio::get().clearHistory();
    lightWithCharacter(play, *first, vorn::Vec2(kSafeX, kStandingY));
    std::vector<int> wentOff(3, -1), litAt(3, -1);
    std::vector<std::map<std::string, int>> shown(3);
    litAt[0] = 0;
    for (int frame = 1; frame <= 300; ++frame) {
        play.step();
        for (size_t i = 0; i < 3; ++i) {
            if (litAt[i] < 0 && fuseBurning(*mines[i])) litAt[i] = frame;
            if (wentOff[i] < 0 && !mines[i]->isVisible()) wentOff[i] = frame;
            if (litAt[i] >= 0 && litAt[i] < frame && wentOff[i] < 0) ++shown[i][frameOf(*mines[i])];
        }
    }
    ASSERT_TRUE(wentOff[0] > 0 && wentOff[1] > 0 && wentOff[2] > 0);
    EXPECT_NEAR(wentOff[0], 60, 1.5f) << "2 / 2 s";
    EXPECT_EQ(litAt[1], wentOff[0]) << "lit by the first's explosion";
    EXPECT_NEAR(wentOff[1] - wentOff[0], 30, 1.5f) << "1 / 2 s: the first's fuse speed";
    EXPECT_EQ(litAt[2], wentOff[1]);
    EXPECT_NEAR(wentOff[2] - wentOff[1], 60, 1.5f) << "1 / 1 s: the second's fuse speed, not the third's 4";
    // The art of the mine that lit it.
    for (const auto& [frameName, frames] : shown[1])
        EXPECT_EQ(frameName.rfind("it_mine_1", 0), 0u) << frameName;
    for (const auto& [frameName, frames] : shown[2])
        EXPECT_EQ(frameName.rfind("it_mine_3", 0), 0u) << frameName;
    EXPECT_EQ(explosionsHeard(), 3) << "each went off once";
    EXPECT_EQ(second->kind, 3) << "its own kind is kept";
    EXPECT_EQ(second->fuseSpeed, 1);
    EXPECT_FALSE(fuseBurning(*first));
}

// A restart returns every mine to idle: shown whole in its own art, watching for the character again,
// and a fuse that was burning is put out.
TEST(MineTest, ARestartPutsEveryMineBackIdle) {
    GameScenario game;
    CharacterPlay play(game, kLevel);
    ASSERT_TRUE(play);
    const std::vector<Mine*> mines = chainOfThree(*play.world());
    ASSERT_EQ(mines.size(), 3u);
    Mine* first = mines[0];
    Mine* second = mines[1];
    Mine* third = mines[2];
    lightWithCharacter(play, *first, vorn::Vec2(kSafeX, kStandingY));
    // The first spent, the second's fuse burning, the third untouched.
    play.stepUntil([&] { return !first->isVisible(); }, 70);
    play.step(5);
    ASSERT_TRUE(fuseBurning(*second));

    play.world()->restartLevel();
    for (int round = 0; round < 2; ++round) {
        for (Mine* mine : {first, second, third}) {
            SCOPED_TRACE("kind " + std::to_string(mine->kind));
            EXPECT_TRUE(mine->isVisible());
            EXPECT_EQ(frameOf(*mine), "it_mine_" + std::to_string(mine->kind) + ".png");
            EXPECT_EQ(mine->numberOfRunningActions(), 0);
            EXPECT_FALSE(fuseBurning(*mine));
            EXPECT_TRUE(mine->isScheduled(&Mine::updateMine));
        }
        // Twice, as every reset may run: the same state.
        for (Mine* mine : {first, second, third}) mine->reset();
    }
    vorn::Audio::get().clearHistory();
    play.step(180);
    EXPECT_EQ(explosionsHeard(), 0) << "the burning fuse was put out";
    lightWithCharacter(play, *first, vorn::Vec2(kSafeX, kStandingY));
    EXPECT_TRUE(fuseBurning(*first)) << "and it can be set off again";
}

// What a level file from elsewhere may hold: a mine whose name gives no kind takes the first; a row of
// 40 mines 200 points apart running past the start and off the level's left edge goes off mine by mine,
// each once; mines at the ends of the coordinates a level file may carry go off alone, out of reach.
TEST(MineTest, MinesAnywhereAFileMayPutThemAreSafe) {
    GameScenario game;
    std::string pieces = R"([1, 0, 0, 0, "it_character.png", 162, 120, 0, 0, 0, 0, []],
[2, 0, 0, 0, "it_end.png", 3000, 126, 0, 0, 0, 0, []],
[3, 0, 1, 0, "it_mine.png", 700, 90, 0, 0, 0, 0, []],
[4, 0, 1, 0, "it_mine_1.png", -1000000, 90, 0, 0, 0, 0, []],
[5, 0, 1, 0, "it_mine_1.png", 1000000, -1000000, 0, 0, 0, 0, []])";
    // Never within 85 points of the start, so nothing goes off before it is told to.
    constexpr int kRow = 40;
    constexpr int kRowStart = 1050;
    for (int i = 0; i < kRow; ++i)
        pieces += ",\n[" + std::to_string(10 + i) + R"(, 0, 8, 0, "it_mine_2.png", )" +
                  std::to_string(kRowStart - 200 * i) + ", 90, 0, 0, 0, 0, []]";
    vorn::clearLogHistory();
    GameScene* scene =
        game.startLevel(game.writeFile("mines.vornlevel", "{\"pieces\": [\n" + pieces + "\n]}"));
    ASSERT_TRUE(scene);
    GameLayer& world = *scene->gameLayer;
    // Settled at the start (its fall from the origin restarts the level once).
    for (int i = 0; i < 120 && !(world.character->onGround && world.wasOnGround); ++i) game.step(1);
    ASSERT_TRUE(world.character->onGround);
    // The character stands in the row; this is about the mines.
    world.powers[1] = true;
    ASSERT_EQ(world.mines.size(), size_t(kRow + 3));
    EXPECT_TRUE(vorn::logContains("piece 3 (it_mine.png) names no mine kind 1 to 4; kind 1 is used"));
    Mine* plain = mineAt(world, 700);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->kind, 1);
    EXPECT_EQ(frameOf(*plain), "it_mine_1.png") << "shown in the first kind's art since the restart";

    for (float x : {float(kRowStart), -1000000.0f, 1000000.0f}) {
        Mine* mine = mineAt(world, x);
        ASSERT_TRUE(mine);
        mine->explodeMine(0);
    }
    // Gone off, one after another down the row, and none back.
    int lastFrame = 0;
    for (int frame = 1; frame <= 600; ++frame) {
        game.step(1);
        int shown = 0;
        for (const auto& node : world.mines) shown += node->isVisible();
        if (shown > 0) lastFrame = frame;
    }
    for (const auto& node : world.mines) {
        EXPECT_FALSE(node->isVisible()) << "still there: " << node->position().x << "," << node->position().y;
        EXPECT_FALSE(fuseBurning(*static_cast<Mine*>(node.get())));
    }
    // 39 links of 1 / 8 s (7.5 frames, so 8 or more each) down the row, not all at once.
    EXPECT_GE(lastFrame, 39 * 7);
    EXPECT_LT(lastFrame, 600);
}

}  // namespace
