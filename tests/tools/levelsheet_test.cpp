// The contact sheet: pictures land scaled in their cells in order, keeping their shape, and a picture
// that cannot be read writes no sheet.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "tools/levelsheet/ContactSheet.h"

namespace fs = std::filesystem;

namespace {

fs::path scratch() {
    fs::path dir = fs::temp_directory_path() / ("levelsheet_test_" + std::to_string(getpid()));
    fs::create_directories(dir);
    return dir;
}

std::string picture(const fs::path& dir, const char* name, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
    const std::string path = (dir / name).string();
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return path;
}

SDL_Color pixel(SDL_Surface* s, int x, int y) {
    SDL_Color c{};
    const Uint32 value = static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x];
    SDL_GetRGBA(value, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

TEST(ContactSheet, LaysThePicturesOutInOrderScaledIntoTheirCells) {
    const fs::path dir = scratch();
    // A wide red one, a tall green one, a blue one on the second row.
    const std::vector<std::string> pictures = {picture(dir, "a.png", 400, 100, 255, 0, 0),
                                               picture(dir, "b.png", 50, 100, 0, 255, 0),
                                               picture(dir, "c.png", 80, 20, 0, 0, 255)};
    levelsheet::SheetLayout layout{2, 80, 20, 4};
    std::string error;
    const std::string out = (dir / "sheet.png").string();
    ASSERT_TRUE(levelsheet::writeContactSheet(pictures, layout, out, error)) << error;
    SDL_Surface* loaded = IMG_Load(out.c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* sheet = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    EXPECT_EQ(sheet->w, 4 + 2 * 84);
    EXPECT_EQ(sheet->h, 4 + 2 * 24);
    // The red one fills its cell's width at a quarter of its height (80 x 20), centred.
    EXPECT_EQ(pixel(sheet, 4 + 40, 4 + 10).r, 255);
    EXPECT_EQ(pixel(sheet, 4 + 2, 4 + 10).r, 255);
    // The green one is 10 wide in the middle of the second cell; beside it the ground shows.
    EXPECT_EQ(pixel(sheet, 88 + 40, 4 + 10).g, 255);
    EXPECT_NE(pixel(sheet, 88 + 20, 4 + 10).g, 255);
    EXPECT_EQ(pixel(sheet, 4 + 40, 28 + 10).b, 255);
    SDL_FreeSurface(sheet);

    const std::string second = (dir / "second.png").string();
    EXPECT_FALSE(
        levelsheet::writeContactSheet({pictures[0], (dir / "missing.png").string()}, layout, second, error));
    EXPECT_NE(error.find("missing.png"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(second));
    fs::remove_all(dir);
}

}  // namespace
