#pragma once
// A texture held by an SDL_Renderer. The renderer frees every texture it made when it is destroyed, so
// each texture shares a liveness flag with its renderer and frees itself only while the renderer lives.

#include <SDL.h>

#include <cstdint>
#include <memory>

#include "engine/render/Texture.h"

namespace vorn {

class SdlTexture : public Texture {
  public:
    SdlTexture(SDL_Texture* texture, int width, int height, bool isTarget,
               std::shared_ptr<bool> rendererAlive);
    ~SdlTexture() override;

    SDL_Texture* handle() const { return texture_; }
    bool isTarget() const { return isTarget_; }
    // Made by the renderer whose liveness flag is `rendererAlive` (and not by one since destroyed).
    bool belongsTo(const std::shared_ptr<bool>& rendererAlive) const {
        return rendererAlive_ == rendererAlive;
    }
    void setFilter(TextureFilter f) override;
    // Changes whenever what drawing with this texture shows may change (drawn into, filter changed),
    // and differs between any two textures ever made: equal stamps mean the same pixels.
    uint64_t stamp() const { return stamp_; }
    void touch();

  private:
    SDL_Texture* texture_;
    bool isTarget_;
    std::shared_ptr<bool> rendererAlive_;
    uint64_t stamp_ = 0;
};

}  // namespace vorn
