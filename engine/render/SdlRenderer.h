#pragma once
// The window backend: an SDL_Renderer on the runner's window, accelerated where the platform offers
// it and SDL's software renderer otherwise.

#include "engine/render/SdlRenderBackend.h"

namespace vorn {

class SdlRenderer : public SdlRenderBackend {
  public:
    // The window stays owned by the caller and must outlive this renderer. Check isReady().
    explicit SdlRenderer(SDL_Window* window);
    ~SdlRenderer() override;
    const char* name() const override { return "window"; }
    Size outputPixels() const override;

  protected:
    void present(SdlTexture& frame) override;

  private:
    SDL_Window* window_;
};

}  // namespace vorn
