/*
 * Gives objects their way to the world layer and to the scene above them.
 */
#include "game/objects/Item.h"

#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"

GameLayer* Item::world() {
    return GameLayer::getLayer();
}

GameScene* Item::gameScene() const {
    for (vorn::Node* node = parent(); node; node = node->parent()) {
        if (auto* scene = dynamic_cast<GameScene*>(node)) return scene;
    }
    return nullptr;
}

bool Item::levelOver() const {
    const GameScene* scene = gameScene();
    // An object with no scene above it counts as not over.
    return scene && scene->levelOver;
}
