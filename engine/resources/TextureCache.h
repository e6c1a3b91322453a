#pragma once
// Images of the asset pack loaded once and shared, keyed by their file path. Textures come from the
// director's renderer; with none attached (logic tests, tools) a size-only texture still gives sprites
// their content sizes. Such a texture is not served once a renderer is attached: the image is loaded
// again through it (sprites made before keep the size-only one, which draws nothing).

#include <string>
#include <unordered_map>

#include "engine/render/Texture.h"

namespace vorn {

class TextureCache {
  public:
    static TextureCache& get();

    // The image file `name` of the asset pack; null with a log line when missing or undecodable.
    RefPtr<Texture> addImage(const std::string& name);
    // A texture made in code, under a key of the caller's choosing.
    void addTexture(const std::string& key, RefPtr<Texture> texture);
    // Only what is already loaded (by file path or by a key of addTexture) and can be drawn by the
    // renderer attached now; null otherwise.
    RefPtr<Texture> textureForKey(const std::string& key) const;

    void removeTexture(const Texture* texture);
    // Drops every texture that only the cache still holds.
    void removeUnusedTextures();
    void removeAllTextures();
    size_t textureCount() const { return textures_.size(); }
    // What the cached textures' pixels take, at four bytes a pixel.
    size_t textureBytes() const;

  private:
    struct Entry {
        RefPtr<Texture> texture;
        bool sizeOnly = false;  // loaded with no renderer attached
    };
    TextureCache() = default;
    static bool isCurrent(const Entry& entry);
    std::unordered_map<std::string, Entry> textures_;
};

}  // namespace vorn
