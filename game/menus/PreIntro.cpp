/*
 * Puts an empty layer on stage and, once it has entered, waits kSwitchDelay before replacing the
 * scene with the intro. The timer starts in onEnter, so creating the scene alone does not set it
 * off.
 */
#include "game/menus/PreIntro.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "game/menus/MenuIntro.h"

vorn::RefPtr<vorn::Scene> PreIntro::scene() {
    auto scene = vorn::Scene::create();
    auto layer = create();
    layer->setAnchorPoint(vorn::Vec2(0, 0));
    vorn::log("NEW POS : %f, %f", layer->position().x, layer->position().y);
    scene->addChild(layer.get());
    return scene;
}

vorn::RefPtr<PreIntro> PreIntro::create() {
    return vorn::make<PreIntro>();
}

void PreIntro::onEnter() {
    vorn::Layer::onEnter();
    scheduleOnce(&PreIntro::switchScene, kSwitchDelay);
}

void PreIntro::switchScene(float) {
    vorn::Director::get().replaceScene(MenuIntro::scene().get());
}
