/*
 * Opens fonts on first request and keeps them by name and size until removeAllFonts() closes them.
 * The font library is started by the first request that is not already cached.
 */
#include "engine/resources/FontCache.h"

#include <SDL_ttf.h>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace vorn {

FontCache& FontCache::get() {
    static FontCache cache;
    return cache;
}

FontCache::~FontCache() {
    removeAllFonts();
}

bool FontCache::ensureStarted() {
    if (started_) return true;
    if (TTF_Init() != 0) {
        log("fonts: cannot start the font renderer: %s", TTF_GetError());
        return false;
    }
    // Set only on success, so a failed start is tried again at the next uncached request.
    started_ = true;
    return true;
}

TTF_Font* FontCache::font(const std::string& name, int pointSize) {
    auto key = std::make_pair(name, pointSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    if (!ensureStarted()) return nullptr;
    FileUtils& files = FileUtils::get();
    std::string path = files.exists(name) ? files.fullPathFor(name) : files.fullPathFor(name + ".ttf");
    TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pointSize);
    if (!font) {
        if (!reported_[name]) {
            if (path.empty()) {
                log("fonts: no font \"%s\" in the asset folders; its labels show nothing", name.c_str());
            } else {
                log("fonts: font \"%s\" cannot be read: %s", name.c_str(), TTF_GetError());
            }
        }
        // Keyed by name alone: a font that fails at sizes 12 and 14 is logged once. The failure
        // itself is not cached, so a later request looks for the file again.
        reported_[name] = true;
        return nullptr;
    }
    fonts_[key] = font;
    return font;
}

void FontCache::removeAllFonts() {
    // Closing frees the font objects, so pointers handed out by font() must not be used after
    // this.
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    fonts_.clear();
    reported_.clear();
}

}  // namespace vorn
