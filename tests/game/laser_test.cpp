// The laser network on the real game, headless, on the lasers fixture (fixture_lasers.vls: a switch
// under a beam, a battery powering a barrier of three bases crossed by a beam it does not power, a
// sweeping turret): beams end at the terrain, turrets sweep and kill by their rules, switches hold
// their bases off, a shot battery shuts down exactly its bases once, and a beam kills by shock.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/SpriteBatchNode.h"
#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/core/PhysicObject.h"
#include "game/objects/Bullet.h"
#include "game/objects/LaserBase.h"
#include "game/objects/LaserBattery.h"
#include "game/objects/LaserSwitch.h"
#include "game/objects/LaserTurret.h"
#include "game/support/CharacterPlay.h"
#include "game/support/GameScenario.h"
#include "game/support/LevelObjects.h"
#include "game/util/Utilities.h"

namespace {

using vorn::Vec2;

const char* const kLevel = "fixture_lasers.vornlevel";
constexpr int kObjectZ = 250;
constexpr int kTurretZ = -1;
constexpr int kSharedTag = 555;
// Sprites over the objects: the shock sprite and explosions.
constexpr int kEffectZ = 255;

// Sounds of one variant, by identifier.
std::string sound(int id) {
    return Utilities::soundFileName(id);
}

// Explosions (sound 7) come in variants.
int explosionsHeard() {
    int heard = 0;
    for (const auto& entry : vorn::Audio::get().history())
        heard += entry.kind == vorn::Audio::Kind::Effect && entry.name.starts_with("explosion_");
    return heard;
}

std::string frameOf(const vorn::Sprite& sprite) {
    return sprite.spriteFrame() ? sprite.spriteFrame()->name() : "";
}

// The fixture's objects, in the order the level placed them.
struct Network {
    LaserSwitch* press;
    LaserBase* drop;  // above the switch, pointing down
    LaserBase* bars[3];
    LaserBase* across;  // over the barrier, pointing right, not powered by the battery
    LaserBattery* battery;
    LaserTurret* sentry;

    static LaserBase* bases(const GameLayer& world, size_t i) {
        return static_cast<LaserBase*>(world.laserBases.at(i).get());
    }

    explicit Network(const GameLayer& world) {
        auto base = [&](size_t i) { return static_cast<LaserBase*>(world.laserBases.at(i).get()); };
        press = static_cast<LaserSwitch*>(world.laserSwitches.at(0).get());
        drop = base(0);
        bars[0] = base(1);
        bars[1] = base(2);
        bars[2] = base(3);
        across = base(4);
        battery = static_cast<LaserBattery*>(world.laserBatteries.at(0).get());
        sentry = static_cast<LaserTurret*>(world.laserTurrets.at(0).get());
    }
};

LaserBase* placeBase(GameLayer& world, int kind, Vec2 at, int tag = 900) {
    auto base = LaserBase::createLaserBase(Utilities::append("it_laser_base_", kind, ".png").c_str());
    base->kind = kind;
    return placeObject(world.objectBatch, base, at, kObjectZ, tag, &world.laserBases);
}

LaserTurret* placeTurret(GameLayer& world, Vec2 at, int angleA, int angleB, int seconds) {
    auto turret = LaserTurret::createLaserTurret("da_laser_turret_1.png");
    turret->sweepAngleA = angleA;
    turret->sweepAngleB = angleB;
    turret->sweepDuration = seconds;
    return placeObject(world.objectBatch, turret, at, kTurretZ, kSharedTag, &world.laserTurrets);
}

// A thrown star where it is put, flying right.
Bullet* throwStarAt(GameLayer& world, Vec2 at) {
    auto star = Bullet::createBullet("throwing_star.png");
    return placeObject(world.objectBatch, star, at, kEffectZ, vorn::Node::kNoTag, &world.stars);
}

// Sprites at the effects' z-order beside the character: shock sprites and explosions.
std::vector<vorn::Sprite*> effectsOf(const GameLayer& world) {
    std::vector<vorn::Sprite*> found;
    for (const auto& child : world.objectBatch->children())
        if (child.get() != world.character && child->zOrder() == kEffectZ &&
            !dynamic_cast<Bullet*>(child.get()))
            found.push_back(static_cast<vorn::Sprite*>(child.get()));
    return found;
}

int burstsOf(const GameLayer& world) {
    int bursts = 0;
    for (const auto& child : world.children())
        bursts += dynamic_cast<vorn::ParticleSystem*>(child.get()) != nullptr;
    return bursts;
}

bool levelOver(GameScenario& game) {
    return game.scene() && game.scene()->levelOver;
}

class LaserTest : public ::testing::Test {
  protected:
    GameScenario game;
    CharacterPlay play{game, kLevel};
};

TEST_F(LaserTest, ABeamRunsFromItsBaseToTheFirstTerrainInItsDirection) {
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    const Network net(world);
    struct Case {
        const char* what;
        LaserBase* base;
        Vec2 end;
    };
    const std::vector<Case> cases = {
        {"down onto the switch's top line, above the ground", net.drop, {378, 88}},
        {"up to the ceiling block's underside", net.bars[1], {846, 288}},
        {"right to the column's face", net.across, {972, 250}},
        {"left to the column's other face", placeBase(world, 1, {1100, 250}), {1008, 250}},
        {"up into open air: 10000 points on", placeBase(world, 2, {1300, 100}), {1300, 10100}},
    };
    play.step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.base->beamEnd, c.end);
        // The world's drawing keeps what it drew, for the star test.
        const Segment& line = c.base->beamLine;
        EXPECT_EQ(std::vector<float>({line.x1, line.y1, line.x2, line.y2}),
                  std::vector<float>({c.base->position().x, c.base->position().y, c.end.x, c.end.y}));
    }
}

TEST_F(LaserTest, ALaserTurretSweepsToItsFirstAngleAndBackTheShorterWay) {
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    // One frame is 2 degrees of these sweeps: the action starts on the frame after the update that
    // runs it.
    constexpr float kFrame = 2.1f;
    LaserTurret* turret = placeTurret(world, {1200, 500}, 150, 30, 1);
    EXPECT_EQ(turret->rotation(), 30) << "resting at its second angle";
    play.step();
    const struct {
        int frames;
        float angle;
    } sweep[] = {{30, 90}, {30, 150}, {30, 90}, {30, 30}, {30, 90}};
    for (const auto& s : sweep) {
        play.step(s.frames);
        EXPECT_NEAR(turret->rotation(), s.angle, kFrame);
    }
    // At 90 degrees the beam falls straight onto the ground line.
    const Segment beam = turret->getDrawnLine();
    EXPECT_NEAR(beam.x2, 1200, 1);
    EXPECT_FLOAT_EQ(beam.y2, 72);

    // From 10 to 350 degrees through 0, never through 180.
    LaserTurret* wrap = placeTurret(world, {1200, 500}, 350, 10, 1);
    play.step(31);
    EXPECT_NEAR(std::remainder(wrap->rotation(), 360.0f), 0, kFrame);
    play.step(30);
    EXPECT_NEAR(std::remainder(wrap->rotation(), 360.0f), -10, kFrame);

    // A restart puts it back at rest; the sweep starts again from there.
    world.restartLevel();
    EXPECT_EQ(turret->rotation(), 30);
    EXPECT_EQ(turret->numberOfRunningActions(), 0);
}

TEST_F(LaserTest, ALaserTurretsBeamEndsAtTheNearestTerrainOrSixThousandPointsOn) {
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    // Straight up from x 1200 there is nothing; from under the hall's ceiling its underside.
    LaserTurret* open = placeTurret(world, {1200, 500}, -90, -90, 1);
    LaserTurret* roofed = placeTurret(world, {1700, 200}, -90, -90, 1);
    // Slanted up to the left from beside the lintel: its right face, the nearest crossing.
    LaserTurret* slanted = placeTurret(world, {1700, 200}, -135, -135, 1);
    play.step();
    EXPECT_NEAR(open->getDrawnLine().x2, 1200, 0.01);
    EXPECT_NEAR(open->getDrawnLine().y2, 6500, 0.01);
    EXPECT_NEAR(roofed->getDrawnLine().y2, 324, 0.01);
    EXPECT_NEAR(slanted->getDrawnLine().x2, 1620, 0.01);
    EXPECT_NEAR(slanted->getDrawnLine().y2, 280, 0.01);
}

TEST_F(LaserTest, ALaserTurretKillsAnOpaqueCharacterWellInsideItsBox) {
    struct Case {
        const char* what;
        float offset;  // of the character's middle from the beam, along x
        uint8_t opacity;
        bool invulnerable;
        bool kills;
    };
    const Case cases[] = {
        {"through the middle", 0, 255, false, true},
        {"19 points inside the box's edge", 38 - 21, 255, false, true},
        {"10 points inside the box's edge", 38 - 10, 255, false, false},
        {"translucent", 0, 254, false, false},
        {"invulnerable: it only bleeds", 0, 255, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameScenario caseGame;
        CharacterPlay casePlay(caseGame, kLevel);
        ASSERT_TRUE(casePlay);
        GameLayer& world = *casePlay.world();
        LaserTurret* turret = placeTurret(world, {1200, 400}, 90, 90, 1);
        casePlay.step();
        ASSERT_EQ(turret->numberOfRunningActions(), 1) << "sweeping";
        world.powers[1] = c.invulnerable;
        casePlay.body().setOpacity(c.opacity);
        vorn::Audio::get().clearHistory();
        const int burstsBefore = burstsOf(world);
        casePlay.placeAt({1200 + c.offset, 120});
        casePlay.step();
        EXPECT_EQ(world.damage > 254, c.kills);
        EXPECT_EQ(timesPlayed(sound(LaserTurret::kShockSound)), c.kills ? 1 : 0);
        EXPECT_EQ(effectsOf(world).size(), c.kills ? 1u : 0u) << "the shock sprite";
        EXPECT_EQ(burstsOf(world) - burstsBefore, c.kills ? 5 : c.invulnerable ? 1 : 0);
        // A kill stops the sweep; while the dead character lies in the beam each frame's contact stops
        // it again, and after the restart it sweeps on from where it stopped.
        EXPECT_EQ(turret->numberOfRunningActions(), c.kills ? 0 : 1);
        casePlay.step();
        EXPECT_EQ(levelOver(caseGame), c.kills);
        EXPECT_EQ(turret->numberOfRunningActions(), c.kills ? 0 : 1);
        if (!c.kills) continue;
        EXPECT_EQ(timesPlayed(sound(LaserTurret::kShockSound)), 1) << "one shock";
        caseGame.stepSeconds(1.6f);
        EXPECT_FALSE(levelOver(caseGame));
        EXPECT_EQ(turret->numberOfRunningActions(), 1);
    }
}

TEST_F(LaserTest, StandingOnASwitchHoldsItsBasesOffAndSteppingOffTurnsThemOn) {
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    const Network net(world);
    // Linked to a base of the barrier too: one press sound for each base that was on.
    const int links[] = {net.drop->tag(), net.bars[0]->tag()};
    net.press->linkedTags.assign(links);
    vorn::Audio::get().clearHistory();
    play.placeAt({378, 140});
    play.step();
    EXPECT_TRUE(net.press->pressed);
    EXPECT_EQ(frameOf(*net.press), "it_laser_switch_down.png");
    EXPECT_FALSE(net.drop->on);
    EXPECT_FALSE(net.bars[0]->on);
    EXPECT_TRUE(net.bars[1]->on) << "not linked";
    EXPECT_FALSE(levelOver(game)) << "the switch takes its base off before the base looks";
    EXPECT_EQ(world.damage, 0);
    play.step(30);
    EXPECT_EQ(timesPlayed(sound(LaserSwitch::kPressSound)), 2) << "once per base, not every frame";
    EXPECT_EQ(frameOf(*net.drop), "it_laser_base_4.png") << "dark: its still frame";
    EXPECT_EQ(net.drop->numberOfRunningActions(), 0);

    play.placeAt({500, 120});
    play.step();
    EXPECT_FALSE(net.press->pressed);
    EXPECT_EQ(frameOf(*net.press), "it_laser_switch.png");
    EXPECT_TRUE(net.drop->on);
    EXPECT_TRUE(net.bars[0]->on);
    play.step();
    EXPECT_NE(net.drop->getActionByTag(Utilities::kAnimationActionTag), nullptr) << "shining again";
    EXPECT_EQ(timesPlayed(sound(LaserSwitch::kPressSound)), 2);
}

TEST_F(LaserTest, ABaseShutDownByABatteryIgnoresItsSwitchUntilTheRestart) {
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    const Network net(world);
    net.drop->disabled = true;  // as a destroyed battery leaves it
    play.step();
    EXPECT_FALSE(net.drop->on);
    vorn::Audio::get().clearHistory();
    play.placeAt({378, 140});
    play.step(5);
    EXPECT_EQ(timesPlayed(sound(LaserSwitch::kPressSound)), 0);
    play.placeAt({500, 120});
    play.step(5);
    EXPECT_FALSE(net.drop->on) << "the switch does not turn it back on";
    EXPECT_EQ(frameOf(*net.drop), "it_laser_base_4.png");

    world.restartLevel();
    EXPECT_TRUE(net.drop->on);
    EXPECT_FALSE(net.drop->disabled);
    play.step(2);
    EXPECT_EQ(net.drop->beamEnd, Vec2(378, 88)) << "its update runs again";
    EXPECT_NE(net.drop->getActionByTag(Utilities::kAnimationActionTag), nullptr);
}

TEST_F(LaserTest, AShotBatteryShutsDownExactlyItsBasesOnce) {
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    const Network net(world);
    // A second battery powering one base of the barrier, already counted, and the beam across.
    auto second = LaserBattery::createLaserBattery("it_laser_battery.png");
    const int links[] = {net.bars[0]->tag(), net.across->tag()};
    second->linkedTags.assign(links);
    placeObject(world.objectBatch, second, {1100, 108}, kObjectZ, 901, &world.laserBatteries);
    play.step();
    vorn::Audio::get().clearHistory();

    throwStarAt(world, net.battery->position());
    play.step();
    EXPECT_FALSE(net.battery->isVisible());
    for (LaserBase* bar : net.bars) EXPECT_TRUE(bar->disabled);
    EXPECT_FALSE(net.across->disabled);
    EXPECT_FALSE(net.drop->disabled);
    EXPECT_EQ(explosionsHeard(), 3) << "one explosion a base";
    EXPECT_EQ(effectsOf(world).size(), 3u);
    for (const vorn::Sprite* explosion : effectsOf(world))
        EXPECT_EQ(explosion->position(), net.battery->position());
    EXPECT_EQ(game.scene()->numberOfRunningActions(), 1) << "the shake";
    EXPECT_TRUE(world.stars.empty()) << "the star is spent";
    play.step();
    for (LaserBase* bar : net.bars) EXPECT_FALSE(bar->on) << "dark from its next update";

    // A hidden battery takes no more stars.
    throwStarAt(world, net.battery->position());
    play.step();
    EXPECT_EQ(explosionsHeard(), 3);

    // Of the second battery's two bases, only the one still powered explodes.
    throwStarAt(world, second->position());
    play.step();
    EXPECT_EQ(explosionsHeard(), 4);
    EXPECT_TRUE(net.across->disabled);

    world.restartLevel();
    EXPECT_TRUE(net.battery->isVisible());
    EXPECT_TRUE(second->isVisible());
    play.step();
    for (LaserBase* bar : net.bars) EXPECT_TRUE(bar->on && !bar->disabled);
    EXPECT_TRUE(net.across->on && !net.across->disabled);
}

TEST_F(LaserTest, ABeamKillsByShockWithSquirtsAfter) {
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    const Network net(world);
    const size_t stainsBefore = world.bloodSprites.size();
    vorn::Audio::get().clearHistory();
    // Left of the first bar, the character's box meets its beam alone.
    play.placeAt({775, 120});
    const int burstsBefore = burstsOf(world);
    play.step();
    EXPECT_EQ(world.damage, LaserBase::kKillDamage);
    EXPECT_EQ(world.deathKind, PhysicObject::kDeathPlain);
    EXPECT_EQ(burstsOf(world) - burstsBefore, 5);
    EXPECT_EQ(timesPlayed(sound(LaserBase::kShockSound)), 1);
    const std::vector<vorn::Sprite*> shock = effectsOf(world);
    ASSERT_EQ(shock.size(), 1u);
    EXPECT_EQ(shock[0]->position(), play.body().position());
    EXPECT_FALSE(levelOver(game)) << "the death comes with the next frame";

    play.step();
    EXPECT_TRUE(levelOver(game));
    EXPECT_EQ(timesPlayed(sound(LaserBase::kShockSound)), 1) << "one shock";
    EXPECT_EQ(effectsOf(world).size(), 1u) << "no body-part burst beside it";
    EXPECT_EQ(world.bloodSprites.size(), stainsBefore + 1) << "the death's own stain";

    // Five squirts, 0.1 s apart: two more stains, then the base stops squirting.
    play.step(30);
    EXPECT_EQ(net.bars[0]->squirtsLeft, 0);
    EXPECT_FALSE(net.bars[0]->isScheduled(&LaserBase::addAdditionalSquirts));
    EXPECT_EQ(world.bloodSprites.size(), stainsBefore + 3);

    // The shock has played out and its sprite is gone; the level restarts 1.5 s after the death.
    game.stepSeconds(1.5f);
    EXPECT_TRUE(effectsOf(world).empty());
    EXPECT_FALSE(levelOver(game));
    EXPECT_EQ(world.damage, 0);
}

TEST_F(LaserTest, ABaseKillsAnInvisibleOrTranslucentCharacterAndOnlyBleedsAnInvulnerableOne) {
    struct Case {
        const char* what;
        bool visible;
        uint8_t opacity;
        bool invulnerable;
        bool inWater;
        int bursts;
    };
    const Case cases[] = {
        {"hidden", false, 255, false, false, 5},
        {"translucent", true, 40, false, false, 5},
        {"invulnerable: one burst, no harm", true, 255, true, false, 1},
        {"in water: the water reddens instead of bursts", true, 255, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameScenario caseGame;
        CharacterPlay casePlay(caseGame, kLevel);
        ASSERT_TRUE(casePlay);
        GameLayer& world = *casePlay.world();
        world.powers[1] = c.invulnerable;
        casePlay.body().setVisible(c.visible);
        casePlay.body().setOpacity(c.opacity);
        if (c.inWater)
            placeObject(world.objectBatch, vorn::Sprite::create("water_1.png"), {775, 120}, 1000,
                        vorn::Node::kNoTag, &world.waterTiles);
        vorn::Audio::get().clearHistory();
        casePlay.placeAt({775, 120});
        const int burstsBefore = burstsOf(world);
        casePlay.step();
        EXPECT_EQ(world.damage > 254, !c.invulnerable);
        EXPECT_EQ(timesPlayed(sound(LaserBase::kShockSound)), c.invulnerable ? 0 : 1);
        EXPECT_EQ(effectsOf(world).size(), c.invulnerable ? 0u : 1u);
        EXPECT_EQ(burstsOf(world) - burstsBefore, c.bursts);
    }
}

// The lines a drawing hands to the renderer: their ends and widths.
class LineRecorder : public vorn::NullRenderer {
  public:
    struct Line {
        Vec2 from, to;
        float width;
    };
    std::vector<Line> lines;
    void drawTriangles(vorn::Texture* texture, const vorn::Vertex* v, int count, const int32_t* indices,
                       int indexCount, vorn::BlendMode blend) override {
        NullRenderer::drawTriangles(texture, v, count, indices, indexCount, blend);
        // A line is one quad: its two long sides start at `from` and end at `to`.
        const Vec2 a(v[0].x, v[0].y), b(v[1].x, v[1].y), c(v[2].x, v[2].y), d(v[3].x, v[3].y);
        lines.push_back({(a + d) / 2, (b + c) / 2, a.distance(d)});
    }
};

TEST_F(LaserTest, TheWorldDrawsEachShiningBaseSixWideAndEachTurretTenWide) {
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    const Network net(world);
    auto drawn = [&] {
        LineRecorder recorder;
        world.drawAfterChildren(recorder, vorn::AffineTransform::identity());
        return recorder.lines;
    };
    std::vector<LineRecorder::Line> lines = drawn();
    ASSERT_EQ(lines.size(), 6u) << "five bases and the turret";
    for (size_t i = 0; i < 5; ++i) {
        const LaserBase& base = *net.bases(world, i);
        EXPECT_NEAR(lines[i].width, 6, 0.01);
        EXPECT_NEAR(lines[i].from.distance(base.position()), 0, 0.01);
        EXPECT_NEAR(lines[i].to.distance(base.beamEnd), 0, 0.01);
    }
    EXPECT_NEAR(lines[5].width, 10, 0.01);
    const Segment beam = net.sentry->getDrawnLine();
    EXPECT_NEAR(lines[5].to.distance({beam.x2, beam.y2}), 0, 0.01);
    EXPECT_EQ(lines[0].to, Vec2(378, 88));

    // Held off by its switch, or shut down by the battery, a base is not drawn.
    play.placeAt({378, 140});
    play.step();
    net.bars[1]->disabled = true;
    lines = drawn();
    EXPECT_EQ(lines.size(), 4u);
    // A line of a turret that has not cast its beam yet has no length and draws nothing.
    placeTurret(world, {1200, 500}, 90, 90, 1);
    EXPECT_EQ(drawn().size(), 4u);
}

// A level of many floors and ceilings with switches among them: the switch tops count among the
// horizontal lines, so the last floor of the level is still there to stand on.
TEST(LaserSwitchFloors, EveryFloorAndCeilingStaysInTheCollisionLinesBesideTheSwitchTops) {
    GameScenario game;
    constexpr int kTiles = 60;
    constexpr int kSwitches = 8;
    std::string pieces;
    int tag = 1;
    auto add = [&](const std::string& piece) { pieces += (pieces.empty() ? "" : ", ") + piece; };
    for (int i = 0; i < kTiles; ++i)
        add("[" + std::to_string(tag++) + ", 0, 0, 0, \"gr_0_1_9.png\", " + std::to_string(500 + 36 * i) +
            ", 300, 1, 0, 0, 1, []]");
    for (int i = 0; i < kSwitches; ++i)
        add("[" + std::to_string(tag++) + ", 0, 0, 0, \"it_laser_switch.png\", " +
            std::to_string(200 + 300 * i) + ", 92, 0, 0, 0, 0, []]");
    add("[" + std::to_string(tag++) + ", 0, 0, 0, \"it_character.png\", 162, 120, 0, 0, 0, 0, []]");
    const std::string path = game.writeFile("floors.vornlevel", "{\"pieces\": [" + pieces + "]}");
    ASSERT_TRUE(game.startLevel(path));
    GameLayer& world = *game.world();
    ASSERT_EQ(world.laserSwitches.size(), size_t(kSwitches));
    const size_t lines = 1 + kSwitches + 2 * kTiles;
    EXPECT_EQ(GameLayer::physicHoritontal.size(), lines);
    EXPECT_EQ(world.horizontalSegmentCount, int(lines));
    // The ground, the switch tops, the floors, then the ceilings: the last tile's ceiling is last.
    const float lastX = 500 + 36 * (kTiles - 1);
    const Segment& lastFloor = GameLayer::physicHoritontal[1 + kSwitches + kTiles - 1];
    EXPECT_EQ(std::vector<float>({lastFloor.x1, lastFloor.y1, lastFloor.x2}),
              std::vector<float>({lastX - 18, 318, lastX + 18}));
    const Segment& lastCeiling = GameLayer::physicHoritontal[lines - 1];
    EXPECT_EQ(std::vector<float>({lastCeiling.x1, lastCeiling.y1}), std::vector<float>({lastX - 18, 282}));
    // And the ray tests see it: a ray down onto the last tile stops at its top.
    EXPECT_EQ(Utilities::rayCastHitPositionTest({lastX, 600}, {lastX, -600}), Vec2(lastX, 318));
}

TEST(LaserTurretPlacement, ASweepOfNoTimeInALevelFileTakesOneSecondAndSaysSo) {
    GameScenario game;
    const std::string path =
        game.writeFile("sweep.vornlevel",
                       R"({"pieces": [[1, 80, 0, 200, "da_laser_turret_1.png", 600, 300, 0, 0, 0, 0, []],)"
                       R"( [2, 0, 0, 0, "it_character.png", 162, 120, 0, 0, 0, 0, []]]})");
    vorn::clearLogHistory();
    ASSERT_TRUE(game.startLevel(path));
    GameLayer& world = *game.world();
    ASSERT_EQ(world.laserTurrets.size(), 1u);
    const auto& turret = static_cast<const LaserTurret&>(*world.laserTurrets[0]);
    EXPECT_EQ(turret.sweepAngleB, 80);
    EXPECT_EQ(turret.sweepAngleA, 200);
    EXPECT_EQ(turret.sweepDuration, 1);
    int lines = 0;
    for (const std::string& line : vorn::logHistory())
        lines += line.find("sweepDuration 0") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

}  // namespace
