/*
 * Moves the platform along one axis each frame and takes the character along. The update's order
 * matters: the old position is kept, the step is taken, the top edge is rebuilt from the new
 * position, and only then is the character tested against that edge. `game->platform` records
 * which platform is carrying and is shared between platforms.
 */
#include "game/objects/Platform.h"

#include <cstdlib>

#include "game/core/GameLayer.h"
#include "game/core/PhysicObject.h"
#include "game/util/Utilities.h"

vorn::RefPtr<Platform> Platform::createPlatform(const char* frameName) {
    return create<Platform>(frameName);
}

void Platform::onEnter() {
    Item::onEnter();
    movingPositive = true;
    schedule(&Platform::updatePlatform);
}

void Platform::updatePlatform(float dt) {
    const vorn::Vec2 before = position();
    move(dt);
    adjustLines();
    carryCharacter(before);
}

void Platform::move(float dt) {
    vorn::Vec2 p = position();
    float& along = isHorizontal ? p.x : p.y;
    // At speed -2 and dt 0.5 this is 2 * 40 * 0.5 = 40 points; the direction comes from
    // `movingPositive` alone.
    const float stride = float(std::abs(speed)) * kSpeedUnit * dt;
    if (movingPositive) {
        along += stride;
        // From 98 with a stride of 5 and a limit of 100, 103 is pulled back to 100; the 3 points
        // over are dropped.
        if (along > float(maxLimit)) {
            movingPositive = false;
            along = float(maxLimit);
        }
    } else {
        along -= stride;
        if (along < float(minLimit)) {
            movingPositive = true;
            along = float(minLimit);
        }
    }
    setPosition(p);
}

void Platform::adjustLines() {
    const vorn::Vec2 p = position();
    const vorn::Size size = contentSize();
    const float top = p.y + size.height / 2;
    topLine = {vorn::Vec2(p.x - size.width / 2, top), vorn::Vec2(p.x + size.width / 2, top)};
}

void Platform::carryCharacter(vorn::Vec2 before) {
    GameLayer* game = world();
    if (!game || !game->character) return;
    PhysicObject& body = *game->character;
    const vorn::Vec2 c = body.position();
    const float halfHeight = body.collisionRect.size.height / 2;
    // The lower half of the character, from its middle down to its feet.
    if (Utilities::LineIntersectsLine(c, vorn::Vec2(c.x, c.y - halfHeight), topLine[0], topLine[1])) {
        game->platform = this;
        // Sideways the character moves by the platform's own step; vertically it is set so its
        // feet lie on the top edge, which makes it follow a vertical track too.
        body.setPosition(c.x + (position().x - before.x), topLine[0].y + halfHeight);
    } else if (game->platform == this) {
        // Only the platform that took the character lets it go: another may be carrying it.
        game->platform = nullptr;
    }
}
