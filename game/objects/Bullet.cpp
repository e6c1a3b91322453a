#include "game/objects/Bullet.h"

#include <cmath>

#include "engine/director/Director.h"
#include "engine/scheduler/Scheduler.h"

namespace {

// A fixed step per displayed frame: a star covers the same ground at any frame time, and the time
// scale of the slow and fast powers slows or speeds it.
constexpr float kFrameSeconds = 1.0f / 60;
constexpr float kRadiansPerDegree = 3.14159265f / 180;

}  // namespace

vorn::RefPtr<Bullet> Bullet::createBullet(const char* frameName) {
    return create<Bullet>(frameName);
}

void Bullet::onEnter() {
    Item::onEnter();
    speed = kSpeed;
    schedule(&Bullet::updateBullet);
}

void Bullet::refreshMoveVector() {
    const float radians = angle * kRadiansPerDegree;
    moveVector = vorn::Vec2(std::cos(radians), std::sin(radians));
}

void Bullet::updateBullet(float) {
    const float step = kFrameSeconds * vorn::Director::get().scheduler().timeScale();
    refreshMoveVector();
    setPosition(position() + moveVector * (float(speed) * step));
}
