/*
 * Keeps the character's collision rectangle, footsteps and death effect in step with its sprite.
 * Entering the scene clears the contacts and schedules two callbacks: one rebuilds the rectangle
 * from the position, the other plays a footstep while the state is running. Death removes the
 * footstep callback, and a reset schedules it again.
 */
#include "game/core/PhysicObject.h"

#include "game/core/GameLayer.h"
#include "game/menus/MenuLevel.h"
#include "game/util/Utilities.h"

vorn::RefPtr<PhysicObject> PhysicObject::create(const std::string& frameName) {
    auto body = vorn::make<PhysicObject>();
    body->initWithName(frameName);
    return body;
}

void PhysicObject::onEnter() {
    vorn::Sprite::onEnter();
    // The rectangle is not rebuilt here, so it keeps its old value until the scheduled update or a
    // direct call refreshes it.
    inWater = againstCeiling = againstLeftWall = againstRightWall = onGround = false;
    state = kIdle;
    schedule(&PhysicObject::updateRect);
    scheduleFootsteps();
}

void PhysicObject::scheduleFootsteps() {
    // Removed first so that the 0.4 s count starts again from now.
    unschedule(&PhysicObject::checkFootsteps);
    schedule(&PhysicObject::checkFootsteps, kFootstepInterval);
}

void PhysicObject::updateRect(float) {
    const vorn::Vec2 p = position();
    // The underworld's figure is drawn 6 points shorter; its middle stays on the
    // sprite's position.
    if (MenuLevel::level == 2) {
        collisionRect = vorn::Rect(p.x - 38, p.y - 45, 76, 90);
    } else {
        collisionRect = vorn::Rect(p.x - 38, p.y - 48, 76, 96);
    }
}

vorn::Vec2 PhysicObject::getMiddlePosition() const {
    // Read from the rectangle, not the sprite, so a move shows up here only after the next
    // updateRect.
    return {collisionRect.origin.x + collisionRect.size.width / 2,
            collisionRect.origin.y + collisionRect.size.height / 2};
}

void PhysicObject::checkFootsteps(float) {
    if (state == kRunning) Utilities::playSound(kFootstepSound);
}

void PhysicObject::killCharacter(int kind) {
    unschedule(&PhysicObject::checkFootsteps);
    // The ground mark needs a floor under it, so a shot in mid-air becomes an explosion. A plain
    // death adds no effect.
    if (kind == kDeathShot && !onGround) kind = kDeathExploded;

    vorn::Node* parentNode = parent();
    if (!parentNode) return;
    if (kind == kDeathShot) {
        auto mark = vorn::Sprite::create("death_ground_bullet_0.png");
        mark->setAnchorPoint(vorn::Vec2(0.5f, 0));
        // Anchored at its bottom centre and placed half the sprite's height down, the mark stands
        // at the feet.
        mark->setPosition(position().x, position().y - contentSize().height / 2);
        Utilities::runAnimationOnNode(mark.get(), "death_ground_bullet", false);
        parentNode->addChild(mark.get(), zOrder());
        if (GameLayer* world = GameLayer::getLayer()) world->deathMark = mark.get();
    } else if (kind == kDeathExploded) {
        GameLayer::addBloodsplosion(*parentNode, position());
    }
}

void PhysicObject::reset() {
    scheduleFootsteps();
}
