/*
 * Checks each frame whether a short line under the sprite's centre crosses the character's box,
 * and if so hands the jump its power through the world's fields. `active` gates the check, which
 * stays scheduled while the trampoline rests.
 */
#include "game/objects/Trampoline.h"

#include "game/core/GameLayer.h"
#include "game/core/PhysicObject.h"
#include "game/util/Utilities.h"

vorn::RefPtr<Trampoline> Trampoline::createTrampoline(const char* frameName) {
    return create<Trampoline>(frameName);
}

void Trampoline::onEnter() {
    Item::onEnter();
    reset();
}

void Trampoline::reset() {
    active = true;
    schedule(&Trampoline::updateTrampoline);
}

void Trampoline::updateTrampoline(float) {
    if (!active) return;
    GameLayer* game = world();
    if (!game || !game->character) return;
    const PhysicObject& body = *game->character;

    const vorn::Vec2 p = position();
    const float h = contentSize().height;
    const vorn::Vec2 middle = body.getMiddlePosition();
    const vorn::Size box = body.contentSize();
    const vorn::Rect character(middle.x - box.width / 2, middle.y - box.height / 2, box.width, box.height);
    // For a height of 60 the line runs from 20 to 30 points below the position.
    if (!Utilities::LineIntersectsRect(vorn::Vec2(p.x, p.y - h / 3), vorn::Vec2(p.x, p.y - h / 2), character))
        return;

    // Cleared at once, or a character still on the line next frame would be launched again.
    active = false;
    scheduleOnce(&Trampoline::reactivateTrampoline, kRestSeconds);
    game->trampolineBounce = true;
    game->jumpPower = launchPower(strength);
    Utilities::playSound(kBounceSound);
}

void Trampoline::reactivateTrampoline(float) {
    active = true;
}
