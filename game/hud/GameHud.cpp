#include "game/hud/GameHud.h"

#include "engine/store/Store.h"
#include "game/app/SavedKeys.h"

GameHud* GameHud::layer = nullptr;

namespace {

// The same priority as the world layer; registered later, the HUD is offered a
// touch first.
constexpr int kTouchPriority = 1;
// The one dialog remembered once shown.
constexpr int kRememberedDialog = 3;

}  // namespace

vorn::RefPtr<GameHud> GameHud::create() {
    auto hud = vorn::make<GameHud>();
    if (!hud->init()) return nullptr;
    return hud;
}

bool GameHud::init() {
    jumpPressed = false;
    jumpBlocked = false;
    statusBar = nullptr;
    scheduleUpdate();
    registerForTouches(kTouchPriority, true);
    setKeyboardEnabled(true);
    return true;
}

void GameHud::onEnter() {
    vorn::Layer::onEnter();
    layer = this;
    buildControls();
}

void GameHud::onExit() {
    if (layer == this) layer = nullptr;
    unregisterForTouches();
    vorn::Layer::onExit();
}

void GameHud::triggerDialog(int n) {
    vorn::Store& store = vorn::Store::shared();
    if (store.getBool(SavedKeys::dialogDone(n))) return;
    if (n == kRememberedDialog) store.setBool(SavedKeys::dialogDone(n), true);
    store.flush();
}
