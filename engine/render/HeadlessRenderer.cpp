/*
 * Creates the surface first, then a software renderer that draws into it, and attaches that
 * renderer only when both succeeded; either failure is logged and ends construction early.
 */
#include "engine/render/HeadlessRenderer.h"

#include "engine/base/Log.h"

namespace vorn {

HeadlessRenderer::HeadlessRenderer(int width, int height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) {
        log("renderer: cannot create a %dx%d headless surface: %s", width, height, SDL_GetError());
        return;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface_);
    if (!r) {
        log("renderer: cannot create the software renderer: %s", SDL_GetError());
        return;
    }
    attach(r);
}

Size HeadlessRenderer::outputPixels() const {
    return surface_ ? Size(float(surface_->w), float(surface_->h)) : Size();
}

HeadlessRenderer::~HeadlessRenderer() {
    // The renderer draws into the surface's memory, so the surface is freed last.
    detach();
    SDL_FreeSurface(surface_);
}

}  // namespace vorn
