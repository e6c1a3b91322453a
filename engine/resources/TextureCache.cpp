/*
 * Loads images as textures and keeps one for each full path, or for the key given to addTexture().
 * addImage() resolves the name, returns a current entry if there is one, and otherwise calls
 * load(), which checks the size in the header, decodes, converts to RGBA and hands the pixels to
 * the renderer. Before the Director has a renderer, textures carry only a size and are marked so.
 * Once a renderer exists, isCurrent() rejects those entries and the next addImage() tries to load
 * them properly.
 */
#include "engine/resources/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>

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
    // Formats that ImageHeader cannot read skip this check and go on to the decoder.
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
    // Worked out before the conversion, because RGBA32 has an alpha mask even when the source had
    // none. Colour-keyed and palette images count as not opaque, since their transparency is not
    // shown by the mask.
    const bool opaque = image->format->Amask == 0 && !SDL_HasColorKey(image) && !image->format->palette;
    // The pack's images decode straight to the layout the renderer takes; only others are converted.
    if (image->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
        // The source is freed before the result is tested, so it is released on the failure path
        // too.
        SDL_FreeSurface(image);
        image = rgba;
        if (!image) {
            log("textures: cannot convert %s: %s", path.c_str(), SDL_GetError());
            return nullptr;
        }
    }
    RefPtr<Texture> texture;
    if (!renderer) {
        // With no renderer to take the pixels, only the size survives. addImage() marks the entry
        // size-only so that it can be replaced later.
        texture = make<Texture>(image->w, image->h);
    } else {
        // SDL requires the lock before reading the pixels of some surfaces, such as RLE-encoded
        // ones.
        SDL_LockSurface(image);
        texture = renderer->createTexture(image->w, image->h, static_cast<const uint8_t*>(image->pixels),
                                          image->pitch);
        SDL_UnlockSurface(image);
    }
    SDL_FreeSurface(image);
    if (texture) {
        texture->setPath(path);
        texture->setOpaque(opaque);
    }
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
    // `it` stays in use after load(): a size-only entry is not served when a renderer exists, but
    // it is the fallback if the reload fails.
    auto it = textures_.find(path);
    if (it != textures_.end() && isCurrent(it->second)) return it->second.texture;
    RefPtr<Texture> texture = load(path, renderer);
    // A failed reload (load said why) keeps serving the size-only texture, which still gives sizes.
    if (!texture) return it != textures_.end() ? it->second.texture : nullptr;
    // Replaces a size-only entry in the map. Code that already holds the old texture keeps that
    // one.
    textures_[path] = {texture, renderer == nullptr};
    return texture;
}

void TextureCache::addTexture(const std::string& key, RefPtr<Texture> texture) {
    // Null is never stored, and textureBytes() and removeUnusedTextures() rely on that when they
    // dereference entries unchecked.
    if (texture) textures_[key] = {std::move(texture), false};
}

RefPtr<Texture> TextureCache::textureForKey(const std::string& key) const {
    // A size-only entry counts as absent once a renderer exists, so this lookup returns null for
    // it until addImage() has reloaded it.
    auto served = [this](auto it) { return it != textures_.end() && isCurrent(it->second); };
    // The key is tried as given first, which finds textures registered by addTexture() and callers
    // that pass a full path.
    if (auto it = textures_.find(key); served(it)) return it->second.texture;
    // Callers hold names, the cache holds paths: a loaded name resolves through the search paths.
    std::string path = FileUtils::get().fullPathFor(key);
    if (auto it = textures_.find(path); !path.empty() && served(it)) return it->second.texture;
    return nullptr;
}

bool TextureCache::isCurrent(const Entry& entry) {
    // Entries not marked size-only are always current; the marked ones are current only while
    // there is no renderer.
    return !entry.sizeOnly || !Director::get().renderer();
}

void TextureCache::removeTexture(const Texture* texture) {
    std::erase_if(textures_, [texture](auto& entry) { return entry.second.texture.get() == texture; });
}

void TextureCache::removeUnusedTextures() {
    // A count of 1 means the map holds the last reference. A texture used by a registered sprite
    // frame has more and stays.
    std::erase_if(textures_, [](auto& entry) { return entry.second.texture->refCount() == 1; });
}

size_t TextureCache::textureBytes() const {
    size_t bytes = 0;
    // Counts 4 bytes per pixel, so 1024 x 512 gives 2097152. Size-only textures are counted the
    // same way. The casts come before the multiplication to keep it out of int range limits.
    for (const auto& [key, entry] : textures_)
        bytes += size_t(entry.texture->width()) * size_t(entry.texture->height()) * 4;
    return bytes;
}

void TextureCache::removeAllTextures() {
    // Drops only the cache's references; textures held elsewhere live on, but a later addImage()
    // loads a separate copy.
    textures_.clear();
}

}  // namespace vorn
