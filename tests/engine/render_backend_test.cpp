// The SDL backends drawn for real: the headless software surface, and the window backend on whatever
// video driver the environment offers (the dummy one in CI, a real display under Xvfb).

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>

#include "engine/base/Log.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/SdlRenderer.h"

using namespace vorn;

namespace {

constexpr int kW = 64, kH = 48;

struct Quad {
    Vertex v[4];
    static constexpr int32_t idx[6] = {0, 1, 2, 0, 2, 3};
    Quad(float x, float y, float w, float h, Color4B c, float u0 = 0, float v0 = 0, float u1 = 1,
         float v1 = 1)
        : v{{x, y, u0, v1, c}, {x + w, y, u1, v1, c}, {x + w, y + h, u1, v0, c}, {x, y + h, u0, v0, c}} {}
};

struct Pixels {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    // (x, y) in pixels from the top-left.
    Color4B at(int x, int y) const {
        const uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

::testing::AssertionResult near(Color4B got, Color4B want, int tolerance = 3) {
    auto d = [](int a, int b) { return a > b ? a - b : b - a; };
    if (d(got.r, want.r) <= tolerance && d(got.g, want.g) <= tolerance && d(got.b, want.b) <= tolerance &&
        d(got.a, want.a) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b)
                                         << "," << int(got.a) << ") want (" << int(want.r) << ","
                                         << int(want.g) << "," << int(want.b) << "," << int(want.a) << ")";
}

constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255}, kClear{0, 0, 0, 0};

// Owns a window for the window backend; nothing for the headless one.
struct Backend {
    std::unique_ptr<SdlRenderBackend> renderer;
    SDL_Window* window = nullptr;
    bool videoStarted = false;
    ~Backend() {
        renderer.reset();
        if (window) SDL_DestroyWindow(window);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

using Factory = std::function<void(Backend&)>;

void headless(Backend& b) {
    b.renderer = std::make_unique<HeadlessRenderer>(kW, kH);
}

void windowed(Backend& b) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    b.videoStarted = true;
    b.window = SDL_CreateWindow("render test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kW, kH,
                                SDL_WINDOW_HIDDEN);
    if (b.window) b.renderer = std::make_unique<SdlRenderer>(b.window);
}

class RenderBackend : public ::testing::TestWithParam<std::pair<const char*, Factory>> {
  protected:
    void SetUp() override {
        setLogEcho(false);
        clearLogHistory();
        GetParam().second(backend_);
        if (!backend_.renderer || !backend_.renderer->isReady())
            GTEST_SKIP() << "no " << GetParam().first << " renderer here: " << SDL_GetError();
        r = backend_.renderer.get();
    }
    void TearDown() override { setLogEcho(true); }

    Pixels frame() {
        Pixels p;
        EXPECT_TRUE(r->readPixels(p.rgba, p.w, p.h));
        return p;
    }
    RefPtr<Texture> solid(int w, int h, Color4B c) {
        std::vector<uint8_t> px(size_t(w) * h * 4);
        for (size_t i = 0; i < px.size(); i += 4) {
            px[i] = c.r, px[i + 1] = c.g, px[i + 2] = c.b, px[i + 3] = c.a;
        }
        return r->createTexture(w, h, px.data());
    }
    void draw(Texture* t, const Quad& q, BlendMode blend = BlendMode::Alpha) {
        r->drawTriangles(t, q.v, 4, Quad::idx, 6, blend);
    }

    Backend backend_;
    SdlRenderBackend* r = nullptr;
};

TEST_P(RenderBackend, PointsAreYUpFromTheLowerLeftAndScaleToPixels) {
    r->beginFrame(kBlack);
    draw(nullptr, Quad(0, 0, 16, 8, kRed));  // lower-left corner
    r->endFrame();
    Pixels p = frame();
    ASSERT_EQ(p.w, kW);
    ASSERT_EQ(p.h, kH);
    EXPECT_TRUE(near(p.at(2, kH - 2), kRed));
    EXPECT_TRUE(near(p.at(14, kH - 7), kRed));
    EXPECT_TRUE(near(p.at(2, 2), kBlack));
    EXPECT_TRUE(near(p.at(20, kH - 2), kBlack));

    r->setPointScale(2);
    r->beginFrame(kBlack);
    draw(nullptr, Quad(0, 0, 16, 8, kRed));
    r->endFrame();
    p = frame();
    EXPECT_TRUE(near(p.at(30, kH - 14), kRed));
    EXPECT_TRUE(near(p.at(34, kH - 2), kBlack));
    EXPECT_EQ(r->visibleRect(), Rect(0, 0, kW / 2.0f, kH / 2.0f));
}

TEST_P(RenderBackend, TextureRowsRunFromTheTopAndVertexColoursTint) {
    // 32x32 in quadrants: red green on the top half, blue white below. (SDL's software renderer
    // samples tiny magnified textures poorly, so the art is drawn at its own size.)
    const Color4B quadrant[4] = {kRed, kGreen, kBlue, kWhite};
    std::vector<uint8_t> px(32 * 32 * 4);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            Color4B c = quadrant[(y / 16) * 2 + x / 16];
            uint8_t* p = &px[(size_t(y) * 32 + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    RefPtr<Texture> t = r->createTexture(32, 32, px.data());
    ASSERT_TRUE(t);
    r->beginFrame(kBlack);
    draw(t.get(), Quad(0, 0, 32, 32, kWhite));
    draw(t.get(), Quad(32, 0, 32, 32, {255, 255, 255, 128}));  // half transparent
    r->endFrame();
    Pixels p = frame();
    int top = kH - 24, bottom = kH - 8;
    EXPECT_TRUE(near(p.at(8, top), kRed));
    EXPECT_TRUE(near(p.at(24, top), kGreen));
    EXPECT_TRUE(near(p.at(8, bottom), kBlue));
    EXPECT_TRUE(near(p.at(24, bottom), kWhite));
    EXPECT_TRUE(near(p.at(40, top), {128, 0, 0, 255}, 4));

    // A decoded image's rows may be padded: the padding (opaque yellow here) is skipped, not shown.
    constexpr int kPitch = 32 * 4 + 12;
    std::vector<uint8_t> padded(size_t(kPitch) * 32, 0);
    for (int y = 0; y < 32; ++y) {
        std::copy_n(&px[size_t(y) * 32 * 4], 32 * 4, &padded[size_t(y) * kPitch]);
        for (int x = 32 * 4; x < kPitch; x += 4)
            std::copy_n(&std::array<uint8_t, 4>{255, 255, 0, 255}[0], 4, &padded[size_t(y) * kPitch + x]);
    }
    RefPtr<Texture> rows = r->createTexture(32, 32, padded.data(), kPitch);
    ASSERT_TRUE(rows);
    EXPECT_FALSE(r->createTexture(32, 32, padded.data(), 32 * 4 - 4)) << "rows shorter than the image";
    r->beginFrame(kBlack);
    draw(rows.get(), Quad(0, 0, 32, 32, kWhite));
    r->endFrame();
    p = frame();
    EXPECT_TRUE(near(p.at(8, top), kRed));
    EXPECT_TRUE(near(p.at(31, top), kGreen));
    EXPECT_TRUE(near(p.at(8, bottom), kBlue));
    EXPECT_TRUE(near(p.at(31, bottom), kWhite));

    // The same image turned a quarter clockwise on an upright rectangle (a rotated atlas frame): the
    // image's top-left corner lands at the top-right.
    // The corners come in the order a turned node transform gives them.
    const Vertex turned[4] = {
        {0, 32, 0, 1, kWhite}, {0, 0, 1, 1, kWhite}, {32, 0, 1, 0, kWhite}, {32, 32, 0, 0, kWhite}};
    r->beginFrame(kBlack);
    r->drawTriangles(t.get(), turned, 4, Quad::idx, 6, BlendMode::Alpha);
    r->endFrame();
    p = frame();
    EXPECT_TRUE(near(p.at(24, top), kRed)) << "top-left of the image";
    EXPECT_TRUE(near(p.at(24, bottom), kGreen));
    EXPECT_TRUE(near(p.at(8, top), kBlue));
    EXPECT_TRUE(near(p.at(8, bottom), kWhite));
}

TEST_P(RenderBackend, AdditiveBlendAddsToTheDestination) {
    RefPtr<Texture> t = solid(4, 4, {0, 0, 200, 255});
    r->beginFrame({100, 0, 0, 255});
    draw(t.get(), Quad(0, 0, 16, 16, kWhite), BlendMode::Additive);
    r->endFrame();
    EXPECT_TRUE(near(frame().at(8, kH - 8), {100, 0, 200, 255}));
}

TEST_P(RenderBackend, AnOpaqueTextureLooksTheSameCopiedAsBlended) {
    // Drawn at full opacity it is copied, not blended; faded or additive it still blends.
    const Color4B grey{90, 90, 90, 255};
    const Color4B green{0, 160, 0, 255};
    Pixels shown[2];
    for (bool opaque : {false, true}) {
        RefPtr<Texture> t = solid(16, 16, green);
        t->setOpaque(opaque);
        r->beginFrame(grey);
        draw(t.get(), Quad(0, 0, 16, 16, kWhite));
        draw(t.get(), Quad(16, 0, 16, 16, {255, 255, 255, 128}));
        draw(t.get(), Quad(32, 0, 16, 16, {255, 128, 255, 255}));  // tinted
        draw(t.get(), Quad(48, 0, 16, 16, kWhite), BlendMode::Additive);
        r->endFrame();
        shown[opaque] = frame();
    }
    EXPECT_TRUE(shown[0].rgba == shown[1].rgba);
    EXPECT_TRUE(near(shown[1].at(8, kH - 8), green));
    EXPECT_TRUE(near(shown[1].at(24, kH - 8), {45, 125, 45, 255}, 4)) << "faded: blended";
    EXPECT_TRUE(near(shown[1].at(40, kH - 8), {0, 80, 0, 255}, 4));
    EXPECT_TRUE(near(shown[1].at(56, kH - 8), {90, 250, 90, 255}, 4)) << "additive";
}

TEST_P(RenderBackend, ConsecutiveDrawsOfOneTextureAndBlendAreOneSubmission) {
    RefPtr<Texture> a = solid(4, 4, kRed), b = solid(4, 4, kGreen);
    struct Case {
        const char* name;
        std::vector<std::pair<Texture*, BlendMode>> draws;
        int calls;
    } cases[] = {
        {"same texture",
         {{a.get(), BlendMode::Alpha}, {a.get(), BlendMode::Alpha}, {a.get(), BlendMode::Alpha}},
         1},
        {"alternating textures",
         {{a.get(), BlendMode::Alpha}, {b.get(), BlendMode::Alpha}, {a.get(), BlendMode::Alpha}},
         3},
        {"blend change", {{a.get(), BlendMode::Alpha}, {a.get(), BlendMode::Additive}}, 2},
        {"plain colour runs",
         {{nullptr, BlendMode::Alpha}, {nullptr, BlendMode::Alpha}, {a.get(), BlendMode::Alpha}},
         2},
    };
    for (const Case& c : cases) {
        r->beginFrame(kBlack);
        float x = 0;
        for (auto [t, blend] : c.draws) draw(t, Quad(x += 4, 0, 4, 4, kWhite), blend);
        r->endFrame();
        EXPECT_EQ(r->drawCalls(), c.calls) << c.name;
    }
    // Merged draws still land where each was asked to.
    r->beginFrame(kBlack);
    draw(a.get(), Quad(0, 0, 8, 8, kWhite));
    draw(a.get(), Quad(40, 30, 8, 8, kWhite));
    r->endFrame();
    Pixels p = frame();
    EXPECT_TRUE(near(p.at(4, kH - 4), kRed));
    EXPECT_TRUE(near(p.at(44, kH - 34), kRed));
    EXPECT_TRUE(near(p.at(20, kH - 20), kBlack));
}

TEST_P(RenderBackend, EraseClearsARenderTargetWhereTheSourceIsOpaque) {
    RefPtr<Texture> target = r->createTarget(32, 32);
    ASSERT_TRUE(target);
    RefPtr<Texture> eraser = solid(8, 8, kWhite);
    // Transparent right after creation: drawn over blue, nothing shows.
    r->beginTarget(*target, true, kRed);
    draw(eraser.get(), Quad(16, 0, 16, 32, kWhite), BlendMode::Erase);              // right half gone
    draw(eraser.get(), Quad(0, 0, 16, 8, {255, 255, 255, 128}), BlendMode::Erase);  // bottom-left half kept
    draw(nullptr, Quad(24, 24, 8, 8, kGreen));  // drawn after the erase: stays
    r->endTarget();

    r->beginFrame(kBlue);
    draw(target.get(), Quad(0, 0, 32, 32, kWhite));
    r->endFrame();
    Pixels p = frame();
    EXPECT_TRUE(near(p.at(8, kH - 20), kRed)) << "untouched";
    EXPECT_TRUE(near(p.at(24, kH - 12), kBlue)) << "erased";
    EXPECT_TRUE(near(p.at(28, kH - 28), kGreen)) << "drawn after the erase";
    // Half-erased red (alpha ~127, colour halved by the erase) blended over blue.
    Color4B half = p.at(8, kH - 4);
    EXPECT_GT(half.r, 30);
    EXPECT_LT(half.r, 100);
    EXPECT_GT(half.b, 100);
}

TEST_P(RenderBackend, TargetsNestAndLeaveTheFrameAlone) {
    RefPtr<Texture> outer = r->createTarget(16, 16), inner = r->createTarget(8, 8);
    r->beginFrame(kBlack);
    draw(nullptr, Quad(0, 0, 8, 8, kGreen));
    r->beginTarget(*outer, true, kClear);
    EXPECT_EQ(r->visibleRect(), Rect(0, 0, 16, 16));
    r->beginTarget(*inner, true, kRed);
    r->endTarget();
    draw(inner.get(), Quad(8, 8, 8, 8, kWhite));
    r->endTarget();
    draw(outer.get(), Quad(32, 0, 16, 16, kWhite));
    r->endFrame();
    Pixels p = frame();
    EXPECT_TRUE(near(p.at(4, kH - 4), kGreen));
    EXPECT_TRUE(near(p.at(44, kH - 12), kRed)) << "inner drawn in the outer's top-right quarter";
    EXPECT_TRUE(near(p.at(36, kH - 4), kBlack)) << "the rest of the outer target is transparent";
}

TEST_P(RenderBackend, BadInputIsLoggedAndDrawsNothing) {
    Pixels p;
    EXPECT_FALSE(r->readPixels(p.rgba, p.w, p.h)) << "no frame finished yet";

    RefPtr<Texture> foreign = make<Texture>(4, 4);
    HeadlessRenderer other(8, 8);
    RefPtr<Texture> otherTexture = other.createTexture(4, 4, nullptr);
    const int32_t badIndices[6] = {0, 1, 2, 0, 2, 7};
    Quad q(0, 0, 32, 32, kRed);
    r->beginFrame(kBlack);
    r->drawTriangles(nullptr, q.v, 4, badIndices, 6, BlendMode::Alpha);
    draw(foreign.get(), q);
    draw(otherTexture.get(), q);           // a sibling renderer's texture (a cache kept across renderers)
    r->beginTarget(*foreign, true, kRed);  // not a render target
    draw(nullptr, q);
    r->endTarget();
    r->endTarget();  // unmatched
    r->endFrame();
    EXPECT_TRUE(logContains("out of range"));
    auto lines = logHistory();
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(),
                      [](const std::string& l) { return l.find("another backend") != std::string::npos; }),
        2);
    EXPECT_TRUE(logContains("not a render target"));
    EXPECT_TRUE(logContains("without a matching beginTarget"));
    EXPECT_TRUE(near(frame().at(8, kH - 8), kBlack));
    EXPECT_FALSE(r->createTexture(0, 4, nullptr));
}

TEST_P(RenderBackend, ATextureItCannotUseIsSaidOnceAndDrawsNothing) {
    // Size-only textures: an image loaded before the renderer was attached, a canvas too large for a
    // render target. They are drawn every frame; the log says so once for each texture and use.
    RefPtr<Texture> early = make<Texture>(4, 4), canvas = make<Texture>(8, 8);
    Quad q(0, 0, 32, 32, kRed);
    for (int frameNumber = 0; frameNumber < 3; ++frameNumber) {
        r->beginFrame(kBlack);
        draw(early.get(), q);
        draw(canvas.get(), q);
        r->beginTarget(*canvas, true, kRed);
        draw(nullptr, q);
        r->endTarget();
        r->endFrame();
    }
    auto lines = logHistory();
    auto count = [&](const char* what) {
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.find(what) != std::string::npos; });
    };
    EXPECT_EQ(count("another backend"), 2) << "one line for each of the two textures";
    EXPECT_EQ(count("not a render target"), 1);
    EXPECT_TRUE(logContains("4x4")) << "the line tells the textures apart";
    EXPECT_TRUE(near(frame().at(8, kH - 8), kBlack));
}

INSTANTIATE_TEST_SUITE_P(Backends, RenderBackend,
                         ::testing::Values(std::pair<const char*, Factory>{"headless", headless},
                                           std::pair<const char*, Factory>{"window", windowed}),
                         [](const auto& test) { return std::string(test.param.first); });

// A square opaque image whose texels carry their own column (red, low bits of green) and row (blue,
// high bits of green), so a pixel tells which texel it shows.
RefPtr<Texture> numberedTexels(Renderer& r, int side) {
    std::vector<uint8_t> px(size_t(side) * side * 4);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            uint8_t* p = &px[(size_t(y) * side + x) * 4];
            p[0] = uint8_t(x % 256), p[1] = uint8_t(x / 256 + 16 * (y / 256)), p[2] = uint8_t(y % 256),
            p[3] = 255;
        }
    return r.createTexture(side, side, px.data());
}

// A frame of `texture` drawn whole as a square with its lower-left corner at (left, bottom) points.
Pixels drawSquare(HeadlessRenderer& r, Texture& texture, float left, float bottom, float side) {
    const Vertex v[4] = {{left, bottom, 0, 1, kWhite},
                         {left + side, bottom, 1, 1, kWhite},
                         {left + side, bottom + side, 1, 0, kWhite},
                         {left, bottom + side, 0, 0, kWhite}};
    r.beginFrame(kBlack);
    r.drawTriangles(&texture, v, 4, Quad::idx, 6, BlendMode::Alpha);
    r.endFrame();
    Pixels p;
    if (!r.readPixels(p.rgba, p.w, p.h)) p.rgba.clear();
    return p;
}

TEST(HeadlessRenderer, BigImagesScaledByAnyFactorMapEveryTexelWhereItBelongs) {
    // A wide backdrop is drawn larger or smaller than its pixels whenever the window is not the
    // design size.
    constexpr int kTexels = 1024, kOutW = 1024, kOutH = 768;
    HeadlessRenderer r(kOutW, kOutH);
    RefPtr<Texture> t = numberedTexels(r, kTexels);
    ASSERT_TRUE(t);
    struct Case {
        float scale, left;
    } cases[] = {{1.0f, 0}, {1.0667f, 0}, {1.2f, -600}, {0.9f, -200}, {1.5f, -300}};
    for (const Case& c : cases) {
        const float side = kTexels * c.scale;
        Pixels p = drawSquare(r, *t, c.left, 0, side);
        ASSERT_FALSE(p.rgba.empty());
        int worst = 0;
        auto check = [&](int x, int y) {
            Color4B got = p.at(x, y);
            int column = got.r + 256 * (got.g % 16), row = got.b + 256 * (got.g / 16);
            int wantColumn = int((x + 0.5f - c.left) / c.scale);
            int wantRow = kTexels - 1 - int((kOutH - 1 - y + 0.5f) / c.scale);
            worst = std::max({worst, std::abs(column - wantColumn), std::abs(row - wantRow)});
        };
        const int lastX = std::min(kOutW, int(c.left + side)) - 2, lastY = std::min(kOutH, int(side)) - 2;
        for (int x = 1; x <= lastX; ++x) check(x, kOutH - 1 - lastY / 2);
        for (int y = 1; y <= lastY; ++y) check(lastX / 2, kOutH - 1 - y);
        EXPECT_LE(worst, 2) << "scale " << c.scale << " at " << c.left;
    }
}

TEST(HeadlessRenderer, ImagesDrawnAtTheirSizeShowEveryTexelOnceInOrder) {
    // Backdrops and tiles are drawn at their texels' size at any fraction of a pixel as the camera
    // scrolls: no column or row of the image may be doubled or dropped on the way.
    constexpr int kTexels = 1024, kOutW = 960, kOutH = 640;
    HeadlessRenderer r(kOutW, kOutH);
    RefPtr<Texture> t = numberedTexels(r, kTexels);
    ASSERT_TRUE(t);
    struct Case {
        float left, bottom;
    } cases[] = {{0, 0}, {-133.934f, -474}, {10.6f, -300.25f}, {-20.5f, -384.7f}};
    for (const Case& c : cases) {
        Pixels p = drawSquare(r, *t, c.left, c.bottom, kTexels);
        ASSERT_FALSE(p.rgba.empty());
        auto column = [&](int x, int y) { return p.at(x, y).r + 256 * (p.at(x, y).g % 16); };
        auto row = [&](int x, int y) { return p.at(x, y).b + 256 * (p.at(x, y).g / 16); };
        // The pixels wholly inside the image, from the top-left.
        const int x0 = std::max(0, int(std::ceil(c.left))), x1 = std::min(kOutW, int(c.left + kTexels));
        const int y0 = std::max(0, int(std::ceil(kOutH - c.bottom - kTexels))),
                  y1 = std::min(kOutH, int(kOutH - c.bottom));
        int badColumns = 0, badRows = 0;
        for (int y = y0; y < y1; y += 37)
            for (int x = x0 + 1; x < x1; ++x) badColumns += column(x, y) - column(x - 1, y) != 1;
        for (int x = x0; x < x1; x += 37)
            for (int y = y0 + 1; y < y1; ++y) badRows += row(x, y) - row(x, y - 1) != 1;
        EXPECT_EQ(badColumns, 0) << "at " << c.left << ", " << c.bottom;
        EXPECT_EQ(badRows, 0) << "at " << c.left << ", " << c.bottom;
    }
}

TEST(HeadlessRenderer, ErasesOnTheCpuAndNeedsNoVideo) {
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    HeadlessRenderer r(8, 8);
    ASSERT_TRUE(r.isReady());
    EXPECT_FALSE(r.erasesOnGpu());
    EXPECT_STREQ(r.driverName(), "software");
}

}  // namespace
