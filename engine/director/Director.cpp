#include "engine/director/Director.h"

#include <chrono>

#include "engine/actions/ActionManager.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/input/KeyDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/resources/AnimationCache.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/ParticleConfigCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "engine/scheduler/Scheduler.h"

namespace vorn {
namespace {
// The frame rate the game asks for: the single-precision 1/60 widened to double.
constexpr double kDefaultInterval = double(1.0f / 60.0f);
constexpr Size kDefaultWindow{960, 640};

void leaveStage(Scene* scene) {
    if (!scene) return;
    if (scene->isRunning()) scene->onExit();
    scene->cleanup();
}
}  // namespace

struct Director::Impl {
    // The scheduler steps the action manager, so it is built after it and destroyed before it.
    std::unique_ptr<ActionManager> actions = std::make_unique<ActionManager>();
    std::unique_ptr<Scheduler> scheduler = std::make_unique<Scheduler>(*actions);
    TouchDispatcher touches;
    KeyDispatcher keys;

    RefPtr<Scene> running;
    // A replacement waits for the start of the next frame: switching inside a callback of the old
    // scene would pull the stage out from under the code that asked for it.
    RefPtr<Scene> next;
    RefPtr<TransitionFade> transition;  // the running scene while a fade is on
    RefPtr<Node> notification;

    Renderer* renderer = nullptr;
    NullRenderer unattached{int(kDefaultWindow.width), int(kDefaultWindow.height),
                            NullRenderer::Draws::Discarded};
    double interval = kDefaultInterval;
    bool paused = false;
    bool animating = true;
    bool endRequested = false;
    bool ended = false;
    unsigned long frames = 0;
    FrameTimes lastTimes;
    Size windowSize = kDefaultWindow;
    float contentScale = 1;
    Color4B clearColor{0, 0, 0, 255};
};

Director::Director() : impl_(std::make_unique<Impl>()) {}
Director::~Director() = default;

Director& Director::get() {
    // Never destroyed: nodes held in statics may be released after main returns and still reach it.
    static Director* instance = new Director();
    return *instance;
}

void Director::reset() {
    Director& d = get();
    Impl& old = *d.impl_;
    leaveStage(old.running.get());
    if (old.next && old.next != old.running) old.next->cleanup();
    d.setNotificationNode(nullptr);
    // The new services go in before the old ones die, so that nodes freed by the teardown unregister
    // from live services rather than from half-destroyed ones.
    std::unique_ptr<Impl> retired = std::exchange(d.impl_, std::make_unique<Impl>());
    retired.reset();
    // Textures belong to the renderer being detached, and frames and animations point at them.
    AnimationCache::get().removeAllAnimations();
    SpriteFrameCache::get().removeAllSpriteFrames();
    TextureCache::get().removeAllTextures();
    ParticleConfigCache::get().removeAllConfigs();
}

// ---- scenes ----

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        log("director: runWithScene with a null scene ignored");
        return;
    }
    if (impl_->running || impl_->next) {
        replaceScene(scene);
        return;
    }
    impl_->running = scene;
    scene->onEnter();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("director: replaceScene with a null scene ignored");
        return;
    }
    impl_->next = scene;
}

void Director::replaceScene(Scene* scene, float duration, Color3B color) {
    if (!scene) {
        log("director: replaceScene with a null scene ignored");
        return;
    }
    impl_->next = TransitionFade::create(duration, scene, color);
}

Scene* Director::runningScene() const {
    return impl_->running.get();
}

void Director::end() {
    impl_->endRequested = true;
}

bool Director::hasEnded() const {
    return impl_->ended;
}

// ---- frame loop ----

void Director::setAnimationInterval(double seconds) {
    if (seconds <= 0) {
        log("director: animation interval %g ignored", seconds);
        return;
    }
    impl_->interval = seconds;
}

double Director::animationInterval() const {
    return impl_->interval;
}
void Director::pause() {
    impl_->paused = true;
}
void Director::resume() {
    impl_->paused = false;
}
bool Director::isPaused() const {
    return impl_->paused;
}
void Director::stopAnimation() {
    impl_->animating = false;
}
void Director::startAnimation() {
    impl_->animating = true;
}
bool Director::isAnimating() const {
    return impl_->animating;
}

void Director::switchToNextScene() {
    Impl& m = *impl_;
    RefPtr<Scene> incoming = std::move(m.next);
    // A fade still on is cut short: its new scene takes the stage now, then the new request applies.
    if (m.transition) {
        m.transition->finishNow();
        finishTransition();
    }
    if (incoming == m.running) return;
    auto* fade = dynamic_cast<TransitionFade*>(incoming.get());
    if (fade) {
        fade->begin(m.running.get());
        m.transition = fade;
        m.running = incoming;
        m.touches.setEnabled(false);
        fade->onEnter();
        return;
    }
    RefPtr<Scene> old = std::move(m.running);
    leaveStage(old.get());
    m.running = incoming;
    incoming->onEnter();
}

void Director::finishTransition() {
    Impl& m = *impl_;
    RefPtr<TransitionFade> fade = std::move(m.transition);
    m.running = fade->inScene();
    leaveStage(fade.get());
    m.touches.setEnabled(true);
}

void Director::drawFrame() {
    Impl& m = *impl_;
    if (m.ended) return;
    if (m.animating) {
        using Clock = std::chrono::steady_clock;
        const Clock::time_point start = Clock::now();
        if (m.next) switchToNextScene();
        if (!m.paused) m.scheduler->tick(float(m.interval));
        if (m.transition) {
            m.transition->advance(m.interval);
            if (m.transition->isDone()) finishTransition();
        }
        const Clock::time_point updated = Clock::now();
        // The scene is visited even with no renderer attached: drawing hooks may take part in the
        // game's state (the world layer draws from the game's one random sequence every frame), so a
        // logic test or a replay without pixels must run the same frame as the window does.
        Renderer& target = m.renderer ? *m.renderer : m.unattached;
        target.beginFrame(m.clearColor);
        if (m.running) m.running->visit(target, AffineTransform::identity());
        if (m.notification) m.notification->visit(target, AffineTransform::identity());
        target.endFrame();
        ++m.frames;
        m.lastTimes = {std::chrono::duration<double>(updated - start).count(),
                       std::chrono::duration<double>(Clock::now() - updated).count()};
    }
    if (m.endRequested) {
        // Everything on stage leaves it, so that layers clear what they registered and saved state
        // is written by their exit handlers.
        if (m.transition) {
            leaveStage(m.transition->hasSwitched() ? m.transition->inScene() : m.transition->outScene());
            leaveStage(m.transition.get());
            m.transition = nullptr;
        }
        RefPtr<Scene> last = std::move(m.running);
        leaveStage(last.get());
        setNotificationNode(nullptr);
        if (m.next) m.next->cleanup();
        m.next = nullptr;
        m.touches.setEnabled(true);
        m.ended = true;
    }
}

void Director::setNotificationNode(Node* node) {
    RefPtr<Node> old = std::exchange(impl_->notification, RefPtr<Node>(node));
    if (old.get() == node) return;
    if (old) {
        if (old->isRunning()) old->onExit();
        old->cleanup();
    }
    if (node) node->onEnter();
}

Node* Director::notificationNode() const {
    return impl_->notification.get();
}

void Director::step(int frames) {
    for (int i = 0; i < frames; ++i) drawFrame();
}

unsigned long Director::frameCount() const {
    return impl_->frames;
}

Director::FrameTimes Director::lastFrameTimes() const {
    return impl_->lastTimes;
}

// ---- screen ----

void Director::setRenderer(Renderer* renderer) {
    impl_->renderer = renderer;
}
Renderer* Director::renderer() const {
    return impl_->renderer;
}

void Director::setWindowSize(Size points) {
    if (points.width <= 0 || points.height <= 0) {
        log("director: window size %gx%g ignored", points.width, points.height);
        return;
    }
    const Size previous = impl_->windowSize;
    impl_->windowSize = points;
    if (previous != points && impl_->running) impl_->running->windowResized(previous);
}

Size Director::windowSize() const {
    return impl_->windowSize;
}

void Director::setContentScale(float f) {
    if (f <= 0) {
        log("director: content scale %g ignored", f);
        return;
    }
    impl_->contentScale = f;
}

float Director::contentScale() const {
    return impl_->contentScale;
}

Vec2 Director::convertToGL(Vec2 windowPoint) const {
    return {windowPoint.x, impl_->windowSize.height - windowPoint.y};
}

void Director::setClearColor(Color4B c) {
    impl_->clearColor = c;
}

// ---- services ----

Scheduler& Director::scheduler() {
    return *impl_->scheduler;
}
ActionManager& Director::actionManager() {
    return *impl_->actions;
}
TouchDispatcher& Director::touchDispatcher() {
    return impl_->touches;
}
KeyDispatcher& Director::keyDispatcher() {
    return impl_->keys;
}

void Director::purgeCachedData() {
    TextureCache::get().removeUnusedTextures();
    FileUtils::get().purgeCachedData();
    // Parsed particle files go too, although only textures and file lookups need to: they are the
    // contents of files as much as the lookups are, the next burst reads its file again at the cost
    // of one small read, and a particle file replaced on disk is seen after a purge like any image.
    // Frames and animations are registered once at launch and are never read again, so they stay.
    ParticleConfigCache::get().removeAllConfigs();
}

}  // namespace vorn
