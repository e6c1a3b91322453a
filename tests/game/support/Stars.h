#pragma once
// Thrown stars in scenario tests: taps on the world at a point of the world, the star button, the stars
// in flight, and a star put straight into the world as the thrower puts one there.

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/MenuItem.h"
#include "game/core/GameLayer.h"
#include "game/hud/GameHud.h"
#include "game/objects/Bullet.h"

// Where a point of the world is on the screen, for a touch there.
inline vorn::Vec2 onScreen(const GameLayer& world, vorn::Vec2 p) {
    return world.convertToWorldSpace(p);
}

inline void touchDownAt(const GameLayer& world, int id, vorn::Vec2 p) {
    vorn::Director::get().touchDispatcher().touchBegan(id, onScreen(world, p));
}

inline void touchUpAt(const GameLayer& world, int id, vorn::Vec2 p) {
    vorn::Director::get().touchDispatcher().touchEnded(id, onScreen(world, p));
}

// A finger on the HUD's star button, which throws while it is held, and lifted.
inline void holdStarButton(const GameHud& hud, int id) {
    vorn::Director::get().touchDispatcher().touchBegan(id,
                                                       hud.convertToWorldSpace(hud.starButton->position()));
}

inline void releaseStarButton(const GameHud& hud, int id) {
    vorn::Director::get().touchDispatcher().touchEnded(id,
                                                       hud.convertToWorldSpace(hud.starButton->position()));
}

// The world's stars that are Bullets, in throwing order.
inline std::vector<Bullet*> starsOf(const GameLayer& world) {
    std::vector<Bullet*> found;
    for (const auto& node : world.stars)
        if (auto* star = dynamic_cast<Bullet*>(node.get())) found.push_back(star);
    return found;
}

// A star at `at` flying along `angle`, in the world's stars.
inline Bullet* putStar(GameLayer& world, vorn::Vec2 at, float angle = 0) {
    auto star = Bullet::createBullet("throwing_star.png");
    star->setPosition(at);
    star->angle = angle;
    world.objectBatch->addChild(star.get(), 255);
    world.stars.push_back(star);
    return star.get();
}
