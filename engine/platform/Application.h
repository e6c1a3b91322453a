#pragma once
// What a platform runner drives: the game's application delegate implements it. All three calls come
// on the main thread, never during a frame.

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
};

}  // namespace vorn
