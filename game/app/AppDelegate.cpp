#include "game/app/AppDelegate.h"

#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/store/Store.h"
#include "game/app/SaveNotice.h"
#include "game/app/SavedKeys.h"
#include "game/hud/GameHud.h"
#include "game/util/Utilities.h"

namespace {

struct Default {
    const char* key;
    bool isBoolean;
    int value;
};

// The single keys of the first run, in the order written; the per-level and per-index families follow
// in writeFirstRunDefaults.
constexpr Default kFirstRunSettings[] = {
    {SavedKeys::quickLevel, false, 1},   {SavedKeys::quickSublevel, false, 1},
    {SavedKeys::settings0, true, 1},     {SavedKeys::applicationVersion, false, 1},
    {SavedKeys::stopAskingFb, true, 0},  {SavedKeys::stopAskingRate, true, 0},
    {SavedKeys::nbRowRate, false, 3},    {SavedKeys::dayLastRun, false, 0},
    {SavedKeys::deathDialog1, true, 0},  {SavedKeys::deathDialog2, true, 0},
    {SavedKeys::deathDialog3, true, 0},  {SavedKeys::settingsSound, true, 1},
    {SavedKeys::settingsMusic, true, 1}, {SavedKeys::settingsTips, true, 1},
    {SavedKeys::numberSkips, false, 1},  {SavedKeys::numberSkipsDay, false, 1},
    {SavedKeys::buttonSize, false, 3},
};

}  // namespace

AppDelegate::AppDelegate(vorn::Renderer* surface, SceneFactory firstScene)
    : surface_(surface), firstScene_(std::move(firstScene)) {}

bool AppDelegate::applicationDidFinishLaunching() {
    // The director draws no frame statistics, so there is nothing to switch off.
    auto& director = vorn::Director::get();
    if (surface_) director.setRenderer(surface_);
    director.setAnimationInterval(static_cast<double>(kFrameInterval));

    Utilities::initUtilities();

    vorn::Store& store = vorn::Store::shared();
    // There is no menu to say it in yet: a line over every scene tells the player when progress is not
    // being saved, from a read-only save found at open to a disk that fills up during play.
    store.setProblemHandler(&SaveNotice::show);
    store.setBool(SavedKeys::isInGame, false);
    if (!store.getBool(SavedKeys::settings0)) writeFirstRunDefaults(store);
    // On by default where it exists, for saves made before it existed too.
    if (GameHud::canHideControls) store.setDefaultBool(SavedKeys::settingsHideControls, true);

    vorn::RefPtr<vorn::Scene> scene = firstScene_ ? firstScene_() : nullptr;
    if (scene)
        director.runWithScene(scene.get());
    else
        vorn::log("launch: no first scene was given; the director shows nothing");
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    vorn::Director::get().stopAnimation();
    vorn::Audio::get().pauseMusic();
    vorn::Audio::get().pauseAllEffects();
    // A phone may end a background app without warning: what is only in memory (stains, the first-run
    // defaults) is saved now.
    vorn::Store::shared().flush();
}

void AppDelegate::applicationWillEnterForeground() {
    vorn::Director::get().startAnimation();
    // Under the pause menu the music stays paused until the game is resumed.
    const GameHud* hud = GameHud::getLayer();
    if (!hud || !hud->isPaused()) vorn::Audio::get().resumeMusic();
    vorn::Audio::get().resumeAllEffects();
}

void AppDelegate::writeFirstRunDefaults(vorn::Store& store) {
    // As defaults: a key that already holds a value (one carried out of a damaged save that lost
    // "settings_0", or one written by a copy of the game that ran meanwhile) keeps it.
    auto write = [&](const std::string& key, bool isBoolean, int value) {
        if (isBoolean)
            store.setDefaultBool(key, value != 0);
        else
            store.setDefaultInt(key, value);
    };
    for (const Default& d : kFirstRunSettings) write(d.key, d.isBoolean, d.value);
    SavedKeys::forEachLevel(
        [&](int w, int l) { store.setDefaultBool(SavedKeys::unlockedLevel(w, l), w == 0 && l == 1); });
    SavedKeys::forEachLevel(
        [&](int w, int l) { store.setDefaultBool(SavedKeys::datapadLevel(w, l), false); });
    SavedKeys::forEachLevel([&](int w, int l) { store.setDefaultInt(SavedKeys::timeLevel(w, l), 0); });
    for (int n = 0; n < SavedKeys::kPowers; ++n) store.setDefaultBool(SavedKeys::activeMod(n), false);
    for (int n = 0; n < SavedKeys::kDialogs; ++n) store.setDefaultBool(SavedKeys::dialogDone(n), false);
    SavedKeys::forEachLevel([&](int w, int l) {
        store.setDefaultInt(SavedKeys::bloodPointer(w, l), 0);
        for (int k = 0; k < SavedKeys::kStains; ++k) {
            store.setDefaultInt(SavedKeys::bloodX(w, l, k), 0);
            store.setDefaultInt(SavedKeys::bloodY(w, l, k), 0);
        }
    });
}
