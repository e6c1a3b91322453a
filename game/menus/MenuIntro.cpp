/*
 * Plays a logo animation over a white backdrop and then fades to the main menu. The constructor
 * builds the still backdrop, while onEnter adds the logo and starts the timers, so their delays
 * all count from the moment the layer enters the stage. The sound setting is read once, in
 * onEnter, and decides both the effects volume and whether the impacts are scheduled at all.
 */
#include "game/menus/MenuIntro.h"

#include "engine/audio/Audio.h"
#include "engine/director/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/store/Store.h"
#include "game/app/SavedKeys.h"
#include "game/menus/MainMenu.h"
#include "game/util/Utilities.h"

namespace {

constexpr int kFirstImpact = 18;   // "hit1.wav"
constexpr int kSecondImpact = 19;  // "hit2.wav"
// Large enough to cover the bars beside the design area on any screen.
constexpr float kWhiteSize = 10000;
// Offset so that the white reaches out on all sides of the design area: from -2000 to 8000 on both
// axes.
constexpr float kWhiteOrigin = -2000;

}  // namespace

vorn::RefPtr<vorn::Scene> MenuIntro::scene() {
    auto scene = vorn::Scene::create();
    auto layer = create();
    Utilities::fitToDesignArea(layer.get());
    scene->addChild(layer.get());
    return scene;
}

void MenuIntro::onWindowResized(vorn::Size previous) {
    vorn::Layer::onWindowResized(previous);
    Utilities::fitToDesignArea(this);
}

vorn::RefPtr<MenuIntro> MenuIntro::create() {
    return vorn::make<MenuIntro>();
}

MenuIntro::MenuIntro() {
    auto white = vorn::LayerColor::create(vorn::Color4B{255, 255, 255, 255}, kWhiteSize, kWhiteSize);
    white->setPosition(kWhiteOrigin, kWhiteOrigin);
    addChild(white.get());
    auto background = vorn::Sprite::create("intro_bg.png");
    background->setPosition(480, 320);
    addChild(background.get());
}

void MenuIntro::onEnter() {
    vorn::Layer::onEnter();
    auto logo = vorn::Sprite::create("intro_1.png");
    logo->setPosition(480, 320);
    addChild(logo.get());
    Utilities::runAnimationOnNode(logo.get(), "intro", false);
    // Scheduled whatever the sound setting, and at 2.55 s it falls after the last impact at 1.5 s.
    scheduleOnce(&MenuIntro::changeScene, kDuration);

    vorn::Audio& audio = vorn::Audio::get();
    if (vorn::Store::shared().getBool(SavedKeys::settingsSound)) {
        audio.setEffectsVolume(1.0f);
        // Loaded ahead so that the impacts need not wait for their files when their moment comes.
        audio.preloadEffect(Utilities::soundFileName(kFirstImpact));
        audio.preloadEffect(Utilities::soundFileName(kSecondImpact));
        scheduleOnce(&MenuIntro::sound1, kSound1Delay);
        scheduleOnce(&MenuIntro::sound2, kSound2Delay);
        scheduleOnce(&MenuIntro::sound3, kSound3Delay);
    } else {
        audio.setEffectsVolume(0.0f);
    }
}

void MenuIntro::changeScene(float) {
    vorn::Director::get().replaceScene(MainMenu::scene().get(), kFadeDuration, vorn::Color3B::black());
}

void MenuIntro::sound1(float) {
    Utilities::playSound(kFirstImpact);
}

// The first two impacts share one sound; the third has its own.
void MenuIntro::sound2(float) {
    Utilities::playSound(kFirstImpact);
}

void MenuIntro::sound3(float) {
    Utilities::playSound(kSecondImpact);
}
