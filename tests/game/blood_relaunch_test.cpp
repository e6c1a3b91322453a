// Stains across launches, as a player meets them, through the runner: deaths in the blood fixture's lava
// pit write their stains to the save file, and the next launch on that save shows them on the terrain
// beside the pit, nowhere in the open air, the lava or the bottom band, with the blade that hangs over
// the pit bloody. The pictures are compared with a launch on a fresh save, and go to
// <build>/screenshots/ for a person to look at.

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/store/Store.h"
#include "game/app/SavedKeys.h"
#include "game/support/RunnerProgram.h"

namespace fs = std::filesystem;

namespace {

// The fixture's pit, ground and blade (world coordinates).
constexpr int kPitLeft = 720, kPitRight = 828;
constexpr int kGroundBottom = 72, kGroundTop = 144;
// Deaths stain where the character stands or where the blade is, no higher.
constexpr int kStainTop = 216;
constexpr int kBladeX = 790, kBladeY = 128, kBladeHalf = 48;
constexpr int kCanvasHalf = 128;
// Pixels this close to a cell's edge are not classed (the picture is scaled by whole points only, but a
// stain's edge may blend into its neighbour).
constexpr int kEdgeMargin = 2;

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;

    bool load(const std::string& path) {
        SDL_Surface* image = IMG_Load(path.c_str());
        if (!image) return false;
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(image);
        if (!converted) return false;
        width = converted->w;
        height = converted->h;
        rgba.resize(size_t(width) * height * 4);
        SDL_LockSurface(converted);
        for (int y = 0; y < height; ++y)
            std::memcpy(rgba.data() + size_t(y) * width * 4,
                        static_cast<uint8_t*>(converted->pixels) + size_t(y) * converted->pitch,
                        size_t(width) * 4);
        SDL_UnlockSurface(converted);
        SDL_FreeSurface(converted);
        return true;
    }
    const uint8_t* at(int x, int row) const { return rgba.data() + (size_t(row) * width + x) * 4; }
};

bool differs(const Picture& a, const Picture& b, int x, int row) {
    const uint8_t *p = a.at(x, row), *q = b.at(x, row);
    return std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 24;
}

// A number after `"key":` in the last line of `trace`.
float lastTraced(const std::string& trace, const std::string& key) {
    const size_t line = trace.rfind("{\"frame\"");
    const size_t at = trace.find("\"" + key + "\":", line);
    if (line == std::string::npos || at == std::string::npos) return 0;
    return std::strtof(trace.c_str() + at + key.size() + 3, nullptr);
}

bool near(int value, int edge) {
    return std::abs(value - edge) < kEdgeMargin;
}

TEST(BloodRelaunch, StoredStainsComeBackOnTheTerrainAndMakeTheBladeBloody) {
    const fs::path folder = fs::temp_directory_path() / ("vorn-blood-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string replay = (folder / "right.txt").string();
    std::ofstream(replay) << "# run right into the pit, again after every restart\n2 key down 39\n";
    const std::string level = "--level '" VORN_TEST_FIXTURE_DIR "/fixture_blood.vornlevel' ";
    const std::string save = "--save '" + (folder / "save.db").string() + "' ";

    // About four deaths, each over a second into its attempt, on the blade over the pit (or, where the
    // game has no blades, in the lava under it).
    ASSERT_EQ(runVorn(save + level + "--headless --replay '" + replay + "' --frames 700").status, 0);
    std::vector<std::pair<int, int>> stains;
    bool besideTheBlade = false;
    {
        vorn::Store store((folder / "save.db").string());
        const int pointer = store.getInt(SavedKeys::bloodPointer(0, 1));
        ASSERT_GE(pointer, 3) << "stains for each death";
        for (int i = 0; i < pointer; ++i) {
            const int x = store.getInt(SavedKeys::bloodX(0, 1, i)),
                      y = store.getInt(SavedKeys::bloodY(0, 1, i));
            EXPECT_GE(x, kPitLeft);
            EXPECT_LT(x, kPitRight);
            EXPECT_GE(y, kGroundBottom);
            EXPECT_LT(y, kStainTop);
            besideTheBlade = besideTheBlade || std::hypot(x - kBladeX, y - kBladeY) < 30;
            stains.push_back({x / 36 * 36 + 18, y / 36 * 36 + 18});
        }
        EXPECT_EQ(store.getInt(SavedKeys::bloodX(0, 1, pointer)), 0) << "the rest of the ring stays empty";
    }
    EXPECT_TRUE(besideTheBlade);

    const fs::path shots = fs::path(VORN_TEST_BINARY_DIR) / "screenshots";
    fs::create_directories(shots);
    const std::string stained = (shots / "blood_relaunch_stained.png").string();
    const std::string fresh = (shots / "blood_relaunch_fresh.png").string();
    const std::string look = level + "--headless --draw --frames 10 --trace --screenshot ";
    const RunnerOutcome second = runVorn(save + look + "'" + stained + "'", "", true);
    ASSERT_EQ(second.status, 0);
    const std::string freshSave = "--save '" + (folder / "fresh.db").string() + "' ";
    ASSERT_EQ(runVorn(freshSave + look + "'" + fresh + "'", "", true).status, 0);
    fs::remove_all(folder);

    Picture a, b;
    ASSERT_TRUE(a.load(stained));
    ASSERT_TRUE(b.load(fresh));
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.height, b.height);
    // The world layer's offset on screen (points are pixels in the runner's default window).
    const int layerX = int(lastTraced(second.out, "layerX")), layerY = int(lastTraced(second.out, "layerY"));

    int onTerrain = 0, inTheOpen = 0, onTheBlade = 0, elsewhere = 0;
    for (int row = 0; row < a.height; ++row) {
        for (int x = 0; x < a.width; ++x) {
            if (!differs(a, b, x, row)) continue;
            const int wx = x - layerX, wy = a.height - 1 - row - layerY;
            const bool blade = std::abs(wx - kBladeX) < kBladeHalf + kEdgeMargin &&
                               std::abs(wy - kBladeY) < kBladeHalf + kEdgeMargin;
            bool canvas = false;
            for (const auto& [qx, qy] : stains)
                canvas = canvas || (std::abs(wx - qx) <= kCanvasHalf && std::abs(wy - qy) <= kCanvasHalf);
            if (blade) {
                // Above the ground only the blade's own art can differ.
                onTheBlade += wy > kGroundTop + kEdgeMargin;
                continue;
            }
            if (!canvas) {
                ++elsewhere;
                continue;
            }
            if (near(wx, kPitLeft) || near(wx, kPitRight) || near(wy, kGroundBottom) || near(wy, kGroundTop))
                continue;
            const bool terrain = wy > kGroundBottom && wy < kGroundTop && (wx < kPitLeft || wx > kPitRight);
            terrain ? ++onTerrain : ++inTheOpen;
        }
    }
    EXPECT_GT(onTerrain, 0) << "the stains show on the ground beside the pit";
    EXPECT_EQ(inTheOpen, 0) << "nothing shows in the air, over the lava or in the bottom band";
    EXPECT_GT(onTheBlade, 20) << "the blade over the pit is drawn bloody";
    EXPECT_EQ(elsewhere, 0) << "nothing else of the picture changes";
}

}  // namespace
