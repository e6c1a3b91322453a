/*
 * Recasts the beam on each frame while the base is on and shocks the character where it crosses
 * the full collision box, without the inset of beamMeetsCharacter. `on` is a pause that can be
 * lifted at any time; `disabled` ends the update itself, which reset brings back. The drawn line
 * uses the end point left by the last cast.
 */
#include "game/objects/LaserBase.h"

#include "game/core/GameLayer.h"
#include "game/core/PhysicObject.h"
#include "game/util/Utilities.h"

namespace {

// Counted from 1, unlike Camera's directions, so the default `kind` of 0 matches none of them.
enum Direction { kLeft = 1, kUp = 2, kRight = 3, kDown = 4 };

}  // namespace

vorn::RefPtr<LaserBase> LaserBase::createLaserBase(const char* frameName) {
    return create<LaserBase>(frameName);
}

void LaserBase::onEnter() {
    LaserKiller::onEnter();
    reset();
}

void LaserBase::reset() {
    on = true;
    disabled = false;
    schedule(&LaserBase::updateLaserBase);
}

vorn::Vec2 LaserBase::rayEnd() const {
    const vorn::Vec2 p = position();
    switch (kind) {
        case kLeft:
            return {p.x - kReach, p.y};
        case kUp:
            return {p.x, p.y + kReach};
        case kRight:
            return {p.x + kReach, p.y};
        case kDown:
            return {p.x, p.y - kReach};
        default:
            // A base without a direction (no well-formed level has one) shines nowhere.
            return p;
    }
}

void LaserBase::nameArt() {
    // The names are rebuilt only when `kind` changes; the initial -1 makes the first call build
    // them.
    if (namedKind_ == kind) return;
    namedKind_ = kind;
    stillFrame_ = Utilities::append("it_laser_base_", kind, ".png");
    animation_ = Utilities::append("laser_", kind, "");
}

void LaserBase::showArt() {
    const bool runs = numberOfRunningActions() > 0;
    if ((!on || disabled) && runs) {
        nameArt();
        Utilities::setFrameOnNode(this, stillFrame_);
    } else if (on && !runs) {
        nameArt();
        Utilities::runAnimationOnNode(this, animation_, true);
    }
}

void LaserBase::updateLaserBase(float) {
    // Comes before the shutdown below, since this is the last call in which a disabled base can
    // change its picture.
    showArt();
    if (disabled) {
        // Dark until the restart schedules the update again.
        on = false;
        // Also ends squirts still due from a kill, as they are scheduled on the same object.
        unscheduleAllCallbacks();
    }
    if (!on) return;
    beamEnd = Utilities::rayCastHitPositionTest(position(), rayEnd());
    GameLayer* game = world();
    if (!game || !game->character) return;
    // Whether the character shows or not: a shock needs no looking.
    if (Utilities::LineIntersectsRect(position(), beamEnd, game->character->collisionRect))
        shockCharacter(*game);
}

Segment LaserBase::getDrawnLine() {
    const vorn::Vec2 p = position();
    // `beamEnd` is not recast while the base is off and keeps an old point, so `on` decides
    // whether there is a beam.
    beamLine = on ? Segment{p.x, p.y, beamEnd.x, beamEnd.y} : Segment{};
    return beamLine;
}
