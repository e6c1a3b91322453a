/*
 * Runs the application on SDL, in a window or headless. start makes the renderer and tells the
 * director its size and scale; run then launches the application, draws frames until a limit, a
 * quit, a stop signal or the director's end, and closes the scene. In a window, handle turns SDL
 * events into calls to sendKey and sendTouch, which pass them to the director's dispatchers and
 * then report them to the application. The held keys, the finger table and the stick state exist
 * so that setFocus can let go of everything when the window loses focus.
 */
#include "engine/platform/Platform.h"

#include <csignal>
#include <cstring>

#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/KeyDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SdlRenderer.h"

namespace vorn {

namespace {
constexpr int kMouseTouch = 0;

// A terminal closing (SIGHUP), Ctrl+C and a polite kill all end the run the way closing the window
// does, so the game saves on its way out.
constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};
// The handler does no more than set this flag, of the type C++ lets a signal handler write;
// framesDone looks at it between frames. 0 means no signal has come.
volatile std::sig_atomic_t stopSignal = 0;

void onStopSignal(int signal) {
    stopSignal = signal;
}

constexpr const char* kNoDisplay =
    "platform: no display to open a window on (%s); --headless runs without one";

// A variable that is set but empty counts as not asked.
bool videoDriverAsked() {
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return asked && *asked;
}

// Before starting video: where X11 and Wayland are the displays, neither named in the environment
// means none, and probing for one would only add the display libraries' own complaints.
bool mayHaveDisplay() {
#if defined(__unix__) && !defined(__APPLE__) && !defined(__ANDROID__)
    if (!videoDriverAsked() && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
        log(kNoDisplay, "neither DISPLAY nor WAYLAND_DISPLAY is set");
        return false;
    }
#endif
    return true;
}

// After: without a display SDL falls back to drivers whose windows nobody sees; they are used only
// when asked for by name.
bool hasDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || videoDriverAsked()) return driver != nullptr;
    if (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0) return true;
    log(kNoDisplay, "none of the display drivers found one");
    return false;
}

}  // namespace

Platform::Platform(PlatformOptions options) : options_(std::move(options)) {}

// The order matters: the director drops the renderer before it is destroyed, the renderer goes
// before the window it draws to, and the video subsystem that owns window and controllers is shut
// down last.
Platform::~Platform() {
    Director::get().setRenderer(nullptr);
    for (auto& [id, pad] : controllers_) SDL_GameControllerClose(pad);
    renderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
    Audio::get().close();
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

// When this returns false, whatever was already started is left for the destructor to take down.
bool Platform::start() {
    Director& director = Director::get();
    // SDL would turn only two of the three into a quit event, and only with a window.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    for (int signal : kStopSignals) std::signal(signal, onStopSignal);
    if (options_.headless) {
        // No video subsystem and no display: the software renderer draws into memory, or, with no
        // picture asked for, nothing is drawn at all (the game plays exactly the same).
        if (options_.drawsHeadless()) {
            auto software = std::make_unique<HeadlessRenderer>(options_.width, options_.height);
            if (!software->isReady()) return false;
            renderer_ = std::move(software);
        } else {
            renderer_ = std::make_unique<NullRenderer>(options_.width, options_.height);
        }
        Audio::get().open(Audio::Backend::Dummy);
        director.setWindowSize(Size(float(options_.width), float(options_.height)));
        // One point is one pixel here, as the renderer was made with the same width and height.
        director.setContentScale(1);
        return true;
    }
    if (!mayHaveDisplay()) return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        log("platform: cannot start video: %s", SDL_GetError());
        return false;
    }
    // Set before the display check, so that a refusal there still shuts the subsystems down in the
    // destructor.
    videoStarted_ = true;
    if (!hasDisplay()) return false;
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // touches arrive once, as touches
    window_ = SDL_CreateWindow("Vorn", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                               options_.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        log("platform: cannot open a window: %s", SDL_GetError());
        return false;
    }
    auto onScreen = std::make_unique<SdlRenderer>(window_);
    // A renderer that is not ready is destroyed here, ahead of its window, and does not reach
    // renderer_.
    if (!onScreen->isReady()) return false;
    renderer_ = std::move(onScreen);
    updateScale();
    return true;
}

void Platform::updateScale() {
    Director& director = Director::get();
    if (!window_) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    Size px = renderer_->outputPixels();
    // Pixels per point: 1600 output pixels across a window 800 points wide give 2. A width of 0
    // gives 1 instead of a division by zero.
    float scale = w > 0 ? px.width / float(w) : 1;
    // The scale first: a new window size makes the running scene lay itself out again with it.
    director.setContentScale(scale);
    renderer_->setPointScale(scale);
    director.setWindowSize(Size(float(w), float(h)));
}

int Platform::run(Application& app) {
    app_ = &app;
    // In place before didFinishLaunching, which runs the first scene.
    Director::get().setRenderer(renderer_.get());
    if (!app.didFinishLaunching()) {
        log("platform: the application did not launch");
        return 1;
    }
    if (options_.headless) {
        runHeadless();
    } else {
        runWindow();
    }
    if (options_.stats) stats_.finish();
    if (stopSignal) log("platform: quitting on signal %d", int(stopSignal));
    // Saved ahead of the closing drawFrame, so that call cannot change the picture. No path counts
    // as success; a failed save makes the exit code 1.
    bool shot = options_.screenshot.empty() || renderer_->saveScreenshot(options_.screenshot);
    Director& director = Director::get();
    if (!director.hasEnded()) {
        director.end();
        // Goes straight to the director, so the application's frame hooks and the statistics do
        // not see this call.
        director.drawFrame();  // lets the running scene leave the stage
    }
    return shot ? 0 : 1;
}

// A limit of 0 means none. With a limit of 3, frames are drawn at counts 0, 1 and 2, and the loop
// stops at 3.
bool Platform::framesDone(int drawn) const {
    return (options_.frames > 0 && drawn >= options_.frames) || Director::get().hasEnded() || stopSignal != 0;
}

void Platform::runHeadless() {
    // Frames follow one another with no pacing and no SDL events; input can come from the
    // application's willDrawFrame.
    for (int drawn = 0; !framesDone(drawn); ++drawn) drawFrame();
}

void Platform::runWindow() {
    Director& director = Director::get();
    Uint64 frequency = SDL_GetPerformanceFrequency();
    // The time the next frame is due, in performance-counter ticks.
    Uint64 next = SDL_GetPerformanceCounter();
    int drawn = 0;
    while (!quit_ && !framesDone(drawn)) {
        // The wait below gives up after 100 ms, so the loop condition, stop signals included, is
        // checked again even when no event comes.
        SDL_Event event;
        // In the background nothing is drawn: sleep until something happens.
        if (!director.isAnimating() && SDL_WaitEventTimeout(&event, 100)) handle(event);
        while (SDL_PollEvent(&event)) handle(event);
        if (quit_ || !director.isAnimating()) {
            // Restarting the schedule on each idle pass keeps time spent in the background from
            // being owed as frames.
            next = SDL_GetPerformanceCounter();
            continue;
        }
        drawFrame();
        ++drawn;
        // Counted from the last due time, not from now, so small delays do not add up. At 1000000
        // ticks a second, an interval of 1/60 s adds 16666.
        next += Uint64(director.animationInterval() * double(frequency));
        // When late by up to a quarter of a second, the next frames are drawn without delay until
        // the schedule is met again.
        Uint64 now = SDL_GetPerformanceCounter();
        if (next > now) {
            // Whole milliseconds, rounded down: 16666 ticks at 1000000 a second wait 16 ms. The
            // lost fraction does not build up, because next is not moved by it.
            SDL_Delay(Uint32((next - now) * 1000 / frequency));
        } else if (now - next > frequency / 4) {
            next = now;  // far behind (a stall): do not race to catch up
        }
    }
}

Vec2 Platform::toScene(float windowX, float windowY) const {
    return Director::get().convertToGL({windowX, windowY});
}

// Gives a finger a small id of its own for as long as it is in the table. After setFocus has
// cleared the table, a finger still down gets a new id, whose moves the touch dispatcher ignores
// because it saw no began.
int Platform::touchId(SDL_FingerID finger) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    int id = nextTouchId_++;
    fingers_[finger] = id;
    return id;
}

void Platform::drawFrame() {
    if (app_) app_->willDrawFrame();
    Director::get().drawFrame();
    if (app_) app_->didDrawFrame();
    if (options_.stats) stats_.frameDrawn();
}

void Platform::sendKey(int code, bool down) {
    KeyDispatcher& keys = Director::get().keyDispatcher();
    // The back key acts on the press alone: it has no release, is not kept among the held keys and
    // is not reported to the application.
    if (code == InputMap::kBack) {
        if (down) keys.backKey();
    } else if (code != InputMap::kNone) {
        down ? keys.keyDown(code) : keys.keyUp(code);
        // Remembered for setFocus, which releases what is still held.
        down ? void(heldKeys_.insert(code)) : void(heldKeys_.erase(code));
        if (app_)
            app_->didDeliverInput({Director::get().frameCount(),
                                   down ? InputScript::Type::KeyDown : InputScript::Type::KeyUp, code,
                                   Vec2()});
    }
}

void Platform::sendTouch(InputScript::Type type, int id, Vec2 at) {
    TouchDispatcher& touches = Director::get().touchDispatcher();
    if (type == InputScript::Type::TouchBegan) touches.touchBegan(id, at);
    if (type == InputScript::Type::TouchMoved) touches.touchMoved(id, at);
    if (type == InputScript::Type::TouchEnded) touches.touchEnded(id, at);
    if (app_) app_->didDeliverInput({Director::get().frameCount(), type, id, at});
}

void Platform::setFocus(bool focused) {
    // SDL can report one change twice, as focus lost and as minimized; the second is dropped, so
    // the application hears of it once.
    if (focused == focused_) return;
    focused_ = focused;
    if (!focused) {
        Director::get().touchDispatcher().cancelAllTouches();
        // Without this, mouse moves after the cancel would still be sent as moves of the touch.
        mouseDown_ = false;
        fingers_.clear();
        // A controller sends nothing while the window is away, so whatever is held now would stay
        // held after the player comes back; the game sees every held key let go instead.
        std::set<int> held;
        // sendKey erases from heldKeys_, so the loop runs over a set taken out of it beforehand.
        held.swap(heldKeys_);
        for (int code : held) sendKey(code, false);
        // A stick still pushed when the player returns then counts as newly pushed at its next
        // motion, and presses its arrow again.
        stick_.forget();
        if (app_) app_->didEnterBackground();
    } else if (app_) {
        app_->willEnterForeground();
    }
}

void Platform::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) updateScale();
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                setFocus(false);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED)
                setFocus(true);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            setFocus(false);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            setFocus(true);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL marks mouse events it makes up from touches with SDL_TOUCH_MOUSEID; those
            // fingers already arrive as finger events.
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                mouseDown_ = true;
                sendTouch(InputScript::Type::TouchBegan, kMouseTouch,
                          toScene(float(e.button.x), float(e.button.y)));
            }
            break;
        case SDL_MOUSEMOTION:
            if (mouseDown_ && e.motion.which != SDL_TOUCH_MOUSEID)
                sendTouch(InputScript::Type::TouchMoved, kMouseTouch,
                          toScene(float(e.motion.x), float(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            // A release whose press was cancelled by a focus loss finds mouseDown_ false and is
            // dropped.
            if (e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                mouseDown_ = false;
                sendTouch(InputScript::Type::TouchEnded, kMouseTouch,
                          toScene(float(e.button.x), float(e.button.y)));
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions come normalised to the window.
            Size window = Director::get().windowSize();
            // In a window 800 points wide, x 0.5 becomes 400.
            Vec2 at = toScene(e.tfinger.x * window.width, e.tfinger.y * window.height);
            int id = touchId(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) sendTouch(InputScript::Type::TouchBegan, id, at);
            if (e.type == SDL_FINGERMOTION) sendTouch(InputScript::Type::TouchMoved, id, at);
            if (e.type == SDL_FINGERUP) {
                sendTouch(InputScript::Type::TouchEnded, id, at);
                // Forgotten only after the end is sent, which needs the id; the next press gets a
                // new one.
                fingers_.erase(e.tfinger.fingerId);
            }
            break;
        }
        case SDL_KEYDOWN:
            // Auto-repeat is left out, so a held key gives one key down.
            if (!e.key.repeat) sendKey(InputMap::key(e.key.keysym.sym), true);
            break;
        case SDL_KEYUP:
            sendKey(InputMap::key(e.key.keysym.sym), false);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // On arrival, which is a device index, while removal names the instance id. The table
            // is therefore keyed by the instance id, asked of the opened pad.
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto it = controllers_.find(e.cdevice.which); it != controllers_.end()) {
                SDL_GameControllerClose(it->second);
                controllers_.erase(it);
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            sendKey(InputMap::controllerButton(SDL_GameControllerButton(e.cbutton.button)),
                    e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            // From rest, 15000 on the left x axis sends right down; a swing straight to -15000
            // sends right up, then left down. Going through sendKey puts these arrows among the
            // held keys too.
            stick_.stick(SDL_GameControllerAxis(e.caxis.axis), e.caxis.value,
                         [this](int code, bool down) { sendKey(code, down); });
            break;
        default:
            break;
    }
}

}  // namespace vorn
