// The desktop runner as its users meet it, run as a program: a headless replay plays the same whether
// or not its frames are drawn, a problem with the command line's files or the display is told in one
// line, and the keys it answers are listed by --help and the README alike.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "game/hud/KeyBindings.h"
#include "game/support/RunnerProgram.h"

namespace fs = std::filesystem;

namespace {

// A closing newline adds no empty entry, so "a\nb\n" gives two lines and empty text gives none.
// The size can therefore be compared directly with the number of lines a run printed.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Each test gets an empty scratch folder named after the process id. Tests run one after another
// in the same process reuse that path, so they stay independent only because TearDown deletes it.
// Within one test, every launch given save() plays on the same save.db, and progress carries from
// one launch to the next.
class RunnerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("vorn-runner-" + std::to_string(getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    // The stream is a temporary that is flushed and closed at the end of its statement, so the
    // text is on disk before the path is returned and a runner can be started on it. Binary mode
    // keeps the newlines as given, and a repeated name replaces the earlier file.
    std::string file(const std::string& name, const std::string& text) const {
        const fs::path path = folder_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    // The quotes keep a folder path with spaces as one argument, and the trailing space lets
    // callers append their flags directly.
    std::string save() const { return "--save '" + (folder_ / "save.db").string() + "' "; }

    fs::path folder_;
};

TEST_F(RunnerTest, AHeadlessReplayTracesTheSameWhetherItsFramesAreDrawnOrNot) {
    const std::string replay = save() + "--headless --level 0_1 --replay '" VORN_TEST_SOURCE_DIR
                                        "/tests/replays/0_1.txt' --frames 300 --trace";
    const RunnerOutcome plain = runVorn(replay, "", true);
    const RunnerOutcome drawn = runVorn(replay + " --draw", "", true);
    EXPECT_EQ(plain.status, 0);
    EXPECT_EQ(drawn.status, 0);
    // Checked before the two traces are compared, because two empty outputs would also be equal.
    // The trace has one line fewer than the 300 frames asked for.
    ASSERT_EQ(lines(plain.out).size(), 299u) << "a line for each frame of the level";
    EXPECT_NE(plain.out.find("\"horizontalSpeed\":700"), std::string::npos) << "the run gets under way";
    // The drawn run starts on the save the plain run left behind, so equality also requires that
    // nothing kept there changes the trace.
    EXPECT_EQ(plain.out, drawn.out);
}

TEST_F(RunnerTest, StatsTellEachSecondsFrameCostsDrawCallsTexturesAndMemory) {
    const RunnerOutcome run = runVorn(save() + "--headless --draw --frames 40 --stats");
    EXPECT_EQ(run.status, 0) << run.out;
    // The groups are, in order, frames, draw calls, texture count, texture megabytes and resident
    // megabytes. The two timings must be present but are not captured, since they vary by machine.
    // The whole line has to match, so any change to the wording of the stats line needs a change
    // here.
    const std::regex format(
        R"(\[vorn\] stats: (\d+) frames, update \d+\.\d\d ms, draw \d+\.\d\d ms a frame; (\d+) draw calls; )"
        R"((\d+) textures (\d+\.\d) MB; resident (\d+\.\d) MB)");
    int frames = 0, lineCount = 0;
    for (const std::string& line : lines(run.out)) {
        if (line.find("stats:") == std::string::npos) continue;
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, format)) << line;
        ++lineCount;
        // How many lines the 40 frames are spread over depends on the machine's speed, so only
        // their sum is fixed: one line of 40 passes, and so do lines of 30 and 10.
        frames += std::stoi(m[1]);
        EXPECT_GT(std::stoi(m[2]), 0) << "a level frame draws: " << line;
        EXPECT_GT(std::stoi(m[3]), 0) << line;
        EXPECT_GT(std::stod(m[4]), 1.0) << "the level's sheets take megabytes: " << line;
        EXPECT_GT(std::stod(m[5]), std::stod(m[4])) << "the process holds more than its textures: " << line;
    }
    EXPECT_GE(lineCount, 1);
    EXPECT_EQ(frames, 40) << "every frame is in one second's line, the last second's at the end";
    EXPECT_EQ(runVorn(save() + "--headless --frames 5").out.find("stats:"), std::string::npos)
        << "only when asked";
}

TEST_F(RunnerTest, AchievementsEarnedInPlayArePrintedByLaterLaunches) {
    const RunnerOutcome fresh = runVorn(save() + "--achievements", "", true);
    EXPECT_EQ(fresh.status, 0);
    EXPECT_EQ(fresh.out, "Achievements unlocked: 0 of 28\nBest times: none\n");

    // Run right across the flat fixture played as world 1 level 15, through its exit.
    const std::string run = file("run.txt", "2 key down 39\n400 key up 39\n");
    // Playing the fixture as 1_15 is what files its result under world 1 level 15, the names the
    // later listing is searched for.
    const RunnerOutcome played = runVorn(save() +
                                         "--headless --frames 400 --level '" VORN_TEST_FIXTURE_DIR
                                         "/fixture_flat.vornlevel' --as 1_15 --replay '" +
                                         run + "'");
    EXPECT_EQ(played.status, 0) << played.out;
    EXPECT_NE(played.out.find("achievement unlocked: The machine stopped"), std::string::npos) << played.out;

    // The second launch shows that listing the achievements leaves them in the save unchanged.
    for (int launch = 0; launch < 2; ++launch) {
        const RunnerOutcome listed = runVorn(save() + "--achievements", "", true);
        EXPECT_EQ(listed.status, 0);
        EXPECT_NE(
            listed.out.find("Achievements unlocked: 2 of 28\n  The machine stopped (world1_level15_done)\n"
                            "  World 1 level 15 under 10 s (world1_level15_fast)\n"),
            std::string::npos)
            << listed.out;
        // The match stops after the first digits, so the exact finishing time may shift without
        // failing the test.
        EXPECT_NE(listed.out.find("Best times:\n  BEST_1_15  00:0"), std::string::npos) << listed.out;
    }
}

// The whole level in the picture, whatever the window: the marks of the start, the exit and the
// datapad all show, each in its colour.
TEST_F(RunnerTest, AnOverviewDrawsTheWholeLevelWithItsStartExitAndDatapadMarked) {
    const std::string out = (folder_ / "overview.png").string();
    const RunnerOutcome run = runVorn(save() +
                                      "--level '" VORN_TEST_FIXTURE_DIR
                                      "/fixture_mechanisms.vornlevel' --size 800x200 --overview '" +
                                      out + "'");
    ASSERT_EQ(run.status, 0) << run.out;
    SDL_Surface* loaded = IMG_Load(out.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // Converting to a four-byte format lets each pixel be read as one Uint32, whatever layout the
    // PNG was loaded in. The result is a new surface, so the loaded one can be freed at once.
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    EXPECT_EQ(picture->w, 800);
    EXPECT_EQ(picture->h, 200);
    int start = 0, exit = 0, datapad = 0;
    for (int y = 0; y < picture->h; ++y)
        for (int x = 0; x < picture->w; ++x) {
            Uint8 r, g, b, a;
            // The pitch is a row's length in bytes and may include padding, so it is divided by 4
            // to step in pixels. With a pitch of 3200, the pixel at x 5, y 2 is index 2 * 800 + 5
            // = 1605.
            SDL_GetRGBA(static_cast<const Uint32*>(picture->pixels)[y * picture->pitch / 4 + x],
                        picture->format, &r, &g, &b, &a);
            // Each comparison adds 1 or 0. Only the exact colour counts, so pixels blended at a
            // mark's edge are left out.
            start += r == 60 && g == 220 && b == 90;
            exit += r == 70 && g == 160 && b == 255;
            datapad += r == 255 && g == 220 && b == 40;
        }
    SDL_FreeSurface(picture);
    EXPECT_GT(start, 20);
    EXPECT_GT(exit, 20);
    EXPECT_GT(datapad, 20);
}

TEST_F(RunnerTest, EachProblemIsToldInOneLineWithoutTheUsage) {
    fs::create_directories(folder_ / "empty");
    // Status 1 stands for a file or display that can't be used, status 2 for a malformed command
    // line. The file() calls run while the table is being built, so every input exists before the
    // first launch.
    const struct {
        std::string arguments, environment, says;
        int status;
    } cases[] = {
        {"--frames 2", "env -u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY",
         "no display to open a window on", 1},
        {"--headless --data '" + (folder_ / "empty").string() + "'", "", "no asset pack in", 1},
        {"--headless --replay '" + file("bad.txt", "# fine\n12 key sideways 39\n") + "'", "",
         "bad.txt: line 2", 1},
        {"--headless --replay '" + (folder_ / "missing.txt").string() + "'", "", "missing.txt", 1},
        {"--headless --frames 5 --level '" + file("9_9.vornlevel", "{\"broken\": \n") + "'", "",
         "9_9.vornlevel: not JSON", 1},
        {"--frames none", "", "--frames takes a whole number", 2},
        {"--headless --as 1_2", "", "--as goes with --level PATH", 2},
        {"--overview " + (folder_ / "o.png").string(), "", "--overview goes with --level", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const RunnerOutcome run = runVorn(save() + c.arguments, c.environment);
        EXPECT_EQ(run.status, c.status) << run.out;
        std::vector<std::string> told;
        // rfind from position 0 finds the prefix only at the start of the line, so a message that
        // mentions audio further on is still kept.
        for (const std::string& line : lines(run.out))
            if (line.rfind("[vorn] audio:", 0) != 0) told.push_back(line);  // the sound device in use
        // Stops the test here if nothing was told, since front() on an empty vector is undefined.
        ASSERT_FALSE(told.empty());
        EXPECT_NE(told.front().find(c.says), std::string::npos) << run.out;
        if (c.status == 2) {
            EXPECT_NE(run.out.find("usage:"), std::string::npos)
                << "a malformed command line shows the usage";
        } else {
            EXPECT_EQ(told.size(), 1u) << run.out;
        }
    }
}

TEST_F(RunnerTest, WithoutALevelTheGameOpensOnItsBootScreensAndTheBackKeyOnTheMenuQuits) {
    // The boot screens take about 2.8 s. On a fresh save play leads straight into world 0 level 1, whose
    // frames are traced; Escape on the bare main menu before it ends the run, so nothing is.
    const std::string play = "touch began 1 215 130\n602 touch ended 1 215 130\n";
    // The replay begins its touch at frame 600 and ends it at 602. At most about 100 of the 700
    // frames are then left for the level, which is why the check below asks for more than 50 lines
    // and not an exact count.
    const RunnerOutcome played =
        runVorn(save() + "--headless --frames 700 --trace --replay '" + file("play.txt", "600 " + play) + "'",
                "", true);
    EXPECT_EQ(played.status, 0);
    EXPECT_GT(lines(played.out).size(), 50u) << "play on the main menu started the first level";
    // Without this the second run would start on the save the first one played on, and not on a
    // fresh one.
    fs::remove(folder_ / "save.db");
    // The same touch still follows at frame 600, so an empty trace means the key at frame 240 had
    // already ended the run; otherwise the level would have started and been traced.
    const RunnerOutcome quit =
        runVorn(save() + "--headless --frames 700 --trace --replay '" +
                    file("quit.txt", "240 key down 27\n241 key up 27\n600 " + play) + "'",
                "", true);
    EXPECT_EQ(quit.status, 0);
    EXPECT_EQ(quit.out, "") << "the back key on the main menu ended the run";
}

TEST_F(RunnerTest, HelpAndTheReadmeListEveryKeyBinding) {
    const RunnerOutcome help = runVorn("--help");
    EXPECT_EQ(help.status, 0);
    std::ifstream in(VORN_TEST_SOURCE_DIR "/README.md");
    std::stringstream readme;
    readme << in.rdbuf();
    for (const KeyBindings::Line& line : KeyBindings::lines()) {
        EXPECT_NE(help.out.find(line.keys), std::string::npos) << line.keys;
        EXPECT_NE(help.out.find(line.what), std::string::npos) << line.what;
        // The README row must match to the character, with single spaces around the bars, so
        // padding a column for alignment fails here. A new or reworded binding needs its row
        // updated too.
        const std::string row = "| " + line.keys + " | " + line.what + " |";
        EXPECT_NE(readme.str().find(row), std::string::npos) << "README misses the row " << row;
    }
}

}  // namespace
