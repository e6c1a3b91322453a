/*
 * Checks the text helpers and the random generator behind Utilities. The text tests run tables of
 * inputs against hand-written results. The random tests share one generator for the whole process,
 * so those that run by default rewind it with resetRandom before they compare anything. The last
 * test also starts this same program again as a child, filtered down to the disabled printing
 * test, and compares the numbers read from its output with those drawn here after a reset.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "game/util/Utilities.h"

namespace {

TEST(UtilitiesText, AppendBuildsKeysFromPrefixNumberAndSuffix) {
    struct Case {
        const char* prefix;
        int number;
        const char* suffix;
        const char* expected;
    };
    // INT_MIN is in the table because its magnitude does not fit an int: a conversion that negated
    // the number first would overflow.
    const Case cases[] = {
        {"blood_", 0, "_", "blood_0_"},           {"", -3, "", "-3"},
        {"time_level_", 1, "_", "time_level_1_"}, {"unlocked_level_", 30, "", "unlocked_level_30"},
        {"x", INT_MIN, "y", "x-2147483648y"},     {"jump_", 2, ".wav", "jump_2.wav"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utilities::append(c.prefix, c.number, c.suffix), c.expected);
    // Two-level keys: the first result is the second call's prefix.
    EXPECT_EQ(Utilities::append(Utilities::append("time_level_", 1, "_"), 12, ""), "time_level_1_12");
    EXPECT_EQ(Utilities::append("music_game_", "1.mp3"), "music_game_1.mp3");
    EXPECT_EQ(Utilities::append("", ""), "");
    EXPECT_EQ(Utilities::toString(-45), "-45");
    EXPECT_EQ(Utilities::toString(0), "0");
}

// Minutes never roll over into hours, and two digits are a minimum width: 6009 is 100 * 60 + 9,
// hence "100:09".
TEST(UtilitiesText, TimeStringIsMinutesAndSecondsWithoutAnUpperLimit) {
    const std::pair<int, const char*> cases[] = {
        {0, "00:00"},   {9, "00:09"},   {10, "00:10"},   {59, "00:59"},   {60, "01:00"},    {75, "01:15"},
        {599, "09:59"}, {600, "10:00"}, {3599, "59:59"}, {3600, "60:00"}, {6000, "100:00"}, {6009, "100:09"},
    };
    for (const auto& [seconds, expected] : cases)
        EXPECT_EQ(Utilities::timeString(seconds), expected) << seconds;
}

TEST(UtilitiesText, RoundGoesHalvesUpInDoublePrecision) {
    // The expected values are floor(value + 0.5): -2.5 gives floor(-2.0) = -2, while -2.6 gives
    // floor(-2.1) = -3.
    const std::pair<float, int> cases[] = {
        {0.49f, 0},
        {0.5f, 1},
        {2.5f, 3},
        {-2.5f, -2},
        {-2.6f, -3},
        {-0.5f, 0},
        {-0.51f, -1},
        {7.0f, 7},
        // Adding 0.5 in single precision would round this up to 1.
        {0.49999997f, 0},
        // Out of an int's reach: clamped rather than undefined.
        {1e20f, INT_MAX},
        {-1e20f, INT_MIN},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(Utilities::round(value), expected) << value;
}

TEST(UtilitiesRandom, DrawsStayWithinFirstAndCount) {
    Utilities::resetRandom();
    std::set<int> coin, die;
    for (int i = 0; i < 400; ++i) {
        EXPECT_EQ(Utilities::rdm(5, 1), 5);
        // The second argument is how many values there are, not the last one, so 360 from 0 ends
        // at 359.
        int degrees = Utilities::rdm(0, 360);
        EXPECT_GE(degrees, 0);
        EXPECT_LE(degrees, 359);
        coin.insert(Utilities::rdm(0, 2));
        die.insert(Utilities::rdm(1, 4));
    }
    // Comparing whole sets shows both that no value falls outside the range and that each one in
    // it turns up.
    EXPECT_EQ(coin, (std::set<int>{0, 1}));
    EXPECT_EQ(die, (std::set<int>{1, 2, 3, 4}));
}

// The 48-bit generator worked by hand from the state it is in: X := (0x5DEECE66D X + 0xB) mod 2^48,
// each draw its upper 31 bits; a draw is first + that value modulo count.
TEST(UtilitiesRandom, DrawsAreTheFortyEightBitGeneratorModuloTheCount) {
    Utilities::resetRandom();
    uint64_t x = Utilities::randomState();
    EXPECT_EQ(Utilities::randomState(), x) << "reading the state draws nothing";
    // Steps the local copy x in parallel with the real generator. The 64-bit product may wrap,
    // which is harmless as 2^48 divides 2^64; shifting out 17 of 48 bits leaves 31.
    auto next = [&x] {
        x = (0x5DEECE66DULL * x + 0xB) & ((1ULL << 48) - 1);
        return int64_t(x >> 17);
    };
    // {5, 1} can only answer 5 but must still use up a draw, or the rows after it would fall out
    // of step. {-20, 7} covers -20 to -14.
    const std::pair<int, int> draws[] = {{0, 360}, {5, 1}, {1, 4}, {-20, 7}, {2, 40}, {0, 15000}, {1, 12}};
    for (int round = 0; round < 3; ++round)
        for (const auto& [first, count] : draws)
            EXPECT_EQ(Utilities::rdm(first, count), first + int(next() % count)) << first << ", " << count;
    EXPECT_EQ(Utilities::randomState(), x) << "the state read is the generator's";
}

TEST(UtilitiesRandom, ANonPositiveCountAnswersFirstWithoutDrawing) {
    vorn::setLogEcho(false);
    Utilities::resetRandom();
    int expected = Utilities::rdm(0, 1000);
    // Rewound, so that the same first draw is due again after the refused calls.
    Utilities::resetRandom();
    EXPECT_EQ(Utilities::rdm(7, 0), 7);
    EXPECT_EQ(Utilities::rdm(7, -3), 7);
    EXPECT_TRUE(vorn::logContains("not positive"));
    EXPECT_EQ(Utilities::rdm(0, 1000), expected) << "the refused draws consumed values";
    // The echo setting outlives the test; the checks above are EXPECT, not ASSERT, so a failure
    // still reaches this line.
    vorn::setLogEcho(true);
}

// Run only as a child (by the test below): prints the first draws of a process that has drawn nothing.
TEST(UtilitiesRandom, DISABLED_PrintDrawsOfAFreshProcess) {
    for (int i = 0; i < 12; ++i) std::printf("draw %d\n", Utilities::rdm(0, 1 << 30));
}

std::vector<int> drawsOfAFreshProcess() {
    char self[4096] = {};
    // readlink writes no terminator; the zeroed buffer and the byte held back supply it.
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return {};
    std::string command = std::string("'") + self +
                          "' --gtest_also_run_disabled_tests "
                          "--gtest_filter=UtilitiesRandom.DISABLED_PrintDrawsOfAFreshProcess 2>/dev/null";
    std::vector<int> draws;
    if (FILE* child = popen(command.c_str(), "r")) {
        char line[256];
        int value;
        // The child's output also carries the test framework's own lines, which do not match the
        // pattern and are skipped.
        while (std::fgets(line, sizeof line, child))
            if (std::sscanf(line, "draw %d", &value) == 1) draws.push_back(value);
        pclose(child);
    }
    return draws;
}

TEST(UtilitiesRandom, ResetReplaysTheSequenceOfAFreshLaunch) {
    // Without these draws the generator might still be at its start, and a reset that did nothing
    // could pass.
    for (int i = 0; i < 25; ++i) Utilities::rdm(0, 100);  // move the generator on
    Utilities::resetRandom();
    std::vector<int> afterReset;
    for (int i = 0; i < 12; ++i) afterReset.push_back(Utilities::rdm(0, 1 << 30));
    std::vector<int> fresh = drawsOfAFreshProcess();
    ASSERT_EQ(fresh.size(), 12u) << "the child process printed no draws";
    EXPECT_EQ(afterReset, fresh);
    // Two sequences stuck on one number would also be equal, so at least two different values are
    // required.
    EXPECT_NE(std::set<int>(fresh.begin(), fresh.end()).size(), 1u);
}

}  // namespace
