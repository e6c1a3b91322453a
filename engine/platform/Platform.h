#pragma once
// The desktop platform: a resizable window at 60 frames per second (or, headless, no display at all
// and an in-memory surface only when pictures are asked for), the event pump that turns the mouse, touch
// screens, keys and game controllers into the director's touches and keys, and focus changes into the
// application's background and foreground steps.

#include <SDL.h>

#include <map>
#include <memory>
#include <set>

#include "engine/platform/Application.h"
#include "engine/platform/FrameStats.h"
#include "engine/platform/InputMap.h"
#include "engine/platform/PlatformOptions.h"
#include "engine/render/Renderer.h"

namespace vorn {

class Platform {
  public:
    explicit Platform(PlatformOptions options);
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // Opens the window (or the headless surface) and sizes the director; false with a log line.
    bool start();
    // The drawing surface to attach to the director (valid after start).
    Renderer* renderer() const { return renderer_.get(); }
    // Launches `app` and runs until the director ends, the window closes or the frames asked for are
    // drawn, then saves the screenshot asked for. The exit status: 0, or 1 when launching or the
    // screenshot failed.
    int run(Application& app);

    // One SDL event as the game sees it (public for tests that feed synthetic events).
    void handle(const SDL_Event& event);
    // The window (none headless), for tests that resize it.
    SDL_Window* window() const { return window_; }

  private:
    void updateScale();
    int touchId(SDL_FingerID finger);
    Vec2 toScene(float windowX, float windowY) const;
    void sendKey(int code, bool down);
    void sendTouch(InputScript::Type type, int id, Vec2 at);
    void drawFrame();
    void setFocus(bool focused);
    bool framesDone(int drawn) const;
    void runHeadless();
    void runWindow();

    PlatformOptions options_;
    FrameStats stats_;
    Application* app_ = nullptr;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    bool videoStarted_ = false;
    bool quit_ = false;
    bool focused_ = true;
    bool mouseDown_ = false;
    std::map<SDL_FingerID, int> fingers_;
    int nextTouchId_ = 1;
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
    InputMap stick_;
    std::set<int> heldKeys_;  // virtual keys down now, from any device
};

}  // namespace vorn
