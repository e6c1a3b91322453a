/*
 * Derives the overlay's opacity, the scene to draw and completion from one elapsed time and one
 * switched flag. advance and finishNow move these on, and between them run switchScenes at most
 * once; visit only reads them, drawing the current scene and then the colour over it. begin has to
 * come before the switch, which takes the outgoing scene from out_.
 */
#include "engine/scene/TransitionFade.h"

#include <algorithm>

#include "engine/director/Director.h"
#include "engine/render/Renderer.h"

namespace vorn {
namespace {
// Frame times are sums of 1/60; without slack the midpoint of a whole number of frames could land a
// frame late on rounding.
constexpr double kSlack = 1e-6;
}  // namespace

// A negative duration counts as zero, so the first advance both switches and completes.
TransitionFade::TransitionFade(float duration, Scene* inScene, Color3B color)
    : in_(inScene), duration_(std::max(duration, 0.0f)), color_(color) {}

RefPtr<TransitionFade> TransitionFade::create(float duration, Scene* inScene, Color3B color) {
    return make<TransitionFade>(duration, inScene, color);
}

void TransitionFade::begin(Scene* outScene) {
    out_ = outScene;
}

void TransitionFade::advance(double dt) {
    elapsed_ += dt;
    if (!switched_ && elapsed_ + kSlack >= duration_ / 2.0) switchScenes();
}

void TransitionFade::finishNow() {
    if (!switched_) switchScenes();
    elapsed_ = duration_;
}

bool TransitionFade::isDone() const {
    return switched_ && elapsed_ + kSlack >= duration_;
}

void TransitionFade::switchScenes() {
    // Set before any scene callback runs, so a nested advance or finishNow cannot switch again.
    switched_ = true;
    RefPtr<Scene> old = std::move(out_);
    if (old) {
        if (old->isRunning()) old->onExit();
        old->cleanup();
    }
    if (in_ && !in_->isRunning()) in_->onEnter();
}

uint8_t TransitionFade::fadeOpacity() const {
    double half = duration_ / 2.0;
    if (half <= 0) return switched_ ? 0 : 255;
    // With a duration of 1, elapsed 0.25 and 0.75 both give t = 0.5, hence 128. The clamp absorbs
    // a switch made slightly early by kSlack and a frame that overshoots the end.
    double t = switched_ ? 1.0 - (elapsed_ - half) / half : elapsed_ / half;
    return static_cast<uint8_t>(std::clamp(t, 0.0, 1.0) * 255.0 + 0.5);
}

void TransitionFade::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    Scene* shown = switched_ ? in_.get() : out_.get();
    if (shown) shown->visit(renderer, parentToWorld);
    uint8_t alpha = fadeOpacity();
    if (alpha == 0) return;
    Size s = Director::get().windowSize();
    Color4B c{color_.r, color_.g, color_.b, alpha};
    const Vec2 corners[4] = {{0, 0}, {s.width, 0}, {s.width, s.height}, {0, s.height}};
    Vertex quad[4];
    for (int i = 0; i < 4; ++i) {
        Vec2 p = parentToWorld.apply(corners[i]);
        quad[i] = {p.x, p.y, 0, 0, c};
    }
    const int32_t indices[6] = {0, 1, 2, 0, 2, 3};
    renderer.drawTriangles(nullptr, quad, 4, indices, 6, BlendMode::Alpha);
}

}  // namespace vorn
