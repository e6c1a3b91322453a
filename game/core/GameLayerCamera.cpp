// The camera: the world layer is placed so that the character stands `cameraOffsetX` points from the
// left edge and 320 up, the offset drifting with the character's speed so that the view looks ahead of
// it; the background layers follow at their parallax factors. Four boss arenas have views of their own.

#include <algorithm>
#include <cmath>

#include "engine/scene/Sprite.h"
#include "game/core/GameLayer.h"
#include "game/core/PhysicObject.h"
#include "game/menus/MenuLevel.h"
#include "game/menus/MenuSubLevel.h"
#include "game/objects/Item.h"
#include "game/util/Utilities.h"

using vorn::Vec2;

namespace {

constexpr float kLeadPerSpeed = 1.85f;
constexpr int kMinOffset = 275;
constexpr int kMaxOffset = 800;
constexpr float kCharacterHeight = 320;
// The view never shows left of x = 0 nor more than 120 points below the ground's origin.
constexpr float kMaxLayerX = 0;
constexpr float kMaxLayerY = 120;

struct Parallax {
    vorn::Layer* GameLayer::*layer;
    float x, y;
};
constexpr Parallax kParallax[] = {
    {&GameLayer::villageLayer, 0.17f, 0.12f},
    {&GameLayer::farBackground, 0.3f, 0.25f},
    {&GameLayer::cloudLayer, 0.5f, 0.5f},
};

// World 1 level 15: once the machine is wrecked the view swings round to it.
constexpr float kArena115SwingPerSecond = 1200;
// World 1 level 30 is a fixed arena.
constexpr float kArena130X = -925;
// World 2 level 30: the view stops short of the boss's den until the boss shows, then follows again
// at a limited speed.
constexpr float kArena230StartX = 1100;
constexpr float kArena230X = -825;
constexpr float kArena230FollowOffset = 275;
constexpr float kArena230PanPerSecond = 300;
// World 3 level 30 keeps the character close to the left edge.
constexpr int kArena330Offset = 150;

bool isLevel(int world, int level) {
    return MenuLevel::level == world && MenuSubLevel::sublevel == level;
}

Vec2 capped(Vec2 p) {
    return {std::min(p.x, kMaxLayerX), std::min(p.y, kMaxLayerY)};
}

}  // namespace

void GameLayer::updateCamera(float step) {
    const Vec2 middle = character->getMiddlePosition();

    const int lead = static_cast<int>(std::fabs(float(horizontalSpeed)) * kLeadPerSpeed);
    if (boss && bossDestroyed && isLevel(1, 15)) {
        const float swing = kArena115SwingPerSecond * step;
        cameraOffsetX =
            static_cast<int>(boss->position().x > middle.x ? cameraOffsetX - swing : cameraOffsetX + swing);
    } else if (horizontalSpeed > 0) {
        cameraOffsetX = static_cast<int>(cameraOffsetX - lead * step);
    } else if (horizontalSpeed < 0) {
        cameraOffsetX = static_cast<int>(cameraOffsetX + lead * step);
    }
    cameraOffsetX = std::clamp(cameraOffsetX, kMinOffset, kMaxOffset);
    if (isLevel(3, 30)) cameraOffsetX = kArena330Offset;

    const float s = scale();
    setPosition(capped(Vec2(cameraOffsetX - middle.x, kCharacterHeight - middle.y)) * s);

    const Vec2 layerPosition = position();
    for (const Parallax& p : kParallax) {
        if (vorn::Layer* background = this->*p.layer)
            background->setPosition(-layerPosition.x / s * p.x, -layerPosition.y / s * p.y);
    }

    if (isLevel(1, 30)) {
        setPosition(s * kArena130X + Utilities::getLayerPositionForInnerLayer().x / s, position().y);
        if (farBackground) farBackground->setPosition(0, farBackground->position().y);
    } else if (isLevel(2, 30)) {
        if (farBackground) farBackground->setPosition(0, farBackground->position().y);
        if (character->position().x >= kArena230StartX && bossExtraSprite && !bossExtraSprite->isVisible())
            setPosition(capped(Vec2(kArena230X, kCharacterHeight - middle.y)) * s);
        if (bossExtraSprite && bossExtraSprite->isVisible()) {
            const Vec2 target =
                capped(Vec2(kArena230FollowOffset - middle.x, kCharacterHeight - middle.y)) * s;
            const float pan = kArena230PanPerSecond * step;
            float x = position().x;
            if (x < target.x)
                x = std::min(x + pan, target.x);
            else if (x > target.x)
                x = std::max(x - pan, target.x);
            setPosition(x, target.y);
        }
    }
}

void GameLayer::onWindowResized(vorn::Size previous) {
    vorn::Layer::onWindowResized(previous);
    // No step: the view looks ahead exactly as far as before, and nothing of the game moves.
    if (character) updateCamera(0);
}
