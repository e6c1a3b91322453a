#pragma once
// The one director of the process: runs the current scene, owns the scheduler, the action manager and
// input dispatch, and drives frames, either from the runner's loop or headless through step().

#include <memory>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace vorn {

class ActionManager;
class KeyDispatcher;
class Node;
class Renderer;
class Scene;
class Scheduler;
class TouchDispatcher;

class Director {
  public:
    static Director& get();
    // Drops the running scene and every scheduled callback and action, detaches the renderer and
    // empties the texture, sprite-frame and animation caches (their textures belong to the detached
    // renderer) and the parsed particle files: a clean director for the next test or the next launch
    // in the same process. Input handlers registered with the old dispatchers are forgotten. Not for
    // use inside a frame.
    static void reset();

    // ---- scenes ----
    // The first scene enters at once; with a scene already running this is replaceScene.
    void runWithScene(Scene* scene);
    // Without transition: at the start of the next frame the old scene exits (and is cleaned up),
    // then the new one enters. Deferred because the request usually comes from a callback of the old
    // scene, which must finish before its stage goes away. The last request of a frame wins.
    void replaceScene(Scene* scene);
    // Through a fade of `duration` seconds via `color`: out over the first half, in over the second
    // (TransitionFade), starting at the next frame. The fade runs in real frame time, also while
    // paused, and no new touch is offered during it. A replacement arriving mid-fade cuts it short.
    void replaceScene(Scene* scene, float duration, Color3B color);
    Scene* runningScene() const;
    // Ends the program's main loop after the current frame: at the end of that frame every scene on
    // stage exits and is cleaned up, and hasEnded turns true (the runner's loop then stops).
    void end();
    bool hasEnded() const;

    // ---- frame loop ----
    void setAnimationInterval(double seconds);
    double animationInterval() const;
    // Stops updates and actions (drawing goes on and touches are still delivered).
    void pause();
    void resume();
    bool isPaused() const;
    // Stops and restarts the frame loop entirely (the application going to the background).
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const;
    // One frame: a pending scene replacement, the scheduler tick of one animation interval (unless
    // paused; a fixed step, so that headless runs are deterministic), the fade if one is on, then
    // drawing when a renderer is attached. Does nothing while the animation is stopped.
    void drawFrame();
    // Headless stepping for tests and tools: `frames` calls of drawFrame.
    void step(int frames);
    unsigned long frameCount() const;
    // What the last frame cost, in seconds of wall time: the update (a scene switch, the scheduler
    // tick, the fade) and the drawing (the scene walk and the backend's submissions).
    struct FrameTimes {
        double update = 0;
        double draw = 0;
    };
    FrameTimes lastFrameTimes() const;

    // ---- screen ----
    void setRenderer(Renderer* renderer);
    Renderer* renderer() const;
    // Window size in points and the content scale factor (pixels per point). A new size is passed on to
    // the running scene's nodes (Node::onWindowResized).
    void setWindowSize(Size points);
    Size windowSize() const;
    void setContentScale(float f);
    float contentScale() const;
    // A window location (points, origin top-left, y down) to scene coordinates (origin bottom-left, y up).
    Vec2 convertToGL(Vec2 windowPoint) const;
    void setClearColor(Color4B c);

    // A node drawn over every scene in window points, on stage while it is set, so that a notice to
    // the player outlives scene changes. Null takes it away.
    void setNotificationNode(Node* node);
    Node* notificationNode() const;

    // ---- services ----
    Scheduler& scheduler();
    ActionManager& actionManager();
    TouchDispatcher& touchDispatcher();
    KeyDispatcher& keyDispatcher();

    // Clears cached data: unused textures, file lookups and parsed particle files (frames and
    // animations survive).
    void purgeCachedData();

    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;
    ~Director();

  private:
    Director();
    void switchToNextScene();
    void finishTransition();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vorn
