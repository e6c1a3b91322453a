// Fuzzes the atlas property-list reader: any bytes as an atlas give frames or a refusal, never a
// crash, a leak or undefined behaviour. The atlas is read from a scratch folder, where a small
// texture stands beside it; the default pack comes after it, so that texture names from the pack
// resolve too.

#include <SDL.h>
#include <SDL_image.h>
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/resources/SpriteFrameCache.h"

namespace {

std::string scratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vorn-atlas-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) __builtin_trap();
    SDL_Surface* texture = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    if (!texture || IMG_SavePNG(texture, (pattern + "/fuzz.png").c_str()) != 0) __builtin_trap();
    SDL_FreeSurface(texture);
    vorn::FileUtils::get().setSearchPaths({pattern, VORN_FUZZ_ASSET_DIR});
    return pattern;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string folder = [] {
        vorn::setLogEcho(false);
        return scratchFolder();
    }();
    std::ofstream(folder + "/fuzz.plist", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    vorn::SpriteFrameCache& frames = vorn::SpriteFrameCache::get();
    frames.addSpriteFramesWithFile("fuzz.plist");
    frames.removeAllSpriteFrames();
    return 0;
}
