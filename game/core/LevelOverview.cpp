#include "game/core/LevelOverview.h"

#include <algorithm>

#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/SpriteBatchNode.h"
#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/core/PhysicObject.h"
#include "game/hud/GameHud.h"
#include "game/objects/Datapad.h"

namespace {

// Room around the level and the marks' line width, in window points.
constexpr float kMargin = 12;
constexpr float kMarkWidth = 3;
// The character's box, which the start mark outlines.
constexpr float kCharacterWidth = 76;
constexpr float kCharacterHeight = 96;
constexpr float kCaptionSize = 20;
// A strip of the ground under the ground line at y = 72 is enough to show where the level stands.
constexpr float kGroundShown = 36;
// Over every batch of the world layer.
constexpr int kMarkZ = 5000;
const vorn::Color4B kBackdrop{24, 28, 36, 255};
const vorn::Color4B kStartMark{60, 220, 90, 255};
const vorn::Color4B kExitMark{70, 160, 255, 255};
const vorn::Color4B kDatapadMark{255, 220, 40, 255};

// An outline of `box` (world points) in `world`, `width` world points thick.
void outline(GameLayer& world, vorn::Rect box, vorn::Color4B color, float width) {
    const float x = box.origin.x - width, y = box.origin.y - width;
    const float w = box.size.width + 2 * width, h = box.size.height + 2 * width;
    const vorn::Rect bars[] = {
        {x, y, w, width}, {x, y + h - width, w, width}, {x, y, width, h}, {x + w - width, y, width, h}};
    for (const vorn::Rect& bar : bars) {
        auto layer = vorn::LayerColor::create(color, bar.size.width, bar.size.height);
        layer->setPosition(bar.origin);
        world.addChild(layer.get(), kMarkZ);
    }
}

}  // namespace

vorn::Rect LevelOverview::levelBounds(const GameLayer& world) {
    vorn::Rect bounds(0, kGroundShown, 1, world.startPosition.y + kCharacterHeight / 2 - kGroundShown);
    bounds = bounds.unionWith(vorn::Rect(world.startPosition.x - kCharacterWidth / 2,
                                         world.startPosition.y - kCharacterHeight / 2, kCharacterWidth,
                                         kCharacterHeight));
    for (const vorn::SpriteBatchNode* batch : {world.terrainBatch, world.objectBatch, world.decorBatch}) {
        if (!batch) continue;
        for (const auto& child : batch->children())
            if (child->isVisible() && child.get() != static_cast<const vorn::Node*>(world.character))
                bounds = bounds.unionWith(child->boundingBox());
    }
    return bounds;
}

void LevelOverview::show(GameScene& scene, const std::string& caption) {
    GameLayer* world = scene.gameLayer;
    if (!world) return;
    // A level that opens with a shake (the serpent's arena) would be caught mid-shake, off the
    // picture's edge; stopping the shake puts the scene back where it stands.
    scene.stopAllActions();
    // Before its first step the character has not been put at the start yet.
    if (world->character) world->character->setPosition(world->startPosition);
    const vorn::Rect bounds = levelBounds(*world);
    for (vorn::Node* background : {world->farBackground, world->cloudLayer, world->villageLayer})
        if (background) background->setVisible(false);
    // The HUD holds the controls and the start's flash, which would hang over the picture.
    if (scene.hud) scene.hud->setVisible(false);

    const vorn::Size window = vorn::Director::get().windowSize();
    auto backdrop = vorn::LayerColor::create(kBackdrop, window.width, window.height);
    // Over the sky some worlds paint on the scene.
    scene.addChild(backdrop.get(), -1);

    const float scale = std::min((window.width - 2 * kMargin) / bounds.size.width,
                                 (window.height - 2 * kMargin) / bounds.size.height);
    world->setScale(scale);
    world->setPosition(
        vorn::Vec2((window.width - bounds.size.width * scale) / 2 - bounds.origin.x * scale,
                   (window.height - bounds.size.height * scale) / 2 - bounds.origin.y * scale));

    const float width = kMarkWidth / scale;
    outline(*world,
            vorn::Rect(world->startPosition.x - kCharacterWidth / 2,
                       world->startPosition.y - kCharacterHeight / 2, kCharacterWidth, kCharacterHeight),
            kStartMark, width);
    if (world->endDoor) outline(*world, world->endDoor->boundingBox(), kExitMark, width);
    if (world->datapad) outline(*world, world->datapad->boundingBox(), kDatapadMark, width);

    auto label = vorn::Label::create(caption, "addlg.ttf", kCaptionSize);
    label->setAnchorPoint(vorn::Vec2(0, 1));
    label->setPosition(kMargin, window.height - kMargin / 2);
    scene.addChild(label.get(), 10);
}
