// The pack's PNG writer: cairo's premultiplied pixels come back straight, opaque art is stored as RGB,
// and a file that cannot be written says so.
#include <SDL.h>
#include <SDL_image.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/assetgen/PngFile.h"

namespace {

// Straight, not premultiplied, channels, in the byte order that readBack takes them from memory.
struct Pixel {
    uint8_t r, g, b, a;
};

// The colour type byte of the PNG header: 2 RGB, 6 RGBA.
int colourType(const std::string& path) {
    // The signature takes 8 bytes, the chunk length and type 8, width and height 8 and the bit
    // depth 1, so the colour type is byte 25. The zeroed buffer makes a missing file read as 0,
    // which matches neither expected type.
    std::ifstream in(path, std::ios::binary);
    char header[26] = {};
    in.read(header, sizeof header);
    return static_cast<unsigned char>(header[25]);
}

Pixel readBack(const std::string& path, int x, int y) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    EXPECT_NE(loaded, nullptr) << IMG_GetError();
    if (!loaded) return {};
    // RGBA32 means the bytes r, g, b, a in memory on any platform, so p[0] to p[3] need no shifts.
    // A file stored without alpha reads back with a = 255.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    const auto* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
    Pixel pixel{p[0], p[1], p[2], p[3]};
    SDL_FreeSurface(rgba);
    return pixel;
}

// Builds a surface one pixel high from 0xAARRGGBB words. With a single row the stride can be
// ignored. The flush before and the mark_dirty after are what cairo requires around direct pixel
// access. The caller destroys the surface.
cairo_surface_t* surfaceOf(std::initializer_list<uint32_t> premultiplied) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(premultiplied.size()), 1);
    cairo_surface_flush(s);
    auto* row = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
    for (uint32_t p : premultiplied) *row++ = p;
    cairo_surface_mark_dirty(s);
    return s;
}

class PngFileTest : public ::testing::Test {
  protected:
    // One folder a test: CTest runs the cases side by side.
    std::string dir;
    void SetUp() override {
        dir = ::testing::TempDir() + "png_file_test_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(dir);
    }
    // Runs even when an ASSERT has left the test early, so the folder does not linger.
    void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(PngFileTest, TranslucentPixelsComeBackStraightAndOpaqueArtIsStoredAsRgb) {
    const std::string translucent = dir + "/translucent.png";
    // Opaque red, half-transparent grey premultiplied (64 of 128), and nothing at all.
    cairo_surface_t* s = surfaceOf({0xffff0000u, 0x80404040u, 0x00000000u});
    std::string error;
    ASSERT_TRUE(assetgen::writePng(s, translucent, error)) << error;
    cairo_surface_destroy(s);
    EXPECT_EQ(colourType(translucent), 6);
    const Pixel red = readBack(translucent, 0, 0), grey = readBack(translucent, 1, 0),
                clear = readBack(translucent, 2, 0);
    EXPECT_EQ((std::array<int, 4>{red.r, red.g, red.b, red.a}), (std::array<int, 4>{255, 0, 0, 255}));
    // The stored 64 at alpha 128 becomes 64 * 255 / 128 = 127.5, rounded to 128.
    EXPECT_EQ((std::array<int, 4>{grey.r, grey.g, grey.b, grey.a}), (std::array<int, 4>{128, 128, 128, 128}));
    EXPECT_EQ((std::array<int, 4>{clear.r, clear.g, clear.b, clear.a}), (std::array<int, 4>{0, 0, 0, 0}));

    const std::string opaque = dir + "/opaque.png";
    s = surfaceOf({0xff102030u, 0xffffffffu});
    ASSERT_TRUE(assetgen::writePng(s, opaque, error)) << error;
    cairo_surface_destroy(s);
    // With every alpha at 255 the writer drops the channel; one translucent pixel was enough for
    // type 6 above.
    EXPECT_EQ(colourType(opaque), 2);
    const Pixel first = readBack(opaque, 0, 0);
    EXPECT_EQ((std::array<int, 4>{first.r, first.g, first.b, first.a}),
              (std::array<int, 4>{16, 32, 48, 255}));
}

TEST_F(PngFileTest, AFileThatCannotBeWrittenIsReportedWithItsPath) {
    cairo_surface_t* s = surfaceOf({0xffffffffu});
    std::string error;
    // SetUp creates only dir, so the parent folders here do not exist and the file cannot be
    // opened.
    const std::string path = dir + "/no/such/folder/x.png";
    EXPECT_FALSE(assetgen::writePng(s, path, error));
    cairo_surface_destroy(s);
    EXPECT_NE(error.find(path), std::string::npos) << error;
}

}  // namespace
