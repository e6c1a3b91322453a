#pragma once
// What a platform runner drives: the game's application delegate implements it. Every call comes on the
// main thread, and none during a frame.

#include "engine/input/InputScript.h"

namespace vorn {

class Application {
  public:
    virtual ~Application() = default;
    // Launching has finished: set up the director and run the first scene. False ends the run.
    virtual bool didFinishLaunching() = 0;
    // The window lost focus (or the app went to the background): stop frames and sound.
    virtual void didEnterBackground() = 0;
    // The window has focus again: restart frames and sound.
    virtual void willEnterForeground() = 0;
    // Around each frame the runner draws: recorded input is played before it, traces written after it.
    virtual void willDrawFrame() {}
    virtual void didDrawFrame() {}
    // A key or touch the runner has just delivered to the director (touch locations in scene points,
    // the frame the director's count before the next frame), for recording what was played.
    virtual void didDeliverInput(const InputScript::Event& event) {}
};

}  // namespace vorn
