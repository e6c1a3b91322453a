#include "game/core/ResultsLayer.h"

#include "engine/input/KeyCodes.h"
#include "engine/scene/MenuItem.h"
#include "game/core/GameScene.h"

vorn::RefPtr<ResultsLayer> ResultsLayer::create(GameScene* scene) {
    auto layer = vorn::make<ResultsLayer>();
    layer->scene_ = scene;
    layer->setKeypadEnabled(true);
    layer->setKeyboardEnabled(true);
    return layer;
}

bool ResultsLayer::onBackKey() {
    // Without a sender: the menu button's way, which is silent anyway.
    scene_->closeMenu(nullptr);
    return true;
}

bool ResultsLayer::onKeyDown(int key) {
    // Escape is the pause key in play: pressed as the level ends, it must not throw the player out.
    if (key == vorn::keys::kEscape) return true;
    if (key != vorn::keys::kReturn || !nextButton) return false;
    scene_->closeMenu(nextButton);
    return true;
}
