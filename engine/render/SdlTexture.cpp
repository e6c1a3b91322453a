/*
 * Ties an SDL texture's filter and lifetime to the engine's texture object, and stamps it anew
 * from one shared counter at each change.
 */
#include "engine/render/SdlTexture.h"

namespace vorn {

namespace {
uint64_t lastStamp = 0;
}  // namespace

SdlTexture::SdlTexture(SDL_Texture* texture, int width, int height, bool isTarget,
                       std::shared_ptr<bool> rendererAlive)
    : Texture(width, height),
      texture_(texture),
      isTarget_(isTarget),
      rendererAlive_(std::move(rendererAlive)) {
    // Passes the default filter on to SDL and takes the first stamp, so no finished texture keeps
    // stamp 0.
    setFilter(filter());
}

void SdlTexture::touch() {
    stamp_ = ++lastStamp;
}

SdlTexture::~SdlTexture() {
    if (*rendererAlive_) SDL_DestroyTexture(texture_);
}

void SdlTexture::setFilter(TextureFilter f) {
    Texture::setFilter(f);
    touch();
    if (*rendererAlive_) {
        SDL_SetTextureScaleMode(texture_,
                                f == TextureFilter::Nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    }
}

}  // namespace vorn
