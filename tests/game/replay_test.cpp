// Recorded play: the committed runs through the training levels reach each exit when replayed the way
// the runner replays them, live input recorded by the session replays to the same run, and the trace
// carries the character's state as one JSON object a frame.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Json.h"
#include "engine/base/Value.h"
#include "engine/director/Director.h"
#include "engine/input/InputScript.h"
#include "engine/input/KeyCodes.h"
#include "engine/input/KeyDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "game/app/SavedKeys.h"
#include "game/bosses/Boss_1_2.h"
#include "game/bosses/Boss_2_1.h"
#include "game/bosses/Boss_3_1.h"
#include "game/bosses/Boss_3_2.h"
#include "game/bosses/Boss_3_3.h"
#include "game/bosses/Dragon.h"
#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/core/ReplaySession.h"
#include "game/enemies/Enemy_0_2.h"
#include "game/enemies/Enemy_3_2.h"
#include "game/enemies/MeleeEnemy.h"
#include "game/level/MenuLoading.h"
#include "game/level/kinds/LevelFacts.h"
#include "game/menus/MenuLevel.h"
#include "game/menus/MenuSubLevel.h"
#include "game/objects/Datapad.h"
#include "game/objects/FallingObject.h"
#include "game/objects/Item.h"
#include "game/objects/LaserBase.h"
#include "game/support/GameScenario.h"
#include "game/support/RecordedPlay.h"

namespace {

TEST(ReplayTest, TheRecordedRunsThroughTheTrainingLevelsReachEachExit) {
    for (int level = 1; level <= 4; ++level) {
        const std::string path =
            std::string(VORN_TEST_SOURCE_DIR) + "/tests/replays/0_" + std::to_string(level) + ".txt";
        GameScenario game;
        ReplaySession session;
        std::string error;
        ASSERT_TRUE(session.loadScript(path, error)) << error;
        // Starts as true, so the check below fails unless playRecorded itself reports a run
        // without a death.
        bool died = true;
        // The run is given 60 frames beyond the script's last event: a recording whose last event
        // is at frame 900 plays with a limit of 960. The exit has to be reached within that limit.
        playRecorded(session, 0, level, int(session.script().lastFrame()) + 60, "", &died);
        EXPECT_TRUE(session.exitReached()) << "world 0 level " << level;
        EXPECT_FALSE(died) << "world 0 level " << level << " is run without a death";
    }
}

TEST(ReplayTest, TheRecordedRunThroughTheMechanismsFixtureBouncesTeleportsAndRidesToTheExit) {
    GameScenario game;
    ReplaySession session;
    std::string error;
    ASSERT_TRUE(session.loadScript(
        std::string(VORN_TEST_SOURCE_DIR) + "/tests/replays/fixture_mechanisms.txt", error))
        << error;
    bool died = true;
    // The trace holds one JSON object a frame. The final state alone could not show how the
    // character got to the exit, so the loop below counts what happened on the way.
    const std::vector<std::string> trace =
        playRecorded(session, 0, 1, int(session.script().lastFrame()) + 60,
                     GameScenario::fixture("fixture_mechanisms.vornlevel"), &died);
    EXPECT_TRUE(session.exitReached());
    EXPECT_FALSE(died);
    // What carried it there, frame by frame.
    int bounced = 0, carried = 0, teleported = 0;
    // The first line is compared with 0, so a start at x 150 does not count as a teleport, while a
    // start beyond 200 would.
    int lastX = 0;
    bool tookPad = false;
    for (const std::string& line : trace) {
        vorn::RefPtr<vorn::Value> frame = vorn::Json::parse(line);
        ASSERT_TRUE(frame && frame->isDictionary()) << line;
        // A bool adds 0 or 1, so these sums are numbers of frames, not of jumps or rides; one long
        // bounce adds many.
        bounced += frame->get("trampolineBounce").asBool();
        carried += frame->get("onPlatform").asBool();
        const int x = frame->get("x").asInt();
        // A step of more than 200 to the right between two neighbouring frames is taken as a
        // teleport: from 500 to 900 counts, from 500 to 506 does not. A jump back to the left is
        // negative and is not counted.
        teleported += x - lastX > 200;
        // Overwritten on each line instead of added up, so after the loop it holds what the last
        // frame of the trace says.
        tookPad = frame->get("datapadTaken").asBool();
        lastX = x;
    }
    EXPECT_GT(bounced, 20) << "a trampoline jump";
    EXPECT_GT(carried, 100) << "the ride across the pit";
    EXPECT_EQ(teleported, 1) << "one pass through the teleporter";
    EXPECT_TRUE(tookPad) << "the trace tells the datapad was taken";
    // Stops the test here if the level has no datapad, as the next line dereferences it.
    ASSERT_NE(game.world()->datapad, nullptr);
    EXPECT_FALSE(game.world()->datapad->isVisible()) << "taken on the way";
}

TEST(ReplayTest, TheRecordedRunThroughTheLasersFixtureShootsTheBatteryAndWaitsOutTheTurret) {
    GameScenario game;
    ReplaySession session;
    std::string error;
    ASSERT_TRUE(
        session.loadScript(std::string(VORN_TEST_SOURCE_DIR) + "/tests/replays/fixture_lasers.txt", error))
        << error;
    bool died = true;
    const std::vector<std::string> trace =
        playRecorded(session, 0, 1, int(session.script().lastFrame()) + 60,
                     GameScenario::fixture("fixture_lasers.vornlevel"), &died);
    EXPECT_TRUE(session.exitReached());
    EXPECT_FALSE(died);
    // It stood still short of the turret's hall for more than two seconds.
    int waited = 0;
    for (const std::string& line : trace) {
        vorn::RefPtr<vorn::Value> frame = vorn::Json::parse(line);
        ASSERT_TRUE(frame && frame->isDictionary()) << line;
        const int x = frame->get("x").asInt();
        // Adds 1 for a frame that meets all three conditions, with both ends of the range left
        // out. The frames are summed over the whole run and need not follow one another.
        waited += x > 1200 && x < 1432 && frame->get("horizontalSpeed").asInt() == 0;
    }
    EXPECT_GT(waited, 120);
    // The battery is gone and the barrier it powered dark; the beam across it, not linked, shines on.
    GameLayer& world = *game.world();
    // The exact count also guards the index 0 below.
    ASSERT_EQ(world.laserBatteries.size(), 1u);
    EXPECT_FALSE(world.laserBatteries[0]->isVisible());
    int dark = 0;
    for (const auto& node : world.laserBases) {
        // The cast is unchecked: it relies on laserBases holding nothing but LaserBase objects.
        auto& base = static_cast<LaserBase&>(*node);
        dark += base.disabled;
        if (base.kind == 3) {
            EXPECT_TRUE(base.on && !base.disabled);
        }
    }
    // An exact count, so that a barrier left partly lit fails, and so does a battery that darkens
    // more than the bases linked to it.
    EXPECT_EQ(dark, 3);
}

TEST(ReplayTest, TheRecordedRunThroughTheEnemiesFixtureKillsTheSleepersAndJumpsTheStep) {
    GameScenario game;
    ReplaySession session;
    std::string error;
    ASSERT_TRUE(
        session.loadScript(std::string(VORN_TEST_SOURCE_DIR) + "/tests/replays/fixture_enemies.txt", error))
        << error;
    bool died = true;
    // The margin after the last event is 200 frames here instead of 60, so the character may still
    // be on its way to the exit for longer once the input has ended.
    playRecorded(session, 0, 1, int(session.script().lastFrame()) + 200,
                 GameScenario::fixture("fixture_enemies.vornlevel"), &died);
    EXPECT_TRUE(session.exitReached());
    EXPECT_FALSE(died);
    // Two stars each: the biters lie where they slept.
    GameLayer& world = *game.world();
    ASSERT_EQ(world.enemies.size(), 3u);
    for (const auto& node : world.enemies) {
        // An unchecked cast, which holds as long as the fixture places nothing but melee enemies;
        // another kind added to it would need a dynamic_cast here.
        const auto& enemy = static_cast<const MeleeEnemy&>(*node);
        EXPECT_EQ(enemy.hitPoints, 0) << "the enemy at x " << enemy.position().x;
        // An exact comparison of positions: an enemy that woke and moved even slightly before it
        // was killed fails it.
        EXPECT_EQ(enemy.position(), enemy.homePosition);
    }
}

// World 0 level 3's archers, each reached just after a shot and killed before the next, lie dead where
// they stood.
TEST(ReplayTest, TheRecordedRunThroughTheArchersLevelKillsEveryArcher) {
    GameScenario game;
    ReplaySession session;
    std::string error;
    ASSERT_TRUE(session.loadScript(std::string(VORN_TEST_SOURCE_DIR) + "/tests/replays/0_3.txt", error))
        << error;
    bool died = true;
    playRecorded(session, 0, 3, int(session.script().lastFrame()) + 60, "", &died);
    EXPECT_TRUE(session.exitReached());
    EXPECT_FALSE(died);
    int archers = 0;
    for (const auto& node : game.world()->enemies) {
        // The list may hold other kinds of enemy; for those the cast gives null and the loop
        // passes over them.
        const auto* archer = dynamic_cast<const Enemy_0_2*>(node.get());
        if (!archer) continue;
        ++archers;
        EXPECT_EQ(archer->hitPoints, 0) << "the archer at x " << archer->position().x;
    }
    // Without this count the loop would pass just as well on a level in which no archer was found.
    EXPECT_EQ(archers, 3);
}

// Under the camera, which wakes the thrower and the spinner: the archer, the thrower and the spinner
// shot dead on the way, the small spider jumped over in its pit.
TEST(ReplayTest, TheRecordedRunThroughTheRangedFixtureShootsThreeEnemiesAndJumpsTheSpider) {
    GameScenario game;
    ReplaySession session;
    std::string error;
    ASSERT_TRUE(
        session.loadScript(std::string(VORN_TEST_SOURCE_DIR) + "/tests/replays/fixture_ranged.txt", error))
        << error;
    bool died = true;
    playRecorded(session, 0, 1, int(session.script().lastFrame()) + 60,
                 GameScenario::fixture("fixture_ranged.vornlevel"), &died);
    EXPECT_TRUE(session.exitReached());
    EXPECT_FALSE(died);
    GameLayer& world = *game.world();
    // The checks below go by position in the list, so the fixture's order matters: the archer
    // first, then the thrower and the spinner, and the spider at index 3.
    ASSERT_EQ(world.enemies.size(), 4u);
    for (size_t i = 0; i < 3; ++i) {
        const auto& enemy = static_cast<const Enemy&>(*world.enemies[i]);
        // The archer at index 0 is exempt, as it is not one of the two that the camera wakes.
        EXPECT_TRUE(enemy.awake || i == 0) << "woken by the camera";
        EXPECT_EQ(enemy.hitPoints, 0) << "the enemy placed at x " << enemy.homePosition.x;
    }
    EXPECT_NE(dynamic_cast<const Enemy_3_2*>(world.enemies[3].get()), nullptr) << "the spider, alive";
}

// Past the turrets and under the camera without a hit that kills: the sentry fires once, into the
// ground, and the camera drops the weight linked to it behind the character.
TEST(ReplayTest, TheRecordedRunThroughTheWatchersFixtureOutrunsTheSentryAndDropsTheWeightBehind) {
    GameScenario game;
    ReplaySession session;
    std::string error;
    ASSERT_TRUE(
        session.loadScript(std::string(VORN_TEST_SOURCE_DIR) + "/tests/replays/fixture_watchers.txt", error))
        << error;
    bool died = true;
    playRecorded(session, 0, 1, int(session.script().lastFrame()) + 60,
                 GameScenario::fixture("fixture_watchers.vornlevel"), &died);
    EXPECT_TRUE(session.exitReached());
    EXPECT_FALSE(died);
    GameLayer& world = *game.world();
    EXPECT_EQ(world.damage, 0) << "never hit";
    // Told apart by their order in the fixture: index 0 is the weight linked to the camera, index
    // 1 the one linked to nothing. Swapping them in the level file would turn the checks below
    // around.
    ASSERT_EQ(world.resettables.size(), 2u);
    auto& drop = static_cast<FallingObject&>(*world.resettables[0]);
    auto& spare = static_cast<FallingObject&>(*world.resettables[1]);
    EXPECT_FALSE(drop.armed) << "set off by the camera";
    EXPECT_TRUE(spare.armed && spare.atHome) << "linked to nothing";
}

TEST(ReplayTest, RecordedLiveInputReplaysToTheSameRun) {
    using Type = vorn::InputScript::Type;
    const std::string fixture = GameScenario::fixture("fixture_walls.vornlevel");
    // A player's keys and a finger on the arrows, in design points, by the frame they come before.
    vorn::InputScript player;
    // The events must stand in frame order, as the loop that plays them stops at the first one
    // that is not yet due. For a key the third value is the key code, for a touch it is the
    // finger's number, 7.
    for (const vorn::InputScript::Event& e : std::vector<vorn::InputScript::Event>{
             {10, Type::KeyDown, vorn::keys::kRight, {}},
             {30, Type::KeyDown, vorn::keys::kUp, {}},
             {70, Type::KeyUp, vorn::keys::kUp, {}},
             {80, Type::KeyUp, vorn::keys::kRight, {}},
             {90, Type::TouchBegan, 7, {40.25f, 40}},
             {95, Type::TouchMoved, 7, {150.5f, 30}},
             {120, Type::TouchEnded, 7, {150.5f, 30}},
         })
        player.add(e);

    // Declared outside the block below, because the live run's trace has to outlive its scenario
    // to be compared with the replay.
    std::vector<std::string> live;
    // Outside the scenario's folder, which goes with the scenario.
    const std::string recording =
        (std::filesystem::temp_directory_path() / ("vorn-recording-" + std::to_string(getpid()) + ".txt"))
            .string();
    {
        // The block ends the session and then this scenario before the recording is read and a
        // second scenario is made, so the replay shares nothing with the live run but the file.
        GameScenario game;
        // A window wider than the design area, so that scene and design points differ.
        vorn::Director::get().setWindowSize(vorn::Size(1136, 640));
        ReplaySession session;
        std::string error;
        ASSERT_TRUE(session.startRecording(recording, error)) << error;
        size_t next = 0;
        // Moves a point 88 to the right, the margin at either side of the design area: 1136 - 2 *
        // 88 = 960. The touch at 40.25 goes in at 128.25, a value a float holds exactly, so
        // converting it back loses nothing.
        const vorn::AffineTransform toScene{1, 0, 0, 1, 88, 0};
        live = playRecorded(session, 0, 1, 150, fixture, nullptr, [&] {
            vorn::Director& director = vorn::Director::get();
            // Sends every event that is due by this frame, several in a row if need be. The index
            // lives outside the lambda and moves on from call to call, so no event is sent twice.
            for (; next < player.events().size() && player.events()[next].frame <= director.frameCount();
                 ++next) {
                vorn::InputScript::Event e = player.events()[next];
                // Applied to key events as well, whose empty location becomes (88, 0). That does
                // no harm to the comparison below, as a script's key lines carry a code and no
                // location.
                e.location = toScene.apply(e.location);
                if (e.type == Type::KeyDown) director.keyDispatcher().keyDown(e.code);
                if (e.type == Type::KeyUp) director.keyDispatcher().keyUp(e.code);
                if (e.type == Type::TouchBegan) director.touchDispatcher().touchBegan(e.code, e.location);
                if (e.type == Type::TouchMoved) director.touchDispatcher().touchMoved(e.code, e.location);
                if (e.type == Type::TouchEnded) director.touchDispatcher().touchEnded(e.code, e.location);
                // The session is handed the same scene points as the dispatchers. The comparison
                // with the player's events further down therefore also shows that it writes them
                // as design points.
                session.record(e);
            }
        });
    }
    vorn::InputScript recorded;
    std::string error;
    ASSERT_TRUE(vorn::InputScript::load(recording, recorded, error)) << error;
    std::filesystem::remove(recording);
    EXPECT_EQ(recorded.events(), player.events()) << "frames, codes and design locations as played";

    GameScenario game;
    // The same window as in the live run, so that the recorded design points land on the same
    // scene points, 88 further right.
    vorn::Director::get().setWindowSize(vorn::Size(1136, 640));
    ReplaySession session;
    session.setScript(recorded);
    const std::vector<std::string> replayed = playRecorded(session, 0, 1, 150, fixture);
    // The lengths must agree before the loop below indexes both traces with one counter.
    ASSERT_EQ(replayed.size(), live.size());
    // Stops at the first line that differs; once two runs part, the lines after it would mostly
    // differ too and hide where it began.
    for (size_t i = 0; i < live.size(); ++i) ASSERT_EQ(replayed[i], live[i]) << "trace line " << i;
    // Line i is frame i + 1: the finger lands on the left arrow before frame 90 and slides right before 95.
    EXPECT_NE(live[92].find("\"leftHeld\":true"), std::string::npos) << live[92];
    // Index 100 is frame 101, after the slide at frame 95 and before the finger lifts at 120.
    EXPECT_NE(live[100].find("\"rightHeld\":true"), std::string::npos) << live[100];
}

TEST(ReplayTest, TheTraceIsOneJsonObjectAFrameWithTheCharactersState) {
    GameScenario game;
    ReplaySession session;
    const std::vector<std::string> lines =
        playRecorded(session, 0, 1, 20, GameScenario::fixture("fixture_flat.vornlevel"));
    ASSERT_EQ(lines.size(), 19u) << "a line for every frame of the level, none for the loading screen";
    for (const std::string& line : lines) {
        std::string error;
        vorn::RefPtr<vorn::Value> object = vorn::Json::parse(line, &error);
        ASSERT_TRUE(object && object->isDictionary()) << error << ": " << line;
        for (const char* key : {"frame", "x", "y", "state", "onGround", "againstLeftWall", "againstRightWall",
                                "againstCeiling", "inWater", "horizontalSpeed", "jumpPower", "fallSpeed",
                                "damage", "levelTime", "layerX", "layerY", "datapadTaken"})
            EXPECT_TRUE(object->has(key)) << key;
    }
    // Searching backwards from position 0 can match at the start and nowhere else, so this tests
    // that the line begins with frame 1.
    EXPECT_EQ(lines.front().rfind("{\"frame\":1,", 0), 0u) << lines.front();
    EXPECT_NE(lines.back().find("\"x\":162,\"y\":120,"), std::string::npos) << "standing at the start";
}

TEST(ReplayTest, SpaceInARecordingJumpsAsTheUpArrowAndWDo) {
    // Running right with two jumps, a short and a long one, on the key under test.
    auto traceWith = [](int jumpKey) {
        // The key's code is put into the script's text, so the three runs differ in nothing but
        // that number.
        const std::string key = std::to_string(jumpKey);
        // A new scenario for each call, so that the three runs start from the same state.
        GameScenario game;
        const std::string path = game.writeFile(
            "jumps.txt", "5 key down 39\n20 key down " + key + "\n26 key up " + key + "\n70 key down " + key +
                             "\n110 key up " + key + "\n150 key up 39\n");
        ReplaySession session;
        std::string error;
        // EXPECT and not ASSERT: a failing ASSERT returns without a value, which does not compile
        // in a lambda that returns the trace.
        EXPECT_TRUE(session.loadScript(path, error)) << error;
        return playRecorded(session, 0, 1, 200, GameScenario::fixture("fixture_flat.vornlevel"));
    };
    const std::vector<std::string> space = traceWith(vorn::keys::kSpace);
    // A limit of 200 frames gives 199 lines, as the loading screen's frame has none.
    ASSERT_EQ(space.size(), 199u);
    // True if at least one line of the trace contains the text. These checks come before the
    // comparisons because three runs without any jump would be equal too.
    auto some = [&](const char* field) {
        return std::any_of(space.begin(), space.end(),
                           [&](const std::string& line) { return line.find(field) != std::string::npos; });
    };
    EXPECT_TRUE(some("\"jumpHeld\":true")) << "Space holds jump";
    EXPECT_TRUE(some("\"onGround\":false")) << "and the character leaves the ground";
    EXPECT_EQ(space, traceWith(vorn::keys::kUp)) << "the same run as with the up arrow";
    EXPECT_EQ(space, traceWith(vorn::keys::kW)) << "the same run as with W";
}

// Every boss arena's recorded run, replayed as on a fresh save of the runner (the tutorial hints
// show, and a tap on one closes it): the boss is beaten, every laser of the level is dark, the exit
// is reached without a death, and the reopened store has the level finished and the next one open.
struct BossArena {
    // Together they name the recording, as in 1_15.txt, pick the level to play and form the keys
    // looked up in the store.
    int world, level;
    const char* boss;
    // A plain function pointer, so an entry can be a named function or a lambda that captures
    // nothing.
    bool (*beaten)(const GameLayer&);
};

// GoogleTest finds this by the argument's type, so it must stay in the struct's namespace. Failure
// messages then show the boss's name instead of the struct's raw bytes.
void PrintTo(const BossArena& arena, std::ostream* out) {
    *out << arena.boss;
}

// Serves both dragons of the table, as the phase that means death is read from the dragon's own
// art. A level without enemies passes the check on archers, since all_of is true for an empty
// list.
bool dragonDown(const GameLayer& world) {
    // Gives null both when there is no boss and when the boss is of another kind; the return below
    // tests for it before anything else.
    const auto* dragon = dynamic_cast<const Dragon*>(world.boss);
    // The archers on the way to the world 0 dragon are shot down, not run past.
    const bool archersDown = std::all_of(world.enemies.begin(), world.enemies.end(), [](const auto& node) {
        // Zero or less, so a last shot that takes more than was left still counts as a kill.
        return static_cast<Item&>(*node).hitPoints <= 0;
    });
    return dragon && !dragon->isVisible() && dragon->phase == dragon->art().deathPhase &&
           world.bossExtraSprite && world.bossExtraSprite->isVisible() && archersDown;
}

// The bosses are kept in different places of the world: some in boss, the tunnels in a list of
// their own, the spider among the enemies and the clone in cloneBoss. Each entry therefore brings
// its own test, which answers false if its boss is not there.
const BossArena kBossArenas[] = {
    {0, 5, "the world 0 dragon", dragonDown},
    {1, 15, "the machine", [](const GameLayer& world) { return world.boss && world.bossDestroyed; }},
    {1, 30, "the serpent",
     [](const GameLayer& world) {
         const auto* serpent = dynamic_cast<const Boss_1_2*>(world.boss);
         return serpent && serpent->dead();
     }},
    {2, 15, "the fire lord",
     [](const GameLayer& world) {
         const auto* lord = dynamic_cast<const Boss_2_1*>(world.boss);
         return lord && lord->lives == 0 && !lord->isVisible();
     }},
    {2, 30, "the world 2 dragon", dragonDown},
    {3, 15, "the tunnels",
     [](const GameLayer& world) {
         // The count is tested first because all_of would be true for a level with no tunnels.
         return world.tunnels.size() == 3 &&
                std::all_of(world.tunnels.begin(), world.tunnels.end(),
                            [](const auto& node) { return static_cast<const Boss_3_1&>(*node).destroyed; });
     }},
    {3, 22, "the spider",
     [](const GameLayer& world) {
         // The size is tested before index 0 is read; with no enemy, or more than one, the pointer
         // is null and the spider counts as not beaten.
         const auto* spider =
             world.enemies.size() == 1 ? dynamic_cast<const Boss_3_2*>(world.enemies[0].get()) : nullptr;
         return spider && !spider->isVisible() && world.bossExtraSprite && world.bossExtraSprite->isVisible();
     }},
    {3, 30, "the clone",
     [](const GameLayer& world) {
         const auto* clone = dynamic_cast<const Boss_3_3*>(world.cloneBoss);
         return clone && clone->dead();
     }},
};

class BossArenaReplay : public ::testing::TestWithParam<BossArena> {};

TEST_P(BossArenaReplay, TheRecordedRunBeatsTheBossAndReachesTheExit) {
    const BossArena& arena = GetParam();
    const std::string name = std::to_string(arena.world) + "_" + std::to_string(arena.level);
    GameScenario game;
    // Set before the level is played, because the recorded taps include those that close the
    // hints.
    game.store().setBool(SavedKeys::settingsTips, true);
    ReplaySession session;
    std::string error;
    ASSERT_TRUE(
        session.loadScript(std::string(VORN_TEST_SOURCE_DIR) + "/tests/replays/" + name + ".txt", error))
        << error;
    bool died = true;
    // The margin here is 120 frames after the last event.
    playRecorded(session, arena.world, arena.level, int(session.script().lastFrame()) + 120, "", &died);
    EXPECT_TRUE(session.exitReached());
    EXPECT_FALSE(died) << "run without a death";
    const GameLayer* world = game.world();
    ASSERT_NE(world, nullptr);
    EXPECT_TRUE(arena.beaten(*world)) << arena.boss << " is beaten";
    // An empty list would let the loop below pass without checking a single laser.
    ASSERT_FALSE(world->laserBases.empty());
    for (const auto& node : world->laserBases) EXPECT_TRUE(static_cast<const LaserBase&>(*node).disabled);
    game.reopenStore();
    EXPECT_GT(game.store().getInt(SavedKeys::timeLevel(arena.world, arena.level)), 0) << "a time is stored";
    const bool lastOfWorld = arena.level == LevelFacts::levelsInWorld(arena.world);
    // A next level exists unless this is the last level of the last world; worlds count from 0, so
    // the last is kWorlds - 1. After world 1 level 15 the key is that of world 1 level 16; after a
    // world's last level it is level 1 of the next world.
    if (!lastOfWorld || arena.world + 1 < LevelFacts::kWorlds) {
        const std::string next = lastOfWorld ? SavedKeys::unlockedLevel(arena.world + 1, 1)
                                             : SavedKeys::unlockedLevel(arena.world, arena.level + 1);
        EXPECT_TRUE(game.store().getBool(next)) << "the next level is open";
    }
}

INSTANTIATE_TEST_SUITE_P(Arenas, BossArenaReplay, ::testing::ValuesIn(kBossArenas), [](const auto& param) {
    // GoogleTest allows letters, digits and underscores in these names, and they must be unique,
    // so the numbers are used, as in level_1_15, and not the boss's name with its spaces.
    return "level_" + std::to_string(param.param.world) + "_" + std::to_string(param.param.level);
});

}  // namespace
