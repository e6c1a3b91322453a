/*
 * Runs the step between choosing a level and playing it. onEnter purges cached data, loads the
 * block sprite sheets, puts up the image and schedules startGame, which replaces the scene with
 * the comic or the game, or hands the message of a failed load to reportFailure. The world and
 * level come from static fields shared with the menus. The handler, comic factory, comic switch
 * and path are static too, so a setting holds for later loading screens until it is changed.
 */
#include "game/level/MenuLoading.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/level/LevelFile.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MenuComic.h"
#include "game/menus/MenuLevel.h"
#include "game/menus/MenuSubLevel.h"
#include "game/util/Utilities.h"

MenuLoading::FailureHandler MenuLoading::failureHandler_;
MenuLoading::SceneFactory MenuLoading::comicFactory_;
bool MenuLoading::showsComic_ = true;
std::string MenuLoading::levelPath_;

vorn::RefPtr<vorn::Scene> MenuLoading::scene() {
    auto scene = vorn::Scene::create();
    auto loading = create();
    Utilities::fitToDesignArea(loading.get());
    scene->addChild(loading.get());
    return scene;
}

void MenuLoading::onWindowResized(vorn::Size previous) {
    vorn::Layer::onWindowResized(previous);
    Utilities::fitToDesignArea(this);
}

vorn::RefPtr<MenuLoading> MenuLoading::create() {
    return vorn::make<MenuLoading>();
}

void MenuLoading::onEnter() {
    vorn::Layer::onEnter();
    // Must come before the purge, because the references taken here are what holds the textures
    // through it. An image the cache does not return is passed over.
    for (const std::string& name : GameLayer::backgroundImages(MenuLevel::level, MenuSubLevel::sublevel)) {
        if (vorn::RefPtr<vorn::Texture> texture = vorn::TextureCache::get().textureForKey(name))
            keptBackgrounds_.push_back(std::move(texture));
    }
    vorn::Director::get().purgeCachedData();
    // Added after the purge, so that it has no chance to drop them.
    vorn::SpriteFrameCache::get().addSpriteFramesWithFile("blocks01.plist");
    vorn::SpriteFrameCache::get().addSpriteFramesWithFile("blocks02.plist");
    auto image = vorn::Sprite::create(kImage);
    image->setPosition(480, 320);
    addChild(image.get());
    // Called directly, startGame would read the file and replace the scene before the image had
    // been drawn.
    scheduleOnce(&MenuLoading::startGame, kStartDelay);
}

void MenuLoading::onExit() {
    if (vorn::RefPtr<vorn::Texture> image = vorn::TextureCache::get().textureForKey(kImage))
        vorn::TextureCache::get().removeTexture(image.get());
    vorn::Layer::onExit();
}

void MenuLoading::startGame(float) {
    // MenuLevel::level holds the world, and MenuSubLevel::sublevel the level within it.
    const int world = MenuLevel::level;
    const int level = MenuSubLevel::sublevel;
    vorn::Director& director = vorn::Director::get();

    // A developer's own file is played as it is, without the comic (which reads
    // the pack's level).
    if (world == 1 && level == 1 && levelPath_.empty() && showsComic_) {
        director.replaceScene((comicFactory_ ? comicFactory_() : MenuComic::scene()).get(),
                              kComicFadeDuration, vorn::Color3B::black());
        GameLayer::isDev = false;
        return;
    }

    std::string error;
    // With a path set, the world and level do not choose the file, but they still decide the
    // backgrounds kept in onEnter and the menu shown after a failure.
    vorn::RefPtr<vorn::Value> data = levelPath_.empty()
                                         ? LevelFile::load(LevelFile::fileName(world, level), &error)
                                         : LevelFile::loadFromPath(levelPath_, &error);
    // Cleared ahead of the check, so a failed load resets it as well.
    GameLayer::isDev = false;
    if (!data) {
        reportFailure(error);
        return;
    }
    director.replaceScene(GameScene::createWithDictionary(data.get()).get());
}

void MenuLoading::setFailureHandler(FailureHandler handler) {
    failureHandler_ = std::move(handler);
}

// A handler replaces the return to the menu entirely, so it must itself move on from the loading
// screen; startGame does nothing more after this call.
void MenuLoading::reportFailure(const std::string& message) {
    if (failureHandler_) {
        failureHandler_(message);
        return;
    }
    // Back to the grid the level was chosen in (the plain main menu for world 0), where the player
    // can pick another.
    MainMenu::showWith(MenuLevel::level, false);
}

// An empty factory brings back MenuComic's own scene.
void MenuLoading::setComicFactory(SceneFactory factory) {
    comicFactory_ = std::move(factory);
}

void MenuLoading::setShowsComic(bool shows) {
    showsComic_ = shows;
}

void MenuLoading::setLevelPath(std::string path) {
    levelPath_ = std::move(path);
}

const std::string& MenuLoading::levelPath() {
    return levelPath_;
}
