/*
 * Checks which sound file each number passed to playSound starts, by reading back the history the
 * audio object keeps. The fixture sets the asset path, full volume and an empty history before
 * each test, because the audio object is shared. The tests cover the numbers with one fixed file,
 * the two that pick a variant at random, the cases where nothing may play, and a file that cannot
 * be found.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "game/util/Utilities.h"

namespace {

class Sounds : public ::testing::Test {
  protected:
    void SetUp() override {
        vorn::FileUtils::get().setSearchPaths({VORN_TEST_ASSET_DIR});
        // Volume is restored here as well, because one test turns it down to zero and a failure
        // could leave it there.
        audio().setEffectsVolume(1);
        audio().clearHistory();
    }
    static vorn::Audio& audio() { return vorn::Audio::get(); }
    static std::vector<std::string> played() {
        std::vector<std::string> names;
        for (const auto& p : audio().history())
            if (p.kind == vorn::Audio::Kind::Effect) names.push_back(p.name);
        return names;
    }
};

// Numbers 0 and 7 are left out because they choose among several files; the next test handles
// them.
TEST_F(Sounds, EachIdentifierPlaysItsFile) {
    const std::pair<int, const char*> cases[] = {
        {1, "throw_1.wav"},         {2, "turret_gun_0.wav"},  {3, "hurt_0.wav"},
        {4, "star_hit_wall_0.wav"}, {5, "trampoline_0.wav"},  {6, "switch_press_0.wav"},
        {8, "teleport_0.wav"},      {9, "death_laser_0.wav"}, {10, "land_0.wav"},
        {11, "death_saw_0.wav"},    {12, "blood_0.wav"},      {13, "step_0.wav"},
        {14, "datapad_0.wav"},      {15, "death_1.wav"},      {16, "falling_object_1.wav"},
        {17, "button.wav"},         {18, "hit1.wav"},         {19, "hit2.wav"},
    };
    for (const auto& [id, file] : cases) {
        audio().clearHistory();
        Utilities::playSound(id);
        // Stopping the effects frees their channels for the next row but leaves the history, which
        // is read just after.
        audio().stopAllEffects();
        EXPECT_EQ(played(), std::vector<std::string>{file}) << "sound " << id;
    }
}

TEST_F(Sounds, VariantsFollowTheRandomSequence) {
    for (int id : {0, 7}) {
        const std::string prefix = id == 0 ? "jump_" : "explosion_";
        // The sequence is rewound, drawn from 30 times to predict the names, and rewound again.
        // The lists match only if each play takes exactly one draw with the same bounds.
        Utilities::resetRandom();
        std::vector<std::string> expected;
        for (int i = 0; i < 30; ++i)
            expected.push_back(prefix + std::to_string(Utilities::rdm(0, 3)) + ".wav");
        Utilities::resetRandom();
        audio().clearHistory();
        for (int i = 0; i < 30; ++i) {
            Utilities::playSound(id);
            audio().stopAllEffects();  // frees the channel: thirty plays at once would find none free
        }
        EXPECT_EQ(played(), expected);
        EXPECT_EQ(std::set<std::string>(expected.begin(), expected.end()).size(), 3u) << "all three variants";
    }
}

TEST_F(Sounds, SilenceAndUnknownIdentifiersPlayNothingAndDrawNothing) {
    Utilities::resetRandom();
    // Looks at the first value of the sequence and rewinds, so the last line can check that the
    // sequence has not moved.
    int nextDraw = Utilities::rdm(0, 3);
    Utilities::resetRandom();
    audio().setEffectsVolume(0);
    // Includes 0 and 7, which draw a value when audible; at zero volume they must return before
    // drawing.
    for (int id = 0; id < 20; ++id) Utilities::playSound(id);
    audio().setEffectsVolume(1);
    // Volume is back up, so the silence here comes from the number alone. The extremes of int
    // check that no lookup goes out of range.
    for (int id : {20, -1, 1000, INT_MIN, INT_MAX}) Utilities::playSound(id);
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(Utilities::rdm(0, 3), nextDraw) << "a silent or unknown sound used up a random value";
}

TEST_F(Sounds, AMissingFileIsSilentAndLoggedOnce) {
    // An asset pack without the trampoline's sound.
    const std::filesystem::path empty = std::filesystem::temp_directory_path() / "vorn-no-sounds";
    std::filesystem::create_directories(empty);
    audio().close();  // forgets the sounds decoded so far
    vorn::FileUtils::get().setSearchPaths({empty.string()});
    // Only lines logged from here on may count, since the total is compared with exactly one.
    vorn::clearLogHistory();
    for (int i = 0; i < 3; ++i) Utilities::playSound(5);
    vorn::FileUtils::get().setSearchPaths({VORN_TEST_ASSET_DIR});
    // The same number plays once the pack is back, so an earlier miss must not be remembered for
    // good.
    Utilities::playSound(5);
    audio().stopAllEffects();
    EXPECT_EQ(played(), std::vector<std::string>{"trampoline_0.wav"}) << "nothing until the file is there";
    int lines = 0;
    for (const std::string& line : vorn::logHistory())
        lines += line.find("trampoline_0.wav") != std::string::npos;
    EXPECT_EQ(lines, 1);
    std::filesystem::remove(empty);
}

}  // namespace
