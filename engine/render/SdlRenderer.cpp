/*
 * Opens an SDL_Renderer on the window, first accelerated and then in software, and passes it to
 * the base class with attach(); present() later stretches a finished frame texture over the
 * window.
 */
#include "engine/render/SdlRenderer.h"

#include "engine/base/Log.h"

namespace vorn {

SdlRenderer::SdlRenderer(SDL_Window* window) : window_(window) {
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!r) {
        log("renderer: no accelerated renderer (%s); using the software one", SDL_GetError());
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!r) {
        log("renderer: cannot create a renderer for the window: %s", SDL_GetError());
        return;
    }
    // Reached only with a non-null renderer: when both attempts fail, the constructor returns
    // without attaching one.
    attach(r);
    log("renderer: window drawn with \"%s\"%s", driverName(), erasesOnGpu() ? "" : " (erase on the CPU)");
}

SdlRenderer::~SdlRenderer() {
    detach();
}

Size SdlRenderer::outputPixels() const {
    int w = 0, h = 0;
    // Not SDL_GetRendererOutputSize: with the software driver that answers the bound target's size.
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    return {float(w), float(h)};
}

void SdlRenderer::present(SdlTexture& frame) {
    bind(nullptr);
    SDL_SetRenderDrawColor(sdl(), 0, 0, 0, 255);
    // SDL leaves the back buffer's content undefined after a present, so it is cleared before the
    // copy.
    SDL_RenderClear(sdl());
    SDL_RenderCopy(sdl(), frame.handle(), nullptr, nullptr);
    SDL_RenderPresent(sdl());
}

}  // namespace vorn
