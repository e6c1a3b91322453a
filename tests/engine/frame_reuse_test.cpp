// The headless backend keeps the picture its frames open with and starts later frames from it. Every
// frame of a run that repeats, changes and repeats again must come out byte for byte as a backend
// drawing it from nothing gives it: a change in any draw, in a drawn-into texture, in the clear colour
// or an erase on the frame must each show.

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Log.h"
#include "engine/render/HeadlessRenderer.h"

using namespace vorn;

namespace {

constexpr int kW = 96, kH = 64;
constexpr int32_t kQuad[6] = {0, 1, 2, 0, 2, 3};

// What one frame shows. Draw order: a gradient sky, a turned sprite, a canvas (a render target)
// and a row of props of one texture.
struct FrameSpec {
    Color4B clear{0, 0, 0, 255};
    Color4B skyTop{40, 90, 200, 255};
    float spriteX = 10;
    Color4B canvasPaint{0, 0, 0, 0};  // alpha 0: the canvas is not painted this frame
    int props = 5;
    bool eraseOnFrame = false;
};

// A backend with the textures the frames use.
struct Stage {
    HeadlessRenderer renderer{kW, kH};
    RefPtr<Texture> sprite, prop, canvas;

    Stage() {
        std::vector<uint8_t> px(16 * 16 * 4);
        for (size_t i = 0; i < px.size(); i += 4) {
            size_t p = i / 4;
            px[i] = uint8_t(p * 7), px[i + 1] = uint8_t(p * 3), px[i + 2] = 200,
            px[i + 3] = uint8_t(p % 5 ? 255 : 90);
        }
        sprite = renderer.createTexture(16, 16, px.data());
        for (size_t i = 0; i < px.size(); i += 4) px[i + 1] = 255, px[i + 3] = 180;
        prop = renderer.createTexture(16, 16, px.data());
        canvas = renderer.createTarget(32, 32);
    }

    void quad(Texture* t, float x, float y, float w, float h, Color4B c, BlendMode blend = BlendMode::Alpha) {
        const Vertex v[4] = {
            {x, y, 0, 1, c}, {x + w, y, 1, 1, c}, {x + w, y + h, 1, 0, c}, {x, y + h, 0, 0, c}};
        renderer.drawTriangles(t, v, 4, kQuad, 6, blend);
    }

    std::vector<uint8_t> draw(const FrameSpec& f) {
        if (f.canvasPaint.a) {
            renderer.beginTarget(*canvas, true, {0, 0, 0, 0});
            quad(nullptr, 4, 4, 20, 20, f.canvasPaint);
            renderer.endTarget();
        }
        renderer.beginFrame(f.clear);
        const Color4B bottom{200, 220, 240, 255};
        const Vertex sky[4] = {
            {0, 0, 0, 0, bottom}, {kW, 0, 0, 0, bottom}, {kW, kH, 0, 0, f.skyTop}, {0, kH, 0, 0, f.skyTop}};
        renderer.drawTriangles(nullptr, sky, 4, kQuad, 6, BlendMode::Alpha);
        const Color4B white{255, 255, 255, 255};
        const Vertex turned[4] = {{f.spriteX, 40, 0, 1, white},
                                  {f.spriteX + 3, 24, 1, 1, white},
                                  {f.spriteX + 19, 27, 1, 0, white},
                                  {f.spriteX + 16, 43, 0, 0, white}};
        renderer.drawTriangles(sprite.get(), turned, 4, kQuad, 6, BlendMode::Alpha);
        quad(canvas.get(), 50, 20, 32, 32, white);
        for (int i = 0; i < f.props; ++i) quad(prop.get(), float(i) * 18, 2, 16, 16, white);
        if (f.eraseOnFrame) quad(prop.get(), 60, 30, 16, 16, white, BlendMode::Erase);
        renderer.endFrame();
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(renderer.readPixels(rgba, w, h));
        return rgba;
    }
};

TEST(FrameReuse, EveryFrameIsWhatDrawingItFromNothingGives) {
    setLogEcho(false);
    const FrameSpec base{.canvasPaint = {250, 40, 40, 255}};
    FrameSpec still = base;
    still.canvasPaint = {0, 0, 0, 0};
    FrameSpec moved = still, repainted = still, cleared = still, fewer = still, erased = still, sky = still;
    moved.spriteX = 11.5f;
    repainted.canvasPaint = {40, 250, 40, 255};
    cleared.clear = {30, 0, 0, 255};
    fewer.props = 3;
    erased.eraseOnFrame = true;
    sky.skyTop = {41, 90, 200, 255};
    struct Step {
        const char* what;
        FrameSpec frame;
        int reused;  // draws the kept picture stood for
    } steps[] = {
        {"first frame", base, 0},
        {"the same draws again: the picture is kept at its end", still, 0},
        {"the same draws a third time", still, 4},
        {"the sprite moved: the sky is drawn again and kept alone", moved, 0},
        {"back where it was", still, 1},
        {"the same again: the whole frame is kept once more", still, 1},
        {"the canvas repainted, its draws the same", repainted, 0},
        {"after it", still, 2},
        {"a new clear colour", cleared, 0},
        {"the old clear colour with fewer props: the kept draws go further", fewer, 0},
        {"all props again", still, 3},
        {"an erase on the frame", erased, 3},
        {"after the erase", still, 3},
        {"the sky's colour off by one", sky, 0},
        {"settled", still, 0},
        {"settled again", still, 0},
        {"settled a third time", still, 4},
    };
    Stage reusing;
    int index = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(::testing::Message() << "frame " << index++ << ": " << s.what);
        std::vector<uint8_t> got = reusing.draw(s.frame);
        EXPECT_EQ(reusing.renderer.reusedDraws(), s.reused);
        // The canvas keeps what was last painted into it, so the fresh stage paints that.
        FrameSpec fromNothing = s.frame;
        for (const Step* p = &s; p >= steps; --p) {
            if (p->frame.canvasPaint.a) {
                fromNothing.canvasPaint = p->frame.canvasPaint;
                break;
            }
        }
        Stage fresh;
        EXPECT_TRUE(got == fresh.draw(fromNothing));
    }
    setLogEcho(true);
}

}  // namespace
