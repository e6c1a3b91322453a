/*
 * Pins down the animation catalogue as plain data, then how an animation plays on a sprite, then
 * what initUtilities puts into the animation cache. The data tests read the catalogue rows
 * directly and need no engine set up. The playback tests build their own two-frame animation in
 * the shared frame and animation caches, put a sprite on a running scene and step the director by
 * hand, so time moves only when a test asks for it. The last test points the file search at the
 * asset pack, runs initUtilities and compares each cached animation with its catalogue row.
 */
#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "engine/actions/TweenActions.h"
#include "engine/base/FileUtils.h"
#include "engine/director/Director.h"
#include "engine/resources/AnimationCache.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/util/Utilities.h"

using vorn::Vec2;

namespace {

// The registration in force for each name: the last one.
std::map<std::string, Utilities::AnimationEntry> inForce() {
    std::map<std::string, Utilities::AnimationEntry> byName;
    // insert_or_assign overwrites an earlier entry, so walking the rows in order leaves the last
    // one for a repeated name. A plain insert would keep the first and turn the
    // "enemy_2_1_explode" checks around.
    for (const auto& entry : Utilities::animationCatalogue()) byName.insert_or_assign(entry.name, entry);
    return byName;
}

// Joins prefix, number and suffix with no zero padding: numbers {1, 2} with "a_" and ".png" give
// "a_1.png" and "a_2.png". Padded families such as "Korv_Idle_004.png" have to be spelled out
// instead.
std::vector<std::string> names(const char* prefix, std::initializer_list<int> numbers, const char* suffix) {
    std::vector<std::string> out;
    for (int n : numbers) out.push_back(prefix + std::to_string(n) + suffix);
    return out;
}

TEST(UtilitiesAnimations, CatalogueRowsExpandToTheirFrameLists) {
    auto byName = inForce();
    // A new catalogue row changes both totals. They must stay one apart as long as exactly one
    // name is registered twice.
    EXPECT_EQ(Utilities::animationCatalogue().size(), 51u);
    EXPECT_EQ(byName.size(), 50u) << "one name is registered twice";

    const auto& idle = byName.at("korvath_idle");
    // An assertion rather than an expectation, because the lines below index into the list and
    // take a range out of it; a short list must end the test here.
    ASSERT_EQ(idle.frames.size(), 51u);
    // 51 frames of 0.1 seconds make 5.1 seconds. The comparison allows a few units of float
    // rounding, which the multiplication can bring in.
    EXPECT_FLOAT_EQ(idle.delay * idle.frames.size(), 5.1f);
    EXPECT_EQ(idle.frames[0], "Korv_Idle_004.png");
    EXPECT_EQ(idle.frames[5], "Korv_Idle_001.png");
    // The still stretch between the blinking cycles.
    EXPECT_EQ(std::vector<std::string>(idle.frames.begin() + 18, idle.frames.begin() + 27),
              (std::vector<std::string>{"Korv_Idle_001.png", "Korv_Idle_002.png", "Korv_Idle_002.png",
                                        "Korv_Idle_002.png", "Korv_Idle_002.png", "Korv_Idle_003.png",
                                        "Korv_Idle_003.png", "Korv_Idle_003.png", "Korv_Idle_003.png"}));
    EXPECT_EQ(idle.frames.back(), "Korv_Idle_001.png");

    // The first "enemy_2_1_explode", in order before the one that replaces it.
    const auto& replaced = Utilities::animationCatalogue()[11];
    // Read by its place in the catalogue, since the map holds only the later row of this name.
    // Adding or removing a row ahead of it shifts the index 11.
    EXPECT_EQ(replaced.name, "enemy_2_1_explode");
    EXPECT_EQ(replaced.frames, names("da_enemy_2_1_explode_", {0, 1, 2, 3, 4, 5}, ".png"));
    // Compared exactly, so the expected value has to be the same float as the one in the row.
    EXPECT_EQ(replaced.delay, 0.1f);

    const auto& explode = byName.at("enemy_2_1_explode");
    // The row in force starts at frame 1 and runs faster. The replaced row has six frames of 0.1
    // seconds, or 0.6 seconds, against five of 1/30 here, about 0.167.
    EXPECT_EQ(explode.frames, names("da_enemy_2_1_explode_", {1, 2, 3, 4, 5}, ".png"));
    EXPECT_EQ(explode.delay, 1.0f / 30);
    EXPECT_NEAR(explode.delay * explode.frames.size(), 0.167f, 0.001f);

    const auto& battery = byName.at("battery");
    // One picture of the item itself comes first, then thirteen numbered ones. At the places
    // checked the number is four times the index less three: index 1 gives 1, index 2 gives 5 and
    // index 13 gives 49.
    ASSERT_EQ(battery.frames.size(), 14u);
    EXPECT_EQ(battery.frames[0], "it_laser_battery.png");
    EXPECT_EQ(battery.frames[1], "BatteryGrounded_00001.png");
    EXPECT_EQ(battery.frames[2], "BatteryGrounded_00005.png");
    EXPECT_EQ(battery.frames[13], "BatteryGrounded_00049.png");
    EXPECT_EQ(battery.delay, 0.125f);

    const auto& shocked = byName.at("death_shocked");
    // Ten shock frames, indices 0 to 9, are followed by seven blood frames. A row has a single
    // delay for all its frames, so "bloodsplosion_0.png" is listed three times to stay up three
    // times as long.
    ASSERT_EQ(shocked.frames.size(), 17u);
    EXPECT_EQ(shocked.frames[0], "korvath_shock_1.png");
    EXPECT_EQ(shocked.frames[9], "korvath_shock_2.png");
    EXPECT_EQ(std::vector<std::string>(shocked.frames.begin() + 10, shocked.frames.end()),
              (std::vector<std::string>{"bloodsplosion_0.png", "bloodsplosion_0.png", "bloodsplosion_0.png",
                                        "bloodsplosion_1.png", "bloodsplosion_2.png", "bloodsplosion_3.png",
                                        "bloodsplosion_4.png"}));
}

// Checks further rows by frame count, delay and the two end frames. A wrong name in the middle of
// a list shows up here only for the two rows looked at again after the loop.
TEST(UtilitiesAnimations, NumberedFamiliesAndCountsOfOtherRows) {
    auto byName = inForce();
    // The field frames is the expected length of the list, while first and last are the names at
    // its ends. Rows of a single frame give the same name for both.
    struct Case {
        const char* name;
        size_t frames;
        float delay;
        const char* first;
        const char* last;
    } cases[] = {
        {"intro", 25, 1.0f / 15, "intro_1.png", "intro_4.png"},
        {"korvath_jump_side_wall", 7, 1.0f / 30, "korvath_jump_leg_3.png", "korvath_jump_leg_3.png"},
        {"enemy_2_2_shoot", 4, 0.1f, "da_enemy_2_2_f.png", "da_enemy_2_2.png"},
        {"spider_shooter", 9, 0.05f, "s_shooter_1.png", "s_shooter_1.png"},
        {"korvath_run", 8, 0.1f, "Korv_Runs3_001.png", "Korv_Runs3_008.png"},
        {"laser_1", 2, 0.35f, "it_laser_base_1_L.png", "it_laser_base_1_R.png"},
        {"laser_4", 2, 0.35f, "it_laser_base_4_L.png", "it_laser_base_4_R.png"},
        {"mine_3", 2, 0.07f, "it_mine_3.png", "it_mine_3_on.png"},
        {"end_door", 10, 1.0f / 30, "it_end.png", "door_00009.png"},
        {"explosion_1", 26, 1.0f / 120, "Explosion_1_000.png", "Explosion_1_025.png"},
        {"korvath_explodes", 6, 1.0f / 30, "bloodsplosion_0.png", "bloodsplosion_4.png"},
        {"boss_1_2_head", 18, 1.0f / 60, "boss_1_2_head_0.png", "boss_1_2_head_1.png"},
        {"spider_web", 3, 0.1f, "web_003.png", "web_001.png"},
        {"enemy_2_1_bite", 23, 0.025f, "da_enemy_2_1_bite_0.png", "da_enemy_2_1_bite_0.png"},
        {"death_ground_bullet", 7, 1.0f / 15, "death_ground_bullet_0.png", "death_ground_bullet_2.png"},
        {"warp", 14, 0.05f, "it_warp.png", "warp_13.png"},
        {"datapad", 7, 1.0f / 15, "it_datapad.png", "it_datapad_6.png"},
        {"fireball", 5, 0.1f, "it_fireball.png", "fireball_5.png"},
        {"korvath_jump_straight", 1, 0.1f, "korvath_jump_up.png", "korvath_jump_up.png"},
        {"korvath_jump_down", 2, 0.1f, "korvath_jump_down.png", "korvath_jump_down_A.png"},
        {"korvath_jump_side", 1, 0.1f, "korvath_jump_leg_2.png", "korvath_jump_leg_2.png"},
        {"korvath_land", 1, 1.0f / 6, "korvath_bent_knee.png", "korvath_bent_knee.png"},
        {"enemy_0_0_die", 3, 0.1f, "da_enemy_0_0_D_0.png", "da_enemy_0_0_D_2.png"},
        {"enemy_0_0_run", 8, 0.1f, "da_enemy_0_0_0.png", "da_enemy_0_0_7.png"},
        {"enemy_0_0_attack", 3, 0.1f, "da_enemy_A_0_0_0.png", "da_enemy_A_0_0_2.png"},
        {"enemy_0_1_die", 3, 0.1f, "da_enemy_0_1_D_0.png", "da_enemy_0_1_D_2.png"},
        {"enemy_0_1_attack", 9, 0.1f, "da_enemy_0_1_0.png", "da_enemy_0_1_8.png"},
        {"enemy_2_2_explode", 4, 0.1f, "da_enemy_2_2_d_0.png", "da_enemy_2_2_d_3.png"},
        {"enemy_3_1_spin", 3, 1.0f / 30, "da_enemy_3_1.png", "da_enemy_3_1_3.png"},
        {"enemy_3_1_spin_b", 3, 1.0f / 30, "da_enemy_3_1_b.png", "da_enemy_3_1_3_b.png"},
        {"dragon_fire", 12, 1.0f / 12, "d_fire_1.png", "d_fire_12.png"},
        {"dragon_fly", 2, 1.0f / 6, "dragon_1.png", "dragon_2.png"},
        {"dragon_0_fire", 12, 1.0f / 12, "d_fire_0_1.png", "d_fire_0_12.png"},
        {"dragon_0_fly", 2, 1.0f / 6, "dragon_0_1.png", "dragon_0_2.png"},
        {"spider_walk", 8, 0.1f, "spider_1.png", "spider_8.png"},
        {"spider_mini", 2, 1.0f / 6, "small_s_1.png", "small_s_2.png"},
        {"korvath_run_end", 8, 0.1f, "end_run_1.png", "end_run_8.png"},
        {"teleport", 20, 0.05f, "it_teleporter_1.png", "it_teleporter_20.png"},
        {"mine_1", 2, 0.07f, "it_mine_1.png", "it_mine_1_on.png"},
        {"boss_1_2_body", 12, 1.0f / 60, "boss_1_2_body_0.png", "boss_1_2_body_11.png"},
        {"boss_1_2_tail", 12, 1.0f / 60, "boss_1_2_tail_0.png", "boss_1_2_tail_11.png"},
        {"enemy_2_1_run", 4, 0.1f, "da_enemy_2_1_run_0.png", "da_enemy_2_1_run_3.png"},
    };
    for (const auto& c : cases) {
        // Adds the row's name to each failure inside the loop, which would otherwise not tell
        // which row went wrong.
        SCOPED_TRACE(c.name);
        // A missing name ends the whole test here, before at() would throw for it.
        ASSERT_TRUE(byName.count(c.name));
        const auto& entry = byName.at(c.name);
        EXPECT_EQ(entry.frames.size(), c.frames);
        // An exact float comparison. The table therefore writes delays as float divisions such as
        // 1.0f / 15; a rounded decimal like 0.0667f would not match.
        EXPECT_EQ(entry.delay, c.delay);
        EXPECT_EQ(entry.frames.front(), c.first);
        EXPECT_EQ(entry.frames.back(), c.last);
    }
    // The list climbs and then comes back: 0 to 9 is ten frames and 8 down to 1 is eight more, 18
    // in all. Index 9 is the peak and index 10 the first step down, and stopping at 1 keeps a loop
    // from showing frame 0 twice in a row.
    EXPECT_EQ(byName.at("boss_1_2_head").frames[9], "boss_1_2_head_9.png");
    EXPECT_EQ(byName.at("boss_1_2_head").frames[10], "boss_1_2_head_8.png");
    // Also up and down, but this one returns to its first frame: 1 to 5, then 4 to 1, makes nine,
    // with the peak at index 4.
    EXPECT_EQ(byName.at("spider_shooter").frames[4], "s_shooter_5.png");
    EXPECT_EQ(byName.at("spider_shooter").frames[5], "s_shooter_4.png");
}

// A stage with a sprite and a two-frame animation made of frames registered by the test.
class AnimationPlay : public ::testing::Test {
  protected:
    // The frames are made in memory rather than loaded from a sheet. "still.png" is registered but
    // left out of the animation, so seeing it on the sprite can only come from setting it
    // directly.
    void SetUp() override {
        auto& frames = vorn::SpriteFrameCache::get();
        for (const char* name : {"play_a.png", "play_b.png", "still.png"}) {
            auto frame = vorn::make<vorn::SpriteFrame>(nullptr, vorn::Rect(0, 0, 4, 4), false, Vec2(),
                                                       vorn::Size(4, 4));
            frames.addSpriteFrame(frame, name);
        }
        auto animation = vorn::Animation::create();
        // One pass lasts 0.2 seconds, and the waits in the tests are chosen around that: 0.05
        // falls in the first frame, 0.15 in the second and 0.25 after the end of a single pass.
        animation->addFrame(frames.spriteFrameByName("play_a.png"), 0.1f);
        animation->addFrame(frames.spriteFrameByName("play_b.png"), 0.1f);
        vorn::AnimationCache::get().addAnimation(animation, "play_test");

        scene = vorn::Scene::create();
        sprite = vorn::Sprite::create();
        scene->addChild(sprite.get());
        vorn::Director::get().runWithScene(scene.get());
        // One step lets the director take up the scene. The sprite has to be running before a test
        // gives it actions, and if the check below fails the test body is skipped.
        vorn::Director::get().step(1);
        ASSERT_TRUE(sprite->isRunning());
    }
    // The director and the animation cache are shared by the whole process, so the running scene
    // and "play_test" are taken out again before the next test.
    void TearDown() override {
        vorn::Director::reset();
        vorn::AnimationCache::get().removeAnimation("play_test");
    }
    // Seconds of frames at the director's interval.
    static void run(float seconds) {
        // Adding 0.5 rounds to the nearest whole number of steps, because a quotient landing just
        // under a whole number would otherwise lose one. With an interval of 1/60, 0.25 seconds
        // gives 15 steps.
        vorn::Director::get().step(
            static_cast<int>(seconds / vorn::Director::get().animationInterval() + 0.5));
    }
    vorn::SpriteFrame* frame(const char* name) {
        return vorn::SpriteFrameCache::get().spriteFrameByName(name);
    }

    // Both references belong to the fixture, so the scene and sprite stay alive when TearDown
    // resets the director and are released afterwards.
    vorn::RefPtr<vorn::Scene> scene;
    vorn::RefPtr<vorn::Sprite> sprite;
};

TEST_F(AnimationPlay, PlayingStopsMovementAndTheNoStopFormKeepsIt) {
    sprite->runAction(vorn::MoveBy::create(1, Vec2(100, 0)).get());
    run(0.25f);
    float before = sprite->position().x;
    EXPECT_GT(before, 0);
    // Replaces the move that is still under way, which had covered about 25 of its 100 points. The
    // position must then stay exactly where it was.
    Utilities::runAnimationOnNode(sprite.get(), "play_test", false);
    run(0.25f);
    EXPECT_EQ(sprite->position().x, before) << "the movement should have stopped";
    EXPECT_TRUE(sprite->isFrameDisplayed(frame("play_b.png"))) << "the last frame stays shown";
    // The wait of 0.25 seconds is longer than the single pass of 0.2, so the animation has ended
    // too and nothing is left running.
    EXPECT_EQ(sprite->numberOfRunningActions(), 0);

    sprite->runAction(vorn::MoveBy::create(1, Vec2(100, 0)).get());
    Utilities::runAnimationOnNodeNoStop(sprite.get(), "play_test", true);
    run(0.5f);
    // Half a second of a move of 100 points per second is about 50 points, which leaves a wide
    // margin over the 30 asked for.
    EXPECT_GT(sprite->position().x, before + 30) << "the movement should go on";
    EXPECT_EQ(sprite->numberOfRunningActions(), 2);
    // By now 1.5 seconds have passed since the second move began. It lasted one second and is
    // gone, so the one action left is the loop.
    run(1.0f);
    EXPECT_EQ(sprite->numberOfRunningActions(), 1) << "a looping animation never finishes";
}

// Playing an animation that already runs starts it over from its first frame; the no-stop form runs a
// second one beside it.
TEST_F(AnimationPlay, PlayingAgainStartsOverAndTheNoStopFormAddsASecondRun) {
    Utilities::runAnimationOnNode(sprite.get(), "play_test", true);
    run(0.15f);
    ASSERT_TRUE(sprite->isFrameDisplayed(frame("play_b.png")));
    Utilities::runAnimationOnNode(sprite.get(), "play_test", true);
    // A single step is enough to tell the cases apart: a restarted run shows the first frame,
    // while one that had carried on would be at about 0.167 seconds and still show the second.
    run(1.0f / 60);
    EXPECT_TRUE(sprite->isFrameDisplayed(frame("play_a.png")));
    EXPECT_EQ(sprite->numberOfRunningActions(), 1);

    Utilities::runAnimationOnNodeNoStop(sprite.get(), "play_test", false);
    // Counted without a step in between, so the second run must be registered as soon as it is
    // started.
    EXPECT_EQ(sprite->numberOfRunningActions(), 2);
    run(0.25f);
    EXPECT_EQ(sprite->numberOfRunningActions(), 1) << "the single run has ended, the loop goes on";
}

TEST_F(AnimationPlay, SetFrameStopsTheAnimationAndShowsTheFrame) {
    Utilities::runAnimationOnNode(sprite.get(), "play_test", true);
    run(0.05f);
    Utilities::setFrameOnNode(sprite.get(), "still.png");
    // Longer than a full pass, so a loop that was still alive would have put one of its own frames
    // back over "still.png".
    run(0.3f);
    EXPECT_TRUE(sprite->isFrameDisplayed(frame("still.png")));
    EXPECT_EQ(sprite->numberOfRunningActions(), 0);
}

// The default pack holds every frame the catalogue names in the four sheets loaded at launch.
TEST(UtilitiesAnimations, InitRegistersEveryAnimationWithAllItsFramesFromThePack) {
    // The search path has to be set before initUtilities, which needs the pack's sheets to fill
    // the animations.
    vorn::FileUtils::get().setSearchPaths({VORN_TEST_ASSET_DIR});
    Utilities::initUtilities();
    EXPECT_EQ(Utilities::designSize, vorn::Size(960, 640));
    std::set<std::string> missing;
    // Goes through the rows in force, so the name registered twice is compared with its later row
    // only.
    for (const auto& [name, entry] : inForce()) {
        vorn::Animation* animation = vorn::AnimationCache::get().animationByName(name);
        ASSERT_NE(animation, nullptr) << name;
        // The inner loop uses one index for both lists, so differing lengths must stop the test
        // first.
        ASSERT_EQ(animation->frameCount(), entry.frames.size()) << name;
        for (size_t i = 0; i < entry.frames.size(); ++i) {
            EXPECT_FLOAT_EQ(animation->frames()[i].delay, entry.delay);
            // A frame that was not found leaves an empty slot in the animation. The names are
            // gathered in a set, which counts a repeated frame once and gives one summary instead
            // of a failure for each slot.
            if (!animation->frames()[i].frame) missing.insert(entry.frames[i]);
        }
    }
    // The text after the check is only evaluated when it fails, so begin() is not dereferenced on
    // an empty set.
    EXPECT_TRUE(missing.empty()) << missing.size() << " frames missing, first " << *missing.begin();
    EXPECT_NEAR(vorn::AnimationCache::get().animationByName("korvath_idle")->duration(), 5.1f, 1e-5f);
}

}  // namespace
