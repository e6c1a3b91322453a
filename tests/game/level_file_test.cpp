// Reading level files: names, conversion, and every kind of malformed file
// turned away with one log line naming the file and the problem, the loading
// screen handing over to its failure handler.

#include <gtest/gtest.h>

#include <optional>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "game/core/GameScene.h"
#include "game/level/LevelFile.h"
#include "game/level/MenuLoading.h"
#include "game/level/Piece.h"
#include "game/support/GameScenario.h"

namespace {

// Twelve elements is the shortest piece that is accepted: eleven are refused below, and a
// thirteenth is ignored. Index 4 holds the frame name and index 11 the links, the positions the
// malformed cases break one at a time.
const char* const kGoodPiece = R"([7, 1, 2, 3, "gr_0_1_1.png", 100, 200, 1, 0, 1, 0, [4, 5]])";

// The piece text goes in unchecked, so a caller can pass something broken or not even an array. It
// is the only entry of the list, which is why the expected problems speak of piece 0.
std::string levelWith(const std::string& piece) {
    return std::string(R"({"pieces": [)") + piece + "]}";
}

TEST(LevelFileTest, NamesJoinWorldAndLevelWithoutLeadingZeros) {
    EXPECT_EQ(LevelFile::fileName(2, 14), "2_14.vornlevel");
    EXPECT_EQ(LevelFile::fileName(0, 1), "0_1.vornlevel");
    EXPECT_EQ(LevelFile::fileName(3, 30), "3_30.vornlevel");
}

TEST(LevelFileTest, ReadsEveryFieldByPositionAndIgnoresOtherKeys) {
    // Booleans count as 1 and 0, numbers truncate toward zero, a thirteenth
    // element is ignored.
    auto data = LevelFile::parse(
        R"({"name": "x", "pieces": [[7, -2.7, 2.9, 3, "gr_0_1_1.png", 100.5, -200.5, true, false, 1, 0, [4, 5], 99]]})",
        "t.vornlevel");
    // Has to be an assertion that stops the test, because the next step dereferences the result.
    ASSERT_TRUE(data);
    Piece piece;
    std::string problem;
    ASSERT_TRUE(Piece::read(data->get("pieces").at(0), piece, problem)) << problem;
    EXPECT_EQ(piece.tag, 7);
    // -2.7 becomes -2, where rounding down would give -3; the 2.9 of the next slot becomes 2,
    // where rounding to nearest would give 3.
    EXPECT_EQ(piece.param1, -2);
    EXPECT_EQ(piece.param2, 2);
    EXPECT_EQ(piece.param3, 3);
    EXPECT_EQ(piece.frameName, "gr_0_1_1.png");
    EXPECT_EQ(piece.x, 100);
    EXPECT_EQ(piece.y, -200);
    // Elements 7 to 10 are bottom, left, right, top. The input alternates true, false, 1, 0, so
    // swapping two neighbours in the reader would fail here.
    EXPECT_TRUE(piece.solidBottom);
    EXPECT_FALSE(piece.solidLeft);
    EXPECT_TRUE(piece.solidRight);
    EXPECT_FALSE(piece.solidTop);
    EXPECT_EQ(piece.links, (std::vector<int>{4, 5}));
}

struct Malformed {
    const char* label;
    // An empty string is a different case from none: the file is then written with no content and
    // must be refused as not JSON instead of missing.
    std::optional<std::string> text;  // none: the file does not exist
    const char* problem;              // part of the log line
};

class MalformedLevelTest : public testing::TestWithParam<Malformed> {};

TEST_P(MalformedLevelTest, IsRefusedWithOneLineNamingFileAndProblem) {
    GameScenario game;
    const Malformed& c = GetParam();
    // Built before anything is written, so the case without a file still has a full path to look
    // for in the message.
    const std::string path = (game.folder() / "bad.vornlevel").string();
    if (c.text) game.writeFile("bad.vornlevel", *c.text);

    // Echo off only keeps the expected refusal out of the test output; the line must still reach
    // the history, which is searched at the end.
    vorn::setLogEcho(false);
    // Without this, a line left by an earlier case could satisfy the history search.
    vorn::clearLogHistory();
    std::string error;
    EXPECT_FALSE(LevelFile::loadFromPath(path, &error));
    vorn::setLogEcho(true);
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    EXPECT_TRUE(vorn::logContains(error));
}

// The label becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores. Piece, element and link numbers in the expected texts count from 0: two good pieces
// followed by [1] give "piece 2 has 1 elements".
INSTANTIATE_TEST_SUITE_P(
    EveryKind, MalformedLevelTest,
    testing::Values(
        Malformed{"missing", std::nullopt, "missing"}, Malformed{"empty", "", "not JSON"},
        Malformed{"truncated", R"({"pieces": [[1, 2)", "not JSON"},
        Malformed{"notAnObject", R"([1, 2, 3])", "not a JSON object"},
        Malformed{"noPieces", R"({"items": []})", "no \"pieces\" array"},
        Malformed{"piecesNotArray", R"({"pieces": {"a": 1}})", "no \"pieces\" array"},
        Malformed{"pieceNotArray", levelWith(R"("gr_0_1_1.png")"), "piece 0 is not an array"},
        Malformed{"shortPiece", levelWith(R"([7, 1, 2, 3, "gr_0_1_1.png", 100, 200, 1, 0, 1, 0])"),
                  "piece 0 has 11 elements"},
        Malformed{"stringTag", levelWith(R"(["7", 1, 2, 3, "gr_0_1_1.png", 100, 200, 1, 0, 1, 0, []])"),
                  "element 0 (tag)"},
        Malformed{"numberName", levelWith(R"([7, 1, 2, 3, 12, 100, 200, 1, 0, 1, 0, []])"),
                  "element 4 (frameName)"},
        Malformed{"nullY", levelWith(R"([7, 1, 2, 3, "gr_0_1_1.png", 100, null, 1, 0, 1, 0, []])"),
                  "element 6 (y)"},
        Malformed{"linksNotArray", levelWith(R"([7, 1, 2, 3, "gr_0_1_1.png", 100, 200, 1, 0, 1, 0, 5])"),
                  "element 11 (links)"},
        Malformed{"linkNotNumber",
                  levelWith(R"([7, 1, 2, 3, "gr_0_1_1.png", 100, 200, 1, 0, 1, 0, [1, "x"]])"),
                  "link 1 is not an integer"},
        Malformed{"laterPieceBad",
                  std::string(R"({"pieces": [)") + kGoodPiece + ", " + kGoodPiece + R"(, [1]]})",
                  "piece 2 has 1 elements"}),
    [](const testing::TestParamInfo<Malformed>& param) { return std::string(param.param.label); });

// A folder does exist at the path, so the missing-file answer would be wrong. The whole message is
// compared here, which also fixes its wording around the path.
TEST(LevelFileTest, AFolderGivenAsTheLevelIsRefusedAsNotAFile) {
    GameScenario game;
    const std::string path = game.folder().string();
    vorn::setLogEcho(false);
    std::string error;
    EXPECT_FALSE(LevelFile::loadFromPath(path, &error));
    vorn::setLogEcho(true);
    EXPECT_EQ(error, "level file " + path + ": not a file");
}

TEST(LevelFileTest, PackNamesThatLeaveThePackAreRefused) {
    GameScenario game;
    vorn::setLogEcho(false);
    std::string error;
    EXPECT_FALSE(LevelFile::load("../0_1.vornlevel", &error));
    EXPECT_FALSE(LevelFile::load("/etc/passwd", &error));
    vorn::setLogEcho(true);
    EXPECT_NE(error.find("/etc/passwd"), std::string::npos);
}

TEST(LevelFileTest, PackLevelsLoadByNameAndAMissingOneGivesOneLine) {
    GameScenario game;
    std::string error;
    EXPECT_TRUE(LevelFile::load(LevelFile::fileName(0, 1), &error)) << error;

    vorn::setLogEcho(false);
    // Cleared after the successful load, so that only the failing one can contribute to the count
    // of one line.
    vorn::clearLogHistory();
    EXPECT_FALSE(LevelFile::load("3_31.vornlevel", &error));
    vorn::setLogEcho(true);
    const std::vector<std::string> lines = vorn::logHistory();
    // Stops the test on an empty history, since the first line is indexed right after.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("3_31.vornlevel"), std::string::npos);
    EXPECT_NE(lines[0].find("missing"), std::string::npos);
}

TEST(LevelFileTest, TheLoadingScreenHandsABadLevelToTheFailureHandlerAndStays) {
    GameScenario game;
    std::string reported;
    int reports = 0;
    // The handler holds references to two locals, so it may only run while this test body does. It
    // and the path are set before the scene starts.
    MenuLoading::setFailureHandler([&](const std::string& message) {
        reported = message;
        ++reports;
    });
    const std::string path = game.writeFile("short.vornlevel", levelWith(R"([1, 2, 3])"));
    MenuLoading::setLevelPath(path);
    vorn::setLogEcho(false);
    vorn::Director::get().runWithScene(MenuLoading::scene().get());
    // Several steps rather than one, so a screen that retried or reported on every step would push
    // the count above 1.
    game.step(10);
    vorn::setLogEcho(true);

    EXPECT_EQ(reports, 1);
    EXPECT_NE(reported.find(path), std::string::npos);
    EXPECT_NE(reported.find("3 elements"), std::string::npos);
    // No game scene may have taken over after the refusal.
    EXPECT_EQ(game.scene(), nullptr);
}

TEST(LevelFileTest, EveryFixtureLevelOfTheBuildLoads) {
    GameScenario game;
    for (const char* name : {"fixture_flat", "fixture_walls", "fixture_ceiling", "fixture_pit",
                             "fixture_water", "fixture_lava", "fixture_objects", "fixture_large"}) {
        // A fresh string for each fixture keeps one file's message from showing up under another;
        // a failure does not stop the remaining fixtures from being tried.
        std::string error;
        EXPECT_TRUE(LevelFile::loadFromPath(GameScenario::fixture(std::string(name) + ".vornlevel"), &error))
            << error;
    }
}

}  // namespace
