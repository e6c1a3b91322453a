#pragma once
// Everything the window and headless backends share: both draw through an SDL_Renderer into an
// off-screen frame texture (so a finished frame can always be read back), merge consecutive triangle
// submissions that share texture, blend and destination, and keep a stack of render targets.
//
// The erasing blend (zero, one minus source alpha) is handed to the driver where it supports custom
// blend modes. Where it does not (SDL's software renderer), the erasing triangles are drawn into a mask
// and the mask's coverage is multiplied out of the target's pixels on the CPU, once per run of erasing
// draws, so a stain erased by a hundred tiles costs one read-back.

#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/SdlTexture.h"

namespace vorn {

class SdlRenderBackend : public Renderer {
  public:
    ~SdlRenderBackend() override;

    RefPtr<Texture> createTexture(int width, int height, const uint8_t* rgba) override;
    RefPtr<Texture> createTarget(int width, int height) override;
    void beginFrame(Color4B clear) override;
    void endFrame() override;
    void beginTarget(Texture& target, bool clear, Color4B clearColor) override;
    void endTarget() override;
    void drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int32_t* indices,
                       int indexCount, BlendMode blend) override;
    Rect visibleRect() const override;
    bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;

    // False until a renderer is attached (a window without any usable driver, for example).
    bool isReady() const { return renderer_ != nullptr; }
    // True when the driver blends the erase itself; false when it is done on the CPU.
    bool erasesOnGpu() const { return gpuErase_; }
    // The SDL driver in use ("software", "opengl", ...).
    const char* driverName() const;

  protected:
    SdlRenderBackend() = default;
    // Takes ownership of `renderer` and finds out what it supports.
    void attach(SDL_Renderer* renderer);
    // Frees the SDL renderer; textures that outlive it become inert.
    void detach();
    SDL_Renderer* sdl() const { return renderer_; }
    // Makes `texture` (null: the renderer's own output) the SDL render target if it is not already.
    void bind(SDL_Texture* texture);
    // Shows a finished frame: a window copies it to its back buffer and presents.
    virtual void present(SdlTexture& frame) = 0;

  private:
    struct Surface {
        RefPtr<SdlTexture> texture;  // null for a target that could not be used: draws are dropped
        float scale = 1;             // pixels per point
    };
    struct Batch {
        SDL_Texture* texture = nullptr;
        SDL_Texture* destination = nullptr;
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };
    struct EraseMask {
        RefPtr<SdlTexture> texture;
        SDL_Texture* target = nullptr;  // the target the pending mask belongs to, null when none
        int minX = 0, minY = 0, maxX = 0, maxY = 0;
    };

    RefPtr<SdlTexture> makeTexture(int width, int height, SDL_TextureAccess access);
    const Surface& currentSurface();
    void ensureFrame();
    // Clears `texture` (drawn so far is submitted first).
    void fill(SDL_Texture* texture, Color4B color);
    void closeOpenTargets(const char* when);
    void flush();
    void avoidQuadShortcut(size_t firstIndex);
    void startMask(const Surface& surface);
    void applyMask();

    SDL_Renderer* renderer_ = nullptr;
    std::shared_ptr<bool> alive_;
    bool gpuErase_ = false;
    bool softwareRaster_ = false;
    SDL_BlendMode eraseMode_ = SDL_BLENDMODE_INVALID;
    SDL_Texture* bound_ = nullptr;

    RefPtr<SdlTexture> frame_;
    bool inFrame_ = false;
    bool hasFrame_ = false;
    Surface frameSurface_;
    std::vector<Surface> targets_;

    Batch batch_;
    EraseMask mask_;
    RefPtr<SdlTexture> upload_;  // streaming scratch for writing erased pixels back
    std::vector<uint8_t> maskPixels_, targetPixels_;
};

}  // namespace vorn
