/*
 * Runs one level from entry through each death and reset. Entering creates the world layer and the
 * HUD, fills the world from the parsed data, applies the powers, then flashes and starts music. A
 * death comes in through restartLevel(), which raises levelOver; GameLayer's update and damage
 * code test that flag and stand still until the delayed resetLevel() lowers it. Blood stains go to
 * the store on each death, keyed by world and level.
 */
#include "game/core/GameScene.h"

#include "engine/actions/Ease.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TweenActions.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Sprite.h"
#include "engine/store/Store.h"
#include "game/app/SavedKeys.h"
#include "game/core/GameLayer.h"
#include "game/core/PhysicObject.h"
#include "game/hud/GameHud.h"
#include "game/level/LevelBuilder.h"
#include "game/menus/MenuLevel.h"
#include "game/menus/MenuSubLevel.h"
#include "game/util/Utilities.h"

namespace {

constexpr int kMusicTracks = 12;
constexpr float kMusicVolume = 0.25f;

}  // namespace

vorn::RefPtr<GameScene> GameScene::create() {
    return vorn::make<GameScene>();
}

vorn::RefPtr<GameScene> GameScene::createWithDictionary(vorn::Value* data) {
    auto scene = create();
    scene->levelData = data;
    return scene;
}

void GameScene::onEnter() {
    vorn::Scene::onEnter();
    levelOver = false;

    // The scene is running, so the world layer enters (backgrounds, character) as
    // it is added, before the level is parsed.
    auto world = GameLayer::create();
    gameLayer = world.get();
    addChild(gameLayer);
    Utilities::fitToDesignArea(gameLayer);

    auto overlay = GameHud::create();
    hud = overlay.get();
    Utilities::fitToDesignArea(hud);
    addChild(hud);

    // The build must come before applyMods(), which removes turrets, blades and lasers from the
    // world's lists and swaps the exit with the start, so those objects have to exist already.
    // flashScreen() in turn needs the HUD set above.
    parseLevel();
    gameLayer->applyMods();
    flashScreen();
    startMusic();
}

void GameScene::onWindowResized(vorn::Size previous) {
    vorn::Scene::onWindowResized(previous);
    if (gameLayer) Utilities::fitToDesignArea(gameLayer);
    if (hud) Utilities::fitToDesignArea(hud);
    if (resultsLayer) Utilities::fitToDesignArea(resultsLayer);
}

void GameScene::startMusic() {
    const int track = Utilities::rdm(1, kMusicTracks);
    vorn::Audio& audio = vorn::Audio::get();
    // Stopping comes before the settings check, so music from an earlier scene ends even when
    // music is switched off.
    audio.stopMusic();
    audio.setMusicVolume(kMusicVolume);
    if (vorn::Store::shared().getBool(SavedKeys::settingsMusic)) {
        audio.playMusic(Utilities::append("music_game_", track, ".mp3"), true);
    }
}

void GameScene::parseLevel() {
    // Without data nothing is built, so a second call, or a scene made by plain create(), leaves
    // the world as it is.
    if (levelData) LevelBuilder(*gameLayer, MenuLevel::level, MenuSubLevel::sublevel).build(*levelData);
    levelData = nullptr;
}

void GameScene::restartLevel() {
    // Saving precedes the levelOver test, so a repeated call during the delay still stores the
    // stains but schedules no second reset.
    saveBloodInfo();
    if (levelOver) return;
    levelOver = true;
    if (gameLayer && gameLayer->character) gameLayer->character->setVisible(false);
    scheduleOnce(&GameScene::resetLevel, kResetDelay);
}

void GameScene::resetLevel(float) {
    // A death in the frame the exit was crossed leaves its restart due over the results.
    if (gameLayer && gameLayer->levelFinished) return;
    if (hud) hud->triggerDialog(-1);
    if (gameLayer) gameLayer->restartLevel();
    // From here update() simulates again and the next death can schedule its own reset.
    levelOver = false;
    flashScreen();
}

void GameScene::flashScreen() {
    if (!hud) return;
    auto flash = vorn::Sprite::create("flash.png");
    flash->setScale(1000);
    flash->setPosition(480, 320);
    hud->addChild(flash.get());
    flash->runAction(vorn::Sequence::create(vorn::EaseOut::create(vorn::FadeOut::create(0.3f), 2.0f),
                                            vorn::CallFunc::create(&GameLayer::removeSpriteFromParent))
                         .get());
}

void GameScene::saveBloodInfo() {
    if (!gameLayer) return;
    const int world = MenuLevel::level;
    const int level = MenuSubLevel::sublevel;
    vorn::Store& store = vorn::Store::shared();
    // The ring's index is stored along with its slots, so both describe the same state when read
    // back.
    store.setInt(SavedKeys::bloodPointer(world, level), gameLayer->bloodStainIndex);
    for (int i = 0; i < int(gameLayer->bloodStains.size()); ++i) {
        store.setInt(SavedKeys::bloodX(world, level, i),
                     GameLayer::stainCoordinate(gameLayer->bloodStains[i].x));
        store.setInt(SavedKeys::bloodY(world, level, i),
                     GameLayer::stainCoordinate(gameLayer->bloodStains[i].y));
    }
    // Only what changed is written; a kill before the next save must not lose the stains.
    store.flush();
}
