#pragma once
// A throw-away asset folder for tests: the only search path while the fixture lives, with helpers
// that write images and text files into it.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/FileUtils.h"

namespace vorn::testing {

class TempAssets {
  public:
    TempAssets() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vorn-assets-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir_ = pattern;
        saved_ = FileUtils::get().searchPaths();
        FileUtils::get().setSearchPaths({dir_.string()});
    }
    ~TempAssets() {
        FileUtils::get().setSearchPaths(saved_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    const std::filesystem::path& dir() const { return dir_; }

    void writeText(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories((dir_ / name).parent_path());
        std::ofstream(dir_ / name, std::ios::binary) << text;
    }
    // A PNG of `w` × `h` whose pixel (x, y) (from the top) is `pixel(x, y)` as 0xRRGGBBAA.
    template <typename F>
    void writePng(const std::string& name, int w, int h, F pixel) const {
        std::filesystem::create_directories((dir_ / name).parent_path());
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint32_t c = pixel(x, y);
                auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
                p[0] = uint8_t(c >> 24), p[1] = uint8_t(c >> 16), p[2] = uint8_t(c >> 8), p[3] = uint8_t(c);
            }
        EXPECT_EQ(IMG_SavePNG(s, (dir_ / name).string().c_str()), 0) << SDL_GetError();
        SDL_FreeSurface(s);
    }
    void writePng(const std::string& name, int w, int h) const {
        writePng(name, w, h, [](int, int) { return 0xffffffffu; });
    }

  private:
    std::filesystem::path dir_;
    std::vector<std::string> saved_;
};

}  // namespace vorn::testing
