// The engine demo drawn headless and checked pixel by pixel: atlas frames rotated, flipped and stored
// rotated, a batch, a tint, a gradient, a repeat-wrapped strip, a label, a line over the children and a
// canvas with an erased half. The screenshot is kept in the build tree for people to look at.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/demo/EngineDemo.h"
#include "engine/director/Director.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "support/TempAssets.h"

using namespace vorn;

namespace {

struct Pixels {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    // (x, y) in scene points, y up, at one pixel per point.
    Color4B at(float x, float y) const {
        int px = int(x), py = h - 1 - int(y);
        const uint8_t* p = &rgba[(size_t(py) * w + px) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

int distance(Color4B a, Color4B b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

class SceneRender : public ::testing::Test {
  protected:
    void SetUp() override {
        setLogEcho(false);
        Director::reset();
        TextureCache::get().removeAllTextures();
        SpriteFrameCache::get().removeAllSpriteFrames();
        renderer_ = std::make_unique<HeadlessRenderer>(480, 320);
        ASSERT_TRUE(renderer_->isReady());
        Director::get().setWindowSize({480, 320});
        Director::get().setRenderer(renderer_.get());
        ASSERT_TRUE(EngineDemo::writeAssets(assets_.dir().string()));
        Director::get().runWithScene(EngineDemo::createScene().get());
        Director::get().step(3);
        ASSERT_TRUE(renderer_->readPixels(frame_.rgba, frame_.w, frame_.h));
    }
    void TearDown() override {
        Director::reset();
        TextureCache::get().removeAllTextures();
        SpriteFrameCache::get().removeAllSpriteFrames();
        renderer_.reset();
        setLogEcho(true);
    }

    vorn::testing::TempAssets assets_;
    std::unique_ptr<HeadlessRenderer> renderer_;
    Pixels frame_;
};

constexpr Color4B kRed{220, 30, 30, 255}, kYellow{250, 220, 40, 255}, kBlue{30, 60, 230, 255},
    kCyan{40, 220, 230, 255}, kMagenta{255, 0, 255, 255}, kGreen{0, 200, 0, 255}, kDarkGreen{0, 90, 0, 255},
    kLine{230, 26, 26, 255};

TEST_F(SceneRender, EveryElementShowsWhereItWasPut) {
    std::filesystem::create_directories(VORN_TEST_BINARY_DIR "/screenshots");
    EXPECT_TRUE(renderer_->saveScreenshot(VORN_TEST_BINARY_DIR "/screenshots/engine_demo_headless.png"));

    struct Probe {
        const char* what;
        Vec2 at;
        Color4B want;
    } probes[] = {
        {"plain mark, top-left quarter", {34, 286}, kYellow},
        {"plain mark, bottom-right", {46, 274}, kRed},
        {"mark turned 90 degrees, top-right quarter", {86, 286}, kYellow},
        {"mark turned 90 degrees, top-left", {74, 286}, kRed},
        {"mark flipped vertically, bottom-left quarter", {114, 274}, kYellow},
        {"mark flipped vertically, top-left", {114, 286}, kRed},
        {"frame stored rotated, left half", {160, 280}, kBlue},
        {"frame stored rotated, right half", {180, 280}, kCyan},
        {"tinted white sprite", {230, 280}, kMagenta},
        {"tinted sprite is scaled 2", {243, 293}, kMagenta},
        {"strip, first repeat left half", {4, 8}, kGreen},
        {"strip, first repeat right half", {12, 8}, kDarkGreen},
        {"strip, second repeat", {20, 8}, kGreen},
        {"strip, last repeat", {476, 8}, kDarkGreen},
        {"line over the children", {120, 150}, kLine},
        {"canvas, painted half", {350, 90}, kGreen},
        {"batch row of small marks", {20 + 11 * 20 + 3, 237}, kRed},
        {"gradient near the top", {460, 318}, EngineDemo::kGradientTop},
    };
    for (const Probe& p : probes) {
        EXPECT_LE(distance(frame_.at(p.at.x, p.at.y), p.want), 30) << p.what;
    }
    // Where things are not: above the line, the canvas's erased half and the gradient's lower part.
    EXPECT_GT(distance(frame_.at(120, 158), kLine), 100) << "the line is 6 points wide";
    Color4B erased = frame_.at(410, 90), beside = frame_.at(440, 90);
    EXPECT_LE(distance(erased, beside), 12) << "the erased half shows the gradient behind the canvas";
    EXPECT_LT(frame_.at(460, 40).b, frame_.at(460, 300).b) << "the gradient darkens downwards";
}

TEST_F(SceneRender, TheLabelShowsItsTextInItsColour) {
    int yellow = 0;
    for (float y = 185; y < 215; ++y)
        for (float x = 150; x < 330; ++x) yellow += distance(frame_.at(x, y), kYellow) < 60;
    EXPECT_GT(yellow, 150) << "glyph pixels of the label";
    int outside = 0;
    for (float x = 150; x < 330; ++x) outside += distance(frame_.at(x, 225), kYellow) < 60;
    EXPECT_EQ(outside, 0);
}

TEST_F(SceneRender, TheWholeBatchIsOneSubmission) {
    // Every other element of the demo costs one; the batch with its 45 sprites costs one as well.
    EXPECT_LE(renderer_->drawCalls(), 12);
}

}  // namespace
