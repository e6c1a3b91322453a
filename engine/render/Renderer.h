#pragma once
// The drawing interface every backend implements: a window (SDL_Renderer), a headless software
// surface for screenshots and tests, and a null backend for pure logic tests.
//
// Coordinates: vertex positions are in points of the current target with the origin at its lower-left
// corner and y growing up (the scene's own convention); the backend maps them to pixels. Texture
// coordinates run 0..1 with v = 0 at the top row of the image.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/Texture.h"

namespace vorn {

enum class BlendMode : uint8_t {
    Alpha,     // source over destination (straight alpha)
    Additive,  // source added to destination
    Erase,     // (zero, one minus source alpha): clears the destination where the source is opaque
};

struct Vertex {
    float x, y;
    float u, v;
    Color4B color;
};

class Renderer {
  public:
    virtual ~Renderer() = default;
    virtual const char* name() const = 0;
    // False for a backend that never shows a pixel: its textures need sizes, not images.
    virtual bool drawsPixels() const { return true; }
    // False for a backend that throws every draw away without even counting it: sprites then skip
    // building their corners. The scene is still walked, for the drawing hooks that the game's state
    // depends on.
    virtual bool takesGeometry() const { return true; }

    // The widest and tallest texture the backend takes, in pixels. Images are measured against it
    // before they are decoded. kMaxTextureSide where the backend has no limit of its own: no asset is
    // near it, and an image beyond it would take gigabytes to decode.
    virtual int maxTextureSide() const { return kMaxTextureSide; }
    static constexpr int kMaxTextureSide = 8192;

    // `rgba` holds height rows of width straight-alpha pixels from the top, each row `pitch` bytes
    // after the last (a decoded image's own row layout, so it is uploaded as it lies); null leaves the
    // texture transparent.
    virtual RefPtr<Texture> createTexture(int width, int height, const uint8_t* rgba, int pitch) = 0;
    RefPtr<Texture> createTexture(int width, int height, const uint8_t* rgba) {
        return createTexture(width, height, rgba, width * 4);
    }
    // A texture that can be drawn into between beginTarget and endTarget and then drawn like any other.
    virtual RefPtr<Texture> createTarget(int width, int height) = 0;

    // One frame on the main output: cleared to `clear`, then presented by endFrame.
    virtual void beginFrame(Color4B clear) = 0;
    virtual void endFrame() = 0;

    // Redirects drawing into `target` until the matching endTarget; nests.
    virtual void beginTarget(Texture& target, bool clear, Color4B clearColor) = 0;
    virtual void endTarget() = 0;

    // Triangles from `vertices`, three indices each; a null texture draws plain vertex colours.
    virtual void drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount,
                               const int32_t* indices, int indexCount, BlendMode blend) = 0;

    // A line `width` points wide, drawn as a quad (backends draw only one-pixel lines natively).
    void drawLine(Vec2 from, Vec2 to, float width, Color4F color);

    // Output size in pixels and the points-to-pixels factor set by the director (the window's fit).
    virtual Size outputPixels() const = 0;
    float pointScale() const { return pointScale_; }
    void setPointScale(float s) { pointScale_ = s; }
    // What of the current target is visible, in its points; repeat tiling covers only this.
    virtual Rect visibleRect() const;
    // Sprites and batch quads wholly outside visibleRect are not submitted, as they cannot change a
    // pixel. Off draws them all, for comparing pictures and costs with and without.
    bool culls() const { return culls_; }
    void setCulls(bool on) { culls_ = on; }

    // The last finished frame of the main output, rows from the top, RGBA; false when unavailable.
    virtual bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
    bool saveScreenshot(const std::string& pngPath);

    // Submissions to the backend since the frame began (one per drawTriangles call that drew anything).
    int drawCalls() const { return drawCalls_; }

  protected:
    int drawCalls_ = 0;
    float pointScale_ = 1;
    bool culls_ = true;
};

}  // namespace vorn
