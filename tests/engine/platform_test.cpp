// The desktop platform headless: its command line, and SDL events turned into touches, keys, the back
// key and the application's background and foreground steps.

#include "engine/platform/Platform.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/KeyCodes.h"
#include "engine/input/KeyDispatcher.h"
#include "engine/input/KeyHandler.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/input/TouchHandler.h"

using namespace vorn;

namespace {

// Checks option parsing on its own, then which renderer the parsed options start, then what SDL
// events turn into. The event tests share a fixture that runs a small headless Platform to
// completion in SetUp and afterwards feeds it hand-built SDL events through handle(). The results
// reach one Recorder by way of the Director's touch and key dispatchers, and each event test
// compares the recorded strings with an exact sequence. The Director is global state, so it is
// reset before a Platform is built and again once the Platform is gone.
TEST(PlatformOptions, ParsesTheRunnersFlags) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        const char* error;
    } cases[] = {
        {{"--data", "/pack", "--save", "s.db", "--headless", "--frames", "5", "--screenshot", "a.png"},
         true,
         ""},
        {{"--size", "1280x720"}, true, ""},
        {{"--frames", "0"}, false, "at least 1"},
        {{"--frames", "5x"}, false, "whole number"},
        {{"--size", "100"}, false, "WIDTHxHEIGHT"},
        {{"--data"}, false, "needs a value"},
        {{"--level-of-awesome"}, false, "unknown option"},
    };
    for (const Case& c : cases) {
        // Fresh options for each row, so a value parsed in one cannot leak into the next.
        PlatformOptions o;
        std::string error;
        EXPECT_EQ(o.parse(c.args, error), c.ok) << c.args[0];
        // Only a fragment of the message is matched, so the wording around it can change freely.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    PlatformOptions o;
    std::string error;
    ASSERT_TRUE(o.parse({"--data", "/pack", "--headless", "--frames", "5", "--size", "1280x720"}, error));
    EXPECT_EQ(o.dataDir, "/pack");
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 5);
    EXPECT_EQ(o.width, 1280);
    EXPECT_EQ(o.height, 720);
}

TEST(PlatformOptions, HeadlessDrawsOnlyWhenAPictureIsAskedFor) {
    setLogEcho(false);
    const struct {
        std::vector<std::string> args;
        const char* renderer;
    } cases[] = {
        {{"--headless"}, "null"},
        {{"--headless", "--draw"}, "headless"},
        {{"--headless", "--screenshot", "last.png"}, "headless"},
    };
    for (const auto& c : cases) {
        PlatformOptions o;
        std::string error;
        ASSERT_TRUE(o.parse(c.args, error)) << error;
        // The previous pass's Platform was destroyed at the end of the loop body, so the Director
        // is reset with no Platform alive.
        Director::reset();
        Platform platform(o);
        ASSERT_TRUE(platform.start());
        EXPECT_STREQ(platform.renderer()->name(), c.renderer) << c.args.back();
        // Holds for the "headless" renderer too: drawing a picture does not bring up a window.
        EXPECT_EQ(platform.window(), nullptr);
    }
    Director::reset();
    setLogEcho(true);
}

// One object takes both touches and keys, so everything lands in a single list in order of arrival
// and a test can check the order as well as the content.
struct Recorder : TouchHandler, KeyHandler {
    std::vector<std::string> events;
    bool onTouchBegan(const Touch& t) override {
        char line[64];
        // Coordinates are rounded to whole points, so expected strings need no decimals.
        std::snprintf(line, sizeof line, "began %d %.0f,%.0f", t.id(), t.location().x, t.location().y);
        events.push_back(line);
        return true;
    }
    void onTouchMoved(const Touch& t) override { events.push_back("moved " + std::to_string(t.id())); }
    void onTouchEnded(const Touch& t) override { events.push_back("ended " + std::to_string(t.id())); }
    void onTouchCancelled(const Touch& t) override {
        events.push_back("cancelled " + std::to_string(t.id()));
    }
    bool onKeyDown(int key) override { return events.push_back("down " + std::to_string(key)), true; }
    bool onKeyUp(int key) override { return events.push_back("up " + std::to_string(key)), true; }
    bool onBackKey() override { return events.push_back("back"), true; }
};

struct CountingApp : Application {
    int launched = 0, background = 0, foreground = 0;
    bool didFinishLaunching() override { return ++launched, true; }
    void didEnterBackground() override { ++background; }
    void willEnterForeground() override { ++foreground; }
};

// SetUp and TearDown mirror each other: handlers are registered once the Platform has run, and
// removed before it and the Director go.
class PlatformEvents : public ::testing::Test {
  protected:
    void SetUp() override {
        setLogEcho(false);
        Director::reset();
        PlatformOptions o;
        o.headless = true;
        o.frames = 2;
        o.width = 200;
        o.height = 100;
        platform_ = std::make_unique<Platform>(o);
        ASSERT_TRUE(platform_->start());
        // With frames set to 2 the run returns by itself, leaving a started Platform that still
        // accepts events. The recorder is registered only after this, so its list starts empty.
        ASSERT_EQ(platform_->run(app_), 0);
        Director& d = Director::get();
        d.touchDispatcher().addTargetedHandler(&recorder_, 0, true);
        d.keyDispatcher().addHandler(&recorder_, KeyDispatcher::Channel::Keys);
        // The back key has its own channel, so the recorder must register twice to see both kinds
        // of key.
        d.keyDispatcher().addHandler(&recorder_, KeyDispatcher::Channel::BackKey);
    }
    void TearDown() override {
        // The dispatchers were given a raw pointer to recorder_, which dies with the fixture, so
        // it is taken out first.
        Director::get().touchDispatcher().removeHandler(&recorder_);
        Director::get().keyDispatcher().removeAllHandlers();
        platform_.reset();
        Director::reset();
        setLogEcho(true);
    }
    void send(SDL_Event e) { platform_->handle(e); }
    static SDL_Event mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so the position has to go into the member that matches the type; a
        // motion event ignores the button argument.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y;
        } else {
            e.button.x = x, e.button.y = y, e.button.button = button;
        }
        return e;
    }
    // SDL gives finger positions as fractions of the window, not pixels: x 0.5 in this 200-wide
    // window is 100.
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id, e.tfinger.x = x, e.tfinger.y = y;
        return e;
    }
    static SDL_Event key(Uint32 type, SDL_Keycode k, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = k;
        e.key.repeat = repeat;
        return e;
    }
    static SDL_Event pad(Uint32 type, SDL_GameControllerButton b) {
        SDL_Event e{};
        e.type = type;
        e.cbutton.button = Uint8(b);
        return e;
    }
    // Axis values span the Sint16 range, so -30000 is almost fully left and 0 is centred.
    static SDL_Event stickX(Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
        e.caxis.value = value;
        return e;
    }
    // Must produce the same text as Recorder's onKeyDown and onKeyUp, or no comparison can match.
    static std::string keyEvent(const char* what, int code) {
        return std::string(what) + " " + std::to_string(code);
    }
    static SDL_Event window(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = Uint8(id);
        return e;
    }

    CountingApp app_;
    Recorder recorder_;
    std::unique_ptr<Platform> platform_;
};

TEST_F(PlatformEvents, TheLeftMouseButtonIsOneTouchInScenePoints) {
    send(mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT));  // not a touch
    send(mouse(SDL_MOUSEMOTION, 12, 22));                        // no button held: no touch
    send(mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    send(mouse(SDL_MOUSEMOTION, 30, 20));
    send(mouse(SDL_MOUSEBUTTONUP, 30, 20));
    // SDL counts y down from the top and the scene counts it up from the bottom: in a window 100
    // high, y 20 becomes 100 - 20 = 80. The mouse is touch 0.
    std::vector<std::string> want{"began 0 10,80", "moved 0", "ended 0"};
    EXPECT_EQ(recorder_.events, want);
    EXPECT_EQ(app_.launched, 1);
}

TEST_F(PlatformEvents, FingersAreSeparateTouchesAndFocusLossCancelsThem) {
    send(finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
    send(finger(SDL_FINGERDOWN, 9, 0.25f, 0.0f));
    send(finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
    send(window(SDL_WINDOWEVENT_FOCUS_LOST));
    send(window(SDL_WINDOWEVENT_FOCUS_LOST));  // once is enough
    send(window(SDL_WINDOWEVENT_FOCUS_GAINED));
    // SDL's finger ids 7 and 9 become touches 1 and 2. The second lands at 0.25 * 200 = 50 and 100
    // - 0 * 100 = 100. Finger 7 was already lifted, so only touch 2 is left to cancel.
    std::vector<std::string> want{"began 1 100,50", "began 2 50,100", "ended 1", "cancelled 2"};
    EXPECT_EQ(recorder_.events, want);
    EXPECT_EQ(app_.background, 1);
    EXPECT_EQ(app_.foreground, 1);
}

TEST_F(PlatformEvents, LosingFocusLetsGoOfEveryHeldKey) {
    // The controller is silent while the window is away: without this, the stick's arrow and the
    // jump button would still count as held when the player comes back.
    send(key(SDL_KEYDOWN, SDLK_RIGHT));
    send(pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A));
    // Pressed and released before focus goes, so this key must not be released a second time.
    send(key(SDL_KEYDOWN, SDLK_d));
    send(key(SDL_KEYUP, SDLK_d));
    send(stickX(-30000));
    // Drops the presses, leaving only what the focus change itself causes.
    recorder_.events.clear();
    send(window(SDL_WINDOWEVENT_FOCUS_LOST));
    send(window(SDL_WINDOWEVENT_FOCUS_GAINED));
    auto k = keyEvent;
    // The presses came as right, up, left, so this is not press order. Regaining focus adds
    // nothing: keys are not pressed again on return.
    std::vector<std::string> want{k("up", keys::kLeft), k("up", keys::kUp), k("up", keys::kRight)};
    EXPECT_EQ(recorder_.events, want) << "each held key once, in code order";
    // Back with the stick still pushed: it presses its arrow again, and letting go releases it.
    send(stickX(-30000));
    send(stickX(0));
    // The list was not cleared after the focus change, so the new pair is appended to the earlier
    // releases.
    want.insert(want.end(), {k("down", keys::kLeft), k("up", keys::kLeft)});
    EXPECT_EQ(recorder_.events, want);
}

TEST_F(PlatformEvents, KeysAndControllerButtonsBecomeVirtualKeys) {
    send(key(SDL_KEYDOWN, SDLK_LEFT));
    send(key(SDL_KEYDOWN, SDLK_LEFT, true));  // auto-repeat is not a new press
    send(key(SDL_KEYUP, SDLK_LEFT));
    send(key(SDL_KEYDOWN, SDLK_a));
    send(key(SDL_KEYDOWN, SDLK_BACKSPACE));
    send(key(SDL_KEYDOWN, SDLK_F13));  // no use to the game
    send(pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A));
    send(pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_X));
    send(pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START));
    // Four stick values give four key events: -30000 presses left, -31000 changes nothing, 30000
    // releases left before pressing right, and 0 releases right.
    for (Sint16 v : {Sint16(-30000), Sint16(-31000), Sint16(30000), Sint16(0)}) send(stickX(v));
    auto k = keyEvent;
    // Backspace shows up as "back" alone, with no "down" entry beside it. Keys and buttons that
    // were never let go have no "up" here, since releases are not made up while focus stays.
    std::vector<std::string> want{
        k("down", keys::kLeft), k("up", keys::kLeft),    k("down", keys::kA),      "back",
        k("down", keys::kUp),   k("down", keys::kDown),  k("down", keys::kEscape), k("down", keys::kLeft),
        k("up", keys::kLeft),   k("down", keys::kRight), k("up", keys::kRight)};
    EXPECT_EQ(recorder_.events, want);
}

}  // namespace
