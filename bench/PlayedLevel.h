#pragma once
// A fixture level (or a level of the asset pack) running in a headless game for the frame benchmarks:
// the launch's shared art, an in-memory store, the level started through the loading screen and
// stepped until the character has dropped to the start and landed. With a renderer, the art is loaded
// for it and every frame is drawn.

#include <string>

#include "engine/base/FileUtils.h"
#include "engine/director/Director.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/store/Store.h"
#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/level/MenuLoading.h"
#include "game/menus/MenuLevel.h"
#include "game/menus/MenuSubLevel.h"
#include "game/util/Utilities.h"

struct PlayedLevel {
    explicit PlayedLevel(const std::string& fixture, vorn::Renderer* renderer = nullptr) {
        start(std::string(VORN_TEST_FIXTURE_DIR) + "/" + fixture, 0, 1, renderer);
    }
    // The asset pack's level `levelNumber` of world `worldNumber`, played as that level.
    PlayedLevel(int worldNumber, int levelNumber, vorn::Renderer* renderer = nullptr) {
        start("", worldNumber, levelNumber, renderer);
    }
    ~PlayedLevel() {
        vorn::Director::reset();
        // Textures made for a renderer go with it.
        vorn::TextureCache::get().removeAllTextures();
        vorn::SpriteFrameCache::get().removeAllSpriteFrames();
        MenuLoading::setLevelPath("");
        vorn::Store::setShared(nullptr);
    }
    PlayedLevel(const PlayedLevel&) = delete;
    PlayedLevel& operator=(const PlayedLevel&) = delete;

    vorn::Store store;
    GameLayer* world = nullptr;

  private:
    void start(const std::string& path, int worldNumber, int levelNumber, vorn::Renderer* renderer) {
        vorn::Director::reset();
        vorn::Director::get().setWindowSize(vorn::Size(960, 640));
        vorn::Director::get().setRenderer(renderer);
        vorn::FileUtils::get().setSearchPaths({VORN_TEST_ASSET_DIR});
        vorn::Store::setShared(&store);
        Utilities::initUtilities();
        MenuLevel::level = worldNumber;
        MenuSubLevel::sublevel = levelNumber;
        MenuLoading::setLevelPath(path);
        vorn::Director::get().runWithScene(MenuLoading::scene().get());
        vorn::Director::get().step(60);
        auto* scene = dynamic_cast<GameScene*>(vorn::Director::get().runningScene());
        world = scene ? scene->gameLayer : nullptr;
    }
};
