// Teleporter pairs on the real game, headless: the character and thrown stars come out at the partner,
// which alone rests for 0.6 s; nothing passes while the level is over, and a teleporter whose partner
// is missing takes nothing.

#include "game/objects/Teleporter.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Log.h"
#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/core/PhysicObject.h"
#include "game/objects/Item.h"
#include "game/support/CharacterPlay.h"
#include "game/support/GameScenario.h"
#include "game/support/LevelObjects.h"

namespace {

const char* const kLevel = "fixture_teleporters.vornlevel";
const char* const kSound = "teleport_0.wav";
constexpr int kTeleporterZ = 300;
// A teleporter's 120-point art standing on the ground line.
constexpr float kTeleporterY = 72 + 60;

// A teleporter whose partner is missing, which only a level file from elsewhere could hold.
Teleporter* placeTeleporter(GameLayer& world, float x, int tag, int partner) {
    auto teleporter = Teleporter::createTeleporter("it_teleporter_1.png");
    const int links[] = {partner};
    teleporter->linkedTags.assign(links);
    return placeObject(world.objectBatch, teleporter, vorn::Vec2(x, kTeleporterY), kTeleporterZ, tag,
                       &world.teleporters);
}

// A thrown star as far as teleporters care: it flies on by its own direction every frame.
class FlyingStar : public Item {
  public:
    vorn::Vec2 moveVector;
    void onEnter() override {
        Item::onEnter();
        schedule(&FlyingStar::fly);
    }
    void fly(float dt) { setPosition(position() + moveVector * dt); }
};

struct Pair {
    Teleporter* a;
    Teleporter* b;
};

// The fixture's pair: x 594 and 1206.
Pair fixturePair(const GameLayer& world) {
    return {static_cast<Teleporter*>(world.teleporters.at(0).get()),
            static_cast<Teleporter*>(world.teleporters.at(1).get())};
}

// The character standing at x.
vorn::Vec2 standingAt(float x) {
    return {x, 120};
}

FlyingStar* throwStar(GameLayer& world, vorn::Vec2 at, vorn::Vec2 moveVector = {}) {
    auto star = vorn::make<FlyingStar>();
    star->initWithName("throwing_star.png");
    star->moveVector = moveVector;
    return placeObject(world.objectBatch, star, at, 255, -1, &world.stars);
}

class TeleporterTest : public ::testing::Test {
  protected:
    GameScenario game;
    CharacterPlay play{game, kLevel};
};

TEST_F(TeleporterTest, TheCharacterArrivesAtThePartnerAndIsSentBackAfterItsRest) {
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    const Pair pair = fixturePair(world);
    vorn::Audio::get().clearHistory();
    play.placeAt(standingAt(pair.a->position().x));
    play.step();
    EXPECT_EQ(play.body().position(), pair.b->position()) << "at the partner's position";
    EXPECT_EQ(play.body().getMiddlePosition(), pair.b->position()) << "its box moved with it";
    EXPECT_FALSE(pair.b->ready);
    EXPECT_TRUE(pair.a->ready) << "the entry stays ready";
    EXPECT_EQ(timesPlayed(kSound), 1);

    // Standing on the arrival: held there for 0.6 s (36 frames), then sent back.
    int frames = 0;
    while (play.body().position().x == pair.b->position().x && frames < 120) {
        play.step();
        ++frames;
    }
    EXPECT_GE(frames, 36);
    EXPECT_LE(frames, 38);
    EXPECT_EQ(play.body().position(), pair.a->position());
    EXPECT_EQ(timesPlayed(kSound), 2);
}

TEST_F(TeleporterTest, AStarComesOutOfThePartnerFlyingTheSameWay) {
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    const Pair pair = fixturePair(world);
    FlyingStar* star = throwStar(world, pair.a->position() - vorn::Vec2(20, 0), vorn::Vec2(600, 60));
    vorn::Audio::get().clearHistory();
    // Made after the teleporters, it flies after their checks: out at the partner, then 10 points on.
    play.step();
    EXPECT_EQ(star->position(), pair.b->position() + vorn::Vec2(10, 1));
    // It flies on as thrown, and the partner, resting, does not send it back.
    for (int i = 2; i <= 6; ++i) {
        play.step();
        EXPECT_FLOAT_EQ(star->position().x, pair.b->position().x + 10 * i);
        EXPECT_FLOAT_EQ(star->position().y, kTeleporterY + 1 * i);
    }
    EXPECT_EQ(timesPlayed(kSound), 1);
}

TEST_F(TeleporterTest, ASpentStarIsNotSent) {
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    const Pair pair = fixturePair(world);
    // Hidden later in the frame than the world's star check, by a pit or an enemy that runs first.
    FlyingStar* star = throwStar(world, pair.a->position());
    star->setVisible(false);
    vorn::Audio::get().clearHistory();
    pair.a->updateTeleporter(1.0f / 60);
    EXPECT_EQ(star->position(), pair.a->position());
    EXPECT_TRUE(pair.b->ready);
    EXPECT_EQ(timesPlayed(kSound), 0);
}

TEST_F(TeleporterTest, NothingPassesWhileTheLevelIsOver) {
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    const Pair pair = fixturePair(world);
    FlyingStar* star = throwStar(world, pair.a->position());
    play.placeAt(standingAt(pair.a->position().x));
    game.scene()->levelOver = true;
    play.step(10);
    EXPECT_EQ(play.body().position(), standingAt(pair.a->position().x));
    EXPECT_EQ(star->position(), pair.a->position());
    EXPECT_TRUE(pair.b->ready);
    game.scene()->levelOver = false;
    play.step();
    EXPECT_EQ(play.body().position(), pair.b->position()) << "and passes once it is no longer over";
}

TEST_F(TeleporterTest, WithoutAPartnerItTakesNothingAndSaysSoOnce) {
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    Teleporter* lone = placeTeleporter(world, 1700, 900, 99);
    // And one with no link at all, beside a teleporter that carries no node tag.
    auto unlinked = Teleporter::createTeleporter("it_teleporter_1.png");
    placeObject(world.objectBatch, unlinked, vorn::Vec2(1700, kTeleporterY + 300), kTeleporterZ,
                vorn::Node::kNoTag, &world.teleporters);
    FlyingStar* star = throwStar(world, lone->position());
    vorn::clearLogHistory();
    vorn::Audio::get().clearHistory();
    play.placeAt(standingAt(1700));
    play.step(30);
    EXPECT_EQ(play.body().position().x, 1700);
    EXPECT_EQ(lone->getOtherTeleporter(), nullptr);
    EXPECT_EQ(unlinked->getOtherTeleporter(), nullptr) << "an empty link is no link to an untagged node";
    EXPECT_EQ(star->position(), lone->position());
    EXPECT_EQ(timesPlayed(kSound), 0);
    int lines = 0;
    for (const std::string& line : vorn::logHistory())
        if (line.find("no teleporter with tag 99") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
}

}  // namespace
