/*
 * Checks on each frame whether the character stands on the switch and sets `on` of the linked
 * bases to match; the bases act on it in their own updates. The switch remembers only which
 * picture it shows, so the bases are set again on each frame, pressed or not.
 */
#include "game/objects/LaserSwitch.h"

#include <string>

#include "game/core/GameLayer.h"
#include "game/core/PhysicObject.h"
#include "game/objects/LaserBase.h"
#include "game/util/Utilities.h"

namespace {

const std::string kUpFrame = "it_laser_switch.png";
const std::string kDownFrame = "it_laser_switch_down.png";

}  // namespace

vorn::RefPtr<LaserSwitch> LaserSwitch::createLaserSwitch(const char* frameName) {
    return create<LaserSwitch>(frameName);
}

void LaserSwitch::onEnter() {
    Item::onEnter();
    // The line is worked out on entering and not moved later, so the switch must be in its final
    // place by then.
    const vorn::Vec2 p = position();
    const vorn::Size size = contentSize();
    const float top = p.y + size.height / 2;
    pressLine = {vorn::Vec2(p.x - size.width / 2 - kPressReach, top),
                 vorn::Vec2(p.x + size.width / 2 + kPressReach, top)};
    schedule(&LaserSwitch::updateLaserSwitch);
}

bool LaserSwitch::characterPresses(const GameLayer& game) const {
    const PhysicObject& body = *game.character;
    const vorn::Vec2 middle = body.getMiddlePosition();
    const vorn::Vec2 feet(middle.x, middle.y - body.contentSize().height / 2);
    // With the middle at height 100 and a body 60 high, the line runs from 100 down to 70 and
    // crosses a switch top at 75.
    return Utilities::LineIntersectsLine(middle, feet, pressLine[0], pressLine[1]);
}

// The frame changes only when the state does: the same frame shown again would look no different.
void LaserSwitch::showPressed(bool down) {
    // `shown_` lets the first call through, when `pressed` does not yet stand for a picture.
    if (shown_ && pressed == down) return;
    shown_ = true;
    pressed = down;
    Utilities::setFrameOnNode(this, down ? kDownFrame : kUpFrame);
}

template <typename F>
void LaserSwitch::forEachLinkedBase(GameLayer& game, F&& visit) {
    linkedTags.forEach([&](int tag) {
        for (const auto& node : game.laserBases) {
            auto* base = dynamic_cast<LaserBase*>(node.get());
            // A disabled base is left out, or an unpressed switch would set `on` and its beam
            // would be drawn although its update has stopped.
            if (base && base->tag() == tag && !base->disabled) visit(*base);
        }
    });
}

void LaserSwitch::updateLaserSwitch(float) {
    GameLayer* game = world();
    if (!game || !game->character) return;
    const bool down = characterPresses(*game);
    showPressed(down);
    if (down) {
        forEachLinkedBase(*game, [](LaserBase& base) {
            // Read before `on` is cleared, so holding the switch down does not repeat the sound
            // for a base already off.
            if (base.on) Utilities::playSound(kPressSound);
            base.on = false;
        });
    } else {
        forEachLinkedBase(*game, [](LaserBase& base) { base.on = true; });
    }
}
