#pragma once
// Everything the window and headless backends share: both draw through an SDL_Renderer into an
// off-screen frame texture (so a finished frame can always be read back), merge consecutive triangle
// submissions that share texture, blend and destination, and keep a stack of render targets.
//
// The erasing blend (zero, one minus source alpha) is handed to the driver where it supports custom
// blend modes. Where it does not (SDL's software renderer), the erasing triangles are drawn into a mask
// and the mask's coverage is multiplied out of the target's pixels on the CPU, once per run of erasing
// draws, so a stain erased by a hundred tiles costs one read-back.
//
// Rasterising in software is slow (a full-screen gradient costs milliseconds), and most frames open
// with the draws the last one opened with (the sky, the far background while the camera rests). On the
// software rasteriser the frame is kept as it was after those draws; the next frame holds its draws
// back while they equal them byte for byte and then starts from the kept picture, which is exactly what
// drawing them again would have given.

#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/render/DrawRecording.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlTexture.h"

namespace vorn {

class SdlRenderBackend : public Renderer {
  public:
    ~SdlRenderBackend() override;

    using Renderer::createTexture;
    RefPtr<Texture> createTexture(int width, int height, const uint8_t* rgba, int pitch) override;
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
    // Draws of the current or last frame that the kept picture of an earlier frame stood for.
    int reusedDraws() const { return reusedDraws_; }
    int maxTextureSide() const override;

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
        SdlTexture* source = nullptr;  // what `texture` belongs to
        SDL_Texture* texture = nullptr;
        uint64_t textureStamp = 0;
        SDL_Texture* destination = nullptr;
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };
    // The opening draws of the frame and the picture they leave (software rasterising only).
    struct Reuse {
        RefPtr<SdlTexture> picture;  // the frame after `pictureDraws`
        DrawRecording pictureDraws;
        Color4B pictureClear{};
        DrawRecording current, previous;  // this frame's draws into the frame so far, and the last's
        Color4B clear{};
        size_t held = 0;  // draws of this frame equal to pictureDraws' first ones, not drawn yet
        std::vector<RefPtr<SdlTexture>> heldTextures;  // alive until the held draws are made
        bool holding = false;    // the frame is neither cleared nor drawn: `held` draws are pending
        bool recording = false;  // `current` still says everything the frame shows
        size_t keepAfter = 0;    // keep the picture once this many draws are in (0: keep none)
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
    enum class QuadShape { None, Copy, Transposed };
    // What two consecutive triangles are to the software renderer: a rectangle it can copy as one
    // unscaled blit, a rectangle with its texture turned (which it would blit wrongly), or neither.
    QuadShape quadShape(const int* a, const int* b) const;
    void avoidQuadShortcut(size_t firstIndex);
    void orderRectanglesForBlit(size_t firstIndex);
    void splitLargeTriangles(size_t firstIndex);
    void startMask(const Surface& surface);
    // Draws what is held back and keeps the picture as far as this frame still matched it.
    void releaseHeld();
    void keepPicture();
    void stopRecording();
    void clearFrame(Color4B color);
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
    Reuse reuse_;
    int reusedDraws_ = 0;
    EraseMask mask_;
    RefPtr<SdlTexture> upload_;  // streaming scratch for writing erased pixels back
    std::vector<uint8_t> maskPixels_, targetPixels_;
    std::vector<int> splitScratch_;  // the indices of a submission being cut into smaller triangles
};

}  // namespace vorn
