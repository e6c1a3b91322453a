/*
 * Takes the game from its boot screens to the menu and into a level, with input fed as scripts.
 * tap(), press() and playLevelReplay() all end in play(), which moves script frames onto the
 * director's current count and steps through a ReplaySession. untilLevel() must succeed before
 * playLevelReplay(), because it notes the frame that the replay is lined up with.
 */
#include "game/support/MenuFlow.h"

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/director/Director.h"
#include "engine/input/InputScript.h"
#include "engine/input/KeyDispatcher.h"
#include "engine/scene/TransitionFade.h"
#include "game/app/AppDelegate.h"
#include "game/core/GameScene.h"
#include "game/core/ReplaySession.h"
#include "game/menus/MainMenu.h"
#include "game/menus/PreIntro.h"
#include "game/util/Utilities.h"

MenuFlow::MenuFlow(GameScenario& game) : game_(game) {}

MenuFlow::~MenuFlow() = default;

void MenuFlow::launch() {
    delegate_ = std::make_unique<AppDelegate>(nullptr, [] { return PreIntro::scene(); });
    delegate_->applicationDidFinishLaunching();
}

void MenuFlow::relaunch() {
    // The director is reset first, so its old scenes are dropped before the store object is
    // replaced. Unlike GameScenario::relaunch(), this reopens the store, so the new launch reads
    // what was saved in the file.
    vorn::Director::reset();
    vorn::Director::get().setWindowSize(vorn::Size(960, 640));
    game_.reopenStore();
    Utilities::initUtilities();
    launch();
}

bool MenuFlow::untilMainMenu(int limit) {
    vorn::Director& director = vorn::Director::get();
    for (int i = 0; i < limit; ++i) {
        // The menu can already be running while the fade that brings it in is still the running
        // scene, so both are checked.
        if (menu() && !dynamic_cast<vorn::TransitionFade*>(director.runningScene())) return true;
        director.step(1);
    }
    ADD_FAILURE() << "no main menu after " << limit << " frames";
    return false;
}

bool MenuFlow::untilLevel(int limit) {
    vorn::Director& director = vorn::Director::get();
    for (int i = 0; i < limit; ++i) {
        if (game_.scene() && game_.world()) {
            // Noted before any further step, so it is the count at which the level was first found
            // running.
            levelStartFrame_ = director.frameCount();
            return true;
        }
        director.step(1);
    }
    ADD_FAILURE() << "no level after " << limit << " frames";
    return false;
}

void MenuFlow::play(const std::string& text, int framesAfter) {
    vorn::InputScript relative;
    std::string error;
    ASSERT_TRUE(vorn::InputScript::parse(text, relative, error)) << error;
    vorn::Director& director = vorn::Director::get();
    const unsigned long now = director.frameCount();
    vorn::InputScript script;
    for (vorn::InputScript::Event event : relative.events()) {
        // With the director at frame 250, script frame 1 becomes 251.
        event.frame += now;
        script.add(event);
    }
    ReplaySession session;
    session.setScript(script);
    // A tap made at frame 250 has its events on 251 and 252, so with one frame after them the loop
    // ends at 253, three frames in all.
    const unsigned long end = script.lastFrame() + static_cast<unsigned long>(framesAfter);
    while (director.frameCount() < end && !director.hasEnded()) {
        session.beforeFrame();
        director.step(1);
        session.afterFrame();
    }
}

void MenuFlow::playLevelReplay(const std::string& name, int framesAfter) {
    vorn::InputScript recorded;
    std::string error;
    ASSERT_TRUE(vorn::InputScript::load(std::string(VORN_TEST_SOURCE_DIR) + "/tests/replays/" + name,
                                        recorded, error))
        << error;
    // The recording counts frames from a launch straight into the level (`vorn --level`), where the
    // level's scene is found running after the second frame; here it was found after levelStartFrame_.
    constexpr unsigned long kLevelFrameOfADirectLaunch = 2;
    // play() adds the current frame count again, so it is taken off here. With the level found at
    // frame 180 and no step since, the shift is -2, wrapped in unsigned arithmetic: a recorded
    // frame 10 is written as 8 and plays at 188.
    const unsigned long shift =
        levelStartFrame_ - kLevelFrameOfADirectLaunch - vorn::Director::get().frameCount();
    std::string text;
    for (vorn::InputScript::Event event : recorded.events()) {
        event.frame += shift;
        text += vorn::InputScript::format(event) + "\n";
    }
    play(text, framesAfter);
}

void MenuFlow::tap(vorn::Vec2 design) {
    // A new id for each tap keeps one finger's events from being matched with another's; the two
    // events of a tap share theirs.
    const int id = nextTouch_++;
    const std::string at =
        std::to_string(id) + " " + std::to_string(design.x) + " " + std::to_string(design.y);
    play("1 touch began " + at + "\n2 touch ended " + at + "\n");
}

void MenuFlow::press(int key) {
    // Both events carry the same frame number, so unlike a tap the key is not held from one frame
    // to the next.
    play("1 key down " + std::to_string(key) + "\n1 key up " + std::to_string(key) + "\n");
}

void MenuFlow::back() {
    vorn::Director::get().keyDispatcher().backKey();
    vorn::Director::get().step(1);
}

MainMenu* MenuFlow::menu() {
    // The static pointer alone does not show that the menu is on stage; a layer that is set but
    // not running counts as none.
    MainMenu* layer = MainMenu::layer;
    return layer && layer->isRunning() ? layer : nullptr;
}

std::vector<std::string> MenuFlow::takeEffects() {
    std::vector<std::string> effects;
    for (const vorn::Audio::Played& played : vorn::Audio::get().history())
        if (played.kind == vorn::Audio::Kind::Effect) effects.push_back(played.name);
    // This drops the entries of other kinds too, and timesPlayed() counts from zero afterwards.
    vorn::Audio::get().clearHistory();
    return effects;
}
