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
#include "engine/resources/ImageHeader.h"

namespace vorn {
namespace {

RefPtr<Texture> load(const std::string& path, Renderer* renderer) {
    const int maxSide = renderer ? renderer->maxTextureSide() : Renderer::kMaxTextureSide;
    ImageHeader header;
    const bool sized = ImageHeader::read(path, header);
    if (sized && (header.width > maxSide || header.height > maxSide)) {
        log("textures: %s claims %d x %d pixels, more than the renderer takes (%d a side); not decoded",
            path.c_str(), header.width, header.height, maxSide);
        return nullptr;
    }
    // A renderer that shows nothing needs only the size: decoding the sheets would be most of the
    // launch of a headless run.
    if (sized && renderer && !renderer->drawsPixels()) {
        RefPtr<Texture> texture = renderer->createTexture(header.width, header.height, nullptr);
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
