#pragma once
// The flying object of a thrown star, and of the powers' fire and laser shots, which fly the same way:
// it goes straight on along `angle` at a fixed distance per frame whatever the frame time. What it
// hits is decided by the world layer's star check and by each object that tests the world's `stars`.

#include "engine/base/Geometry.h"
#include "game/objects/Item.h"

class Bullet : public Item {
  public:
    static constexpr int kSpeed = 2500;

    static vorn::RefPtr<Bullet> createBullet(const char* frameName);

    void onEnter() override;
    void updateBullet(float dt);
    // `moveVector` from `angle`.
    void refreshMoveVector();
    // Swallowed by a gravity pit or spent on an enemy or boss: hidden, it hits nothing more, and the
    // world's next star check takes it out of `stars`.
    bool spent() const { return !isVisible(); }

    // Unit vector of the flight direction.
    vorn::Vec2 moveVector;
    // Points per second.
    int speed = 0;
    // Flight direction in degrees, counter-clockwise from +x; the thrower sets it, gravity pits bend it.
    float angle = 0;
};
