#include "engine/resources/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"

namespace vorn {
namespace {

// The width and height in a PNG file's header, without decoding it (false for anything else).
bool pngSize(const std::string& path, int& width, int& height) {
    static constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    uint8_t header[24];
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return false;
    const size_t got = SDL_RWread(file, header, 1, sizeof header);
    SDL_RWclose(file);
    if (got != sizeof header || std::memcmp(header, kSignature, 8) != 0 ||
        std::memcmp(header + 12, "IHDR", 4) != 0)
        return false;
    auto bigEndian = [&](int at) {
        return uint32_t(header[at]) << 24 | uint32_t(header[at + 1]) << 16 | uint32_t(header[at + 2]) << 8 |
               uint32_t(header[at + 3]);
    };
    const uint32_t w = bigEndian(16), h = bigEndian(20);
    if (w == 0 || h == 0 || w > INT32_MAX || h > INT32_MAX) return false;
    width = int(w);
    height = int(h);
    return true;
}

RefPtr<Texture> load(const std::string& path, Renderer* renderer) {
    // A renderer that shows nothing needs only the size: decoding the sheets would be most of the
    // launch of a headless run.
    if (int w = 0, h = 0; renderer && !renderer->drawsPixels() && pngSize(path, w, h)) {
        RefPtr<Texture> texture = renderer->createTexture(w, h, nullptr);
        if (texture) texture->setPath(path);
        return texture;
    }
    SDL_Surface* image = IMG_Load(path.c_str());
    if (!image) {
        log("textures: cannot decode %s: %s", path.c_str(), IMG_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(image);
    if (!rgba) {
        log("textures: cannot convert %s: %s", path.c_str(), SDL_GetError());
        return nullptr;
    }
    RefPtr<Texture> texture;
    if (!renderer) {
        texture = make<Texture>(rgba->w, rgba->h);
    } else {
        // The renderer takes tightly packed rows; a surface may pad them.
        std::vector<uint8_t> pixels(size_t(rgba->w) * rgba->h * 4);
        SDL_LockSurface(rgba);
        for (int y = 0; y < rgba->h; ++y)
            std::memcpy(pixels.data() + size_t(y) * rgba->w * 4,
                        static_cast<uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch, size_t(rgba->w) * 4);
        SDL_UnlockSurface(rgba);
        texture = renderer->createTexture(rgba->w, rgba->h, pixels.data());
    }
    SDL_FreeSurface(rgba);
    if (texture) texture->setPath(path);
    return texture;
}
}  // namespace

TextureCache& TextureCache::get() {
    static TextureCache instance;
    return instance;
}

RefPtr<Texture> TextureCache::addImage(const std::string& name) {
    std::string path = FileUtils::get().fullPathFor(name);
    if (path.empty()) {
        if (FileUtils::isSafeName(name)) log("textures: no image \"%s\" in the asset folders", name.c_str());
        return nullptr;
    }
    Renderer* renderer = Director::get().renderer();
    auto it = textures_.find(path);
    if (it != textures_.end() && isCurrent(it->second)) return it->second.texture;
    RefPtr<Texture> texture = load(path, renderer);
    // A failed reload (load said why) keeps serving the size-only texture, which still gives sizes.
    if (!texture) return it != textures_.end() ? it->second.texture : nullptr;
    textures_[path] = {texture, renderer == nullptr};
    return texture;
}

void TextureCache::addTexture(const std::string& key, RefPtr<Texture> texture) {
    if (texture) textures_[key] = {std::move(texture), false};
}

RefPtr<Texture> TextureCache::textureForKey(const std::string& key) const {
    auto served = [this](auto it) { return it != textures_.end() && isCurrent(it->second); };
    if (auto it = textures_.find(key); served(it)) return it->second.texture;
    // Callers hold names, the cache holds paths: a loaded name resolves through the search paths.
    std::string path = FileUtils::get().fullPathFor(key);
    if (auto it = textures_.find(path); !path.empty() && served(it)) return it->second.texture;
    return nullptr;
}

bool TextureCache::isCurrent(const Entry& entry) {
    return !entry.sizeOnly || !Director::get().renderer();
}

void TextureCache::removeTexture(const Texture* texture) {
    std::erase_if(textures_, [texture](auto& entry) { return entry.second.texture.get() == texture; });
}

void TextureCache::removeUnusedTextures() {
    std::erase_if(textures_, [](auto& entry) { return entry.second.texture->refCount() == 1; });
}

void TextureCache::removeAllTextures() {
    textures_.clear();
}

}  // namespace vorn
