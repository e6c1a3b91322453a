/*
 * Casts a ray on each update and tests the part up to the terrain against the character's box.
 * `direction` picks the ray, `beamEnd` keeps where it stopped, and `sees_` holds the answer until
 * the next update. While the answer is yes, the linked objects are looked up by tag and triggered
 * again on each frame.
 */
#include "game/objects/Camera.h"

#include "game/core/GameLayer.h"
#include "game/core/PhysicObject.h"
#include "game/util/Utilities.h"

namespace {

constexpr uint8_t kOpaque = 255;

// The far end of the beam's ray from `from`, looking along `direction`.
vorn::Vec2 farEnd(vorn::Vec2 from, int direction) {
    switch (direction) {
        case Camera::kUp:
            return {from.x, from.y + Camera::kBeamReach};
        case Camera::kRight:
            return {from.x + Camera::kBeamReach, from.y};
        case Camera::kDown:
            return {from.x, from.y - Camera::kBeamReach};
        default:
            return {from.x - Camera::kBeamReach, from.y};
    }
}

}  // namespace

vorn::RefPtr<Camera> Camera::createCamera(const char* frameName) {
    return create<Camera>(frameName);
}

void Camera::onEnter() {
    Item::onEnter();
    schedule(&Camera::updateCamera);
}

void Camera::reset() {
    schedule(&Camera::updateCamera);
}

void Camera::updateCamera(float) {
    const vorn::Vec2 from = position();
    beamEnd = Utilities::rayCastHitPositionTest(from, farEnd(from, direction));
    GameLayer* game = world();
    // Cleared before the early return, so a missing world or character cannot leave an old
    // sighting standing.
    sees_ = false;
    if (!game || !game->character) return;
    const PhysicObject& body = *game->character;
    sees_ = Utilities::LineIntersectsRect(from, beamEnd, body.collisionRect) && body.opacity() == kOpaque;
    if (sees_) triggerLinked(*game);
}

void Camera::triggerLinked(GameLayer& game) const {
    linkedTags.forEach([&](int tag) {
        // Several objects may share a tag, and each match is triggered. The cast is unchecked, so
        // a tagged node in `resettables` must be an Item.
        for (const auto& node : game.resettables)
            if (node->tag() == tag) static_cast<Item&>(*node).triggerFallingObject();
    });
}
