#pragma once
// The headless backend: SDL's software renderer on an in-memory surface. It needs no video subsystem
// and no display, so tests, tools and CI take screenshots with it.

#include "engine/render/SdlRenderBackend.h"

namespace vorn {

class HeadlessRenderer : public SdlRenderBackend {
  public:
    // An output of `width` by `height` pixels. Check isReady().
    HeadlessRenderer(int width, int height);
    ~HeadlessRenderer() override;
    const char* name() const override { return "headless"; }
    Size outputPixels() const override;

  protected:
    // The frame stays in its texture, where readPixels finds it.
    void present(SdlTexture&) override {}

  private:
    SDL_Surface* surface_ = nullptr;
};

}  // namespace vorn
