// Every reader of outside input refuses what is beyond any real file, with a message that says what
// and where, and never echoes a flood back: level files, their pieces, input files and images.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/base/Log.h"
#include "engine/input/InputScript.h"
#include "engine/resources/TextureCache.h"
#include "engine/support/TempAssets.h"
#include "game/level/LevelFile.h"

namespace {

// A level of one good piece and `piece` as the second.
std::string levelWith(const std::string& piece) {
    // The good piece is piece 0, so a refusal of `piece` names piece 1. Elements count from 0 too:
    // tag 0, x 5, y 6, and the list of links last.
    return R"({"pieces": [[1, 0, 0, 0, "gr_1.png", 18, 18, 1, 0, 0, 1, []], )" + piece + "]}";
}

struct Refusal {
    const char* input;
    // Feeds the input to its reader; the message of the refusal, or "accepted".
    std::function<std::string(const vorn::testing::TempAssets&)> read;
    // A fragment that the refusal must contain, not its whole text.
    const char* message;
};

std::string levelRefusal(const std::string& text) {
    std::string error;
    return LevelFile::parse(text, "bounds.vornlevel", &error) ? "accepted" : error;
}

std::string scriptRefusal(const std::string& text) {
    vorn::InputScript script;
    std::string error;
    return vorn::InputScript::parse(text, script, error) ? "accepted" : error;
}

// The image's refusal from the log, as the texture cache gives no other.
std::string imageRefusal(const std::string& name) {
    // Cleared first, so that the last line read below can only come from this load. A refusal that
    // logs nothing gives an empty string, which matches no expected message.
    vorn::clearLogHistory();
    if (vorn::TextureCache::get().addImage(name)) return "accepted";
    const auto lines = vorn::logHistory();
    return lines.empty() ? "" : lines.back();
}

// Overwrites `bytes.size()` bytes of `file` at `at`.
void patch(const std::filesystem::path& file, std::streamoff at, const std::string& bytes) {
    // Opening for both reading and writing keeps the file's contents; writing alone would empty it
    // and leave only the patch.
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(at);
    f.write(bytes.data(), std::streamsize(bytes.size()));
}

TEST(BoundedInput, EachOversizedOrOutOfRangeInputIsRefusedWithItsMessage) {
    // The checks below don't end the test when they fail, so the echo is turned on again after the
    // loop.
    vorn::setLogEcho(false);
    const std::string longLine(5000, 'x');
    const Refusal cases[] = {
        {"a level file over 16 MB",
         [](const auto& assets) {
             const auto path = assets.dir() / "huge.vornlevel";
             // The padding alone is the whole limit, so the level's own text takes the file over
             // it. Spaces after the JSON are valid, which leaves size as the only fault. The
             // unnamed stream closes at the end of the statement, so the file is complete before
             // it is loaded.
             std::ofstream(path) << levelWith("[2, 0, 0, 0, \"gr_1.png\", 54, 18, 1, 0, 0, 1, []]")
                                 << std::string(LevelFile::kMaxBytes, ' ');
             std::string error;
             return LevelFile::loadFromPath(path.string(), &error) ? "accepted" : error;
         },
         "too large (16777"},
        {"a level text over 16 MB",
         [](const auto&) { return levelRefusal(levelWith("[]") + std::string(LevelFile::kMaxBytes, ' ')); },
         "level file bounds.vornlevel: too large"},
        {"a level ten million points wide",
         [](const auto&) {
             return levelRefusal(levelWith("[2, 0, 0, 0, \"gr_1.png\", 10000000, 18, 1, 0, 0, 1, []]"));
         },
         "piece 1 element 5 (x) is out of range (10000000, at most 1000000 either way)"},
        {"a coordinate of 1e309",
         [](const auto&) {
             // 1e309 is beyond the largest double, about 1.8e308, so the number itself overflows
             // before any comparison with the bound.
             return levelRefusal(levelWith("[2, 0, 0, 0, \"gr_1.png\", 54, 1e309, 1, 0, 0, 1, []]"));
         },
         "piece 1 element 6 (y) is out of range"},
        {"a parameter far below zero",
         [](const auto&) {
             return levelRefusal(levelWith("[2, 0, -2000000, 0, \"bl_1.png\", 54, 18, 0, 0, 0, 0, []]"));
         },
         "piece 1 element 2 (param2) is out of range"},
        {"a tag beyond the range",
         [](const auto&) {
             return levelRefusal(levelWith("[3000000000, 0, 0, 0, \"gr_1.png\", 54, 18, 1, 0, 0, 1, []]"));
         },
         "piece 1 element 0 (tag) is out of range"},
        {"a link beyond the range",
         [](const auto&) {
             // Links count from 0: link 0 is good and link 1 is the one refused.
             return levelRefusal(levelWith("[2, 0, 0, 0, \"sw_1.png\", 54, 18, 0, 0, 0, 0, [1, 9e18]]"));
         },
         "piece 1 link 1 is out of range"},
        {"an input line over 4 KB",
         [&](const auto&) { return scriptRefusal("1 key down 39\n" + longLine + "\n"); },
         "line 2: longer than 4096 bytes (5000), not an event"},
        {"an input word of kilobytes",
         [](const auto&) { return scriptRefusal("1 key down " + std::string(3000, '7') + "x\n"); },
         "line 1: bad key code \"777777777777777777777777...\""},
        {"a folder as the input file",
         [](const auto& assets) {
             vorn::InputScript script;
             std::string error;
             return vorn::InputScript::load(assets.dir().string(), script, error) ? "accepted" : error;
         },
         "is a folder, not an input file"},
        {"a PNG claiming 60000 x 60000 pixels",
         [](const auto& assets) {
             // A real 4 x 4 image whose header alone is then changed: 0xea60 is 60000. The pixel
             // data stays tiny, so the refusal has to come from the claimed size.
             assets.writePng("huge.png", 4, 4);
             // The header's width and height, big-endian, after the signature and the chunk's length and
             // name.
             patch(assets.dir() / "huge.png", 16, std::string("\x00\x00\xea\x60\x00\x00\xea\x60", 8));
             return imageRefusal("huge.png");
         },
         "claims 60000 x 60000 pixels, more than the renderer takes (8192 a side); not decoded"},
        {"a BMP claiming 9000 pixels across",
         [](const auto& assets) {
             // 54 bytes are the two BMP headers with no pixels after them; width is at 18 and
             // height at 22.
             std::string bmp(54, '\0');
             bmp.replace(0, 2, "BM");
             // Little-endian: 0x2328 is 9000. The length is passed because the bytes include
             // zeros, at which a plain C string would end.
             bmp.replace(18, 4, std::string("\x28\x23\x00\x00", 4));  // 9000
             bmp.replace(22, 4, std::string("\x02\x00\x00\x00", 4));
             assets.writeText("wide.bmp", bmp);
             return imageRefusal("wide.bmp");
         },
         "claims 9000 x 2 pixels"},
    };
    for (const Refusal& refusal : cases) {
        SCOPED_TRACE(refusal.input);
        // A new folder for each case, so no file of one is there for the next.
        vorn::testing::TempAssets assets;
        const std::string message = refusal.read(assets);
        EXPECT_NE(message.find(refusal.message), std::string::npos) << message.substr(0, 300);
        // Fails if the 5000-byte line or the 3001-character word is quoted whole.
        EXPECT_LT(message.size(), 400u) << "the message echoes the input";
    }
    vorn::setLogEcho(true);
}

TEST(BoundedInput, TheSameInputsWithinTheBoundsAreRead) {
    // The bounds are inclusive: a parameter, both coordinates and a link sit exactly on them.
    EXPECT_EQ(levelRefusal(
                  levelWith("[2, 0, -1000000, 0, \"gr_1.png\", 1000000, -1000000, 1, 0, 0, 1, [1000000]]")),
              "accepted");
    // A blank second line just short of the limit: 4096 - 10 = 4086 spaces.
    EXPECT_EQ(
        scriptRefusal("1 key down 39\n" + std::string(vorn::InputScript::kMaxLineBytes - 10, ' ') + "\n"),
        "accepted");
    vorn::testing::TempAssets assets;
    assets.writePng("wide.png", 1200, 2);
    EXPECT_EQ(imageRefusal("wide.png"), "accepted");
}

}  // namespace
