#pragma once
// Draws nothing: for logic tests and tools that run the scene tree without pixels. It counts draw calls
// so that batching can be checked without a display, unless made to discard them: then the sprites do
// not even build their geometry, as for the director's frames with no renderer attached.

#include "engine/render/Renderer.h"

namespace vorn {

class NullRenderer : public Renderer {
  public:
    enum class Draws { Counted, Discarded };
    explicit NullRenderer(int width = 960, int height = 640, Draws draws = Draws::Counted)
        : width_(width), height_(height), draws_(draws) {}
    const char* name() const override { return "null"; }
    bool drawsPixels() const override { return false; }
    bool takesGeometry() const override { return draws_ == Draws::Counted; }

    using Renderer::createTexture;
    RefPtr<Texture> createTexture(int w, int h, const uint8_t*, int) override { return make<Texture>(w, h); }
    RefPtr<Texture> createTarget(int w, int h) override { return make<Texture>(w, h); }
    void beginFrame(Color4B) override { drawCalls_ = 0; }
    void endFrame() override {}
    void beginTarget(Texture&, bool, Color4B) override {}
    void endTarget() override {}
    void drawTriangles(Texture*, const Vertex*, int, const int32_t*, int indexCount, BlendMode) override {
        if (indexCount > 0) ++drawCalls_;
    }
    Size outputPixels() const override { return {float(width_), float(height_)}; }
    bool readPixels(std::vector<uint8_t>&, int&, int&) override { return false; }

  private:
    int width_;
    int height_;
    Draws draws_;
};

}  // namespace vorn
