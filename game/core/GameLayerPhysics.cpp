// The world layer's per-frame update: animation state, damage and death, camera, two fixed simulation
// steps that move the character against the terrain's collision lines, the exit and falling out of the
// world. A hand-tuned kinematic model: the order of the tests and every truncation to whole points are
// part of how the character feels, so they follow the rules exactly rather than being tidied up.

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scheduler/Scheduler.h"
#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/core/PhysicObject.h"
#include "game/core/Power.h"
#include "game/core/ShakeAction.h"
#include "game/util/Utilities.h"

using vorn::Vec2;

namespace {

// The steps are fixed at twice the frame rate so that a fast fall cannot pass through a floor.
constexpr float kStepSeconds = 1.0f / 120;
constexpr float kFrameSeconds = 1.0f / 60;
constexpr float kFallFromWorld = -10000;

constexpr int kKillingDamage = 254;
constexpr float kRecoveryDelay = 4;
constexpr float kRecoveryPerSecond = 50;
constexpr int kLavaDamage = 2000;

constexpr float kFallAcceleration = 1500;
constexpr float kJumpDecayHeld = 2000;
constexpr float kJumpDecayReleased = 2800;
constexpr float kWaterMotion = 0.22f;
constexpr float kWallSlide = 0.65f;
// Walls further than this above or below the character are not looked at.
constexpr int kWallReach = 150;
constexpr int kNoLimit = 100000;

constexpr int kDeathSound = 15;
constexpr int kLavaSound = 11;
constexpr int kLandingSound = 10;

constexpr float kShakeSeconds = 0.25f;
constexpr float kShakeStrength = 10;

// Whole points towards zero, as every limit and distance of the collision rules is taken.
int truncate(float value) {
    return static_cast<int>(value);
}

// The part of a segment list the current level built (never past the array's end).
std::span<const Segment> built(const std::vector<Segment>& all, int count) {
    return {all.data(), size_t(std::clamp(count, 0, int(all.size())))};
}

bool containsMiddle(const NodeList& tiles, Vec2 middle) {
    for (const auto& tile : tiles)
        if (tile->boundingBox().containsPoint(middle)) return true;
    return false;
}

// Some floor or ceiling crosses one of two upright probes from the middle's height to `endY`, `spread`
// points to each side of the middle. With `limitReach`, only lines within reach of `py` count.
bool probesMeetTerrain(std::span<const Segment> floors, Vec2 middle, float spread, float endY, float py,
                       bool limitReach) {
    const Vec2 left(middle.x - spread, middle.y), right(middle.x + spread, middle.y);
    const Vec2 leftEnd(left.x, endY), rightEnd(right.x, endY);
    for (const Segment& s : floors) {
        if (limitReach && std::abs(truncate(py - s.y1)) > kWallReach) continue;
        const Vec2 a(s.x1, s.y1), b(s.x2, s.y2);
        if (Utilities::LineIntersectsLine(left, leftEnd, a, b) ||
            Utilities::LineIntersectsLine(right, rightEnd, a, b))
            return true;
    }
    return false;
}

}  // namespace

void GameLayer::update(float) {
    const float step = kStepSeconds * vorn::Director::get().scheduler().timeScale();
    levelTime += kFrameSeconds;
    GameScene* scene = gameScene();
    if (scene && scene->levelOver) return;

    if (character->position().y < kFallFromWorld) character->setPosition(startPosition);

    updateAnimationState();

    timeSinceDamage += step;
    if (timeSinceDamage >= kRecoveryDelay) damage = std::max(0, truncate(damage - kRecoveryPerSecond * step));

    if (damage > kKillingDamage && !(scene && scene->levelOver)) {
        splashBloodAt(character->position());
        character->killCharacter(deathKind);
        Utilities::playSound(kDeathSound);
        if (scene) scene->restartLevel();
    }

    updateCamera(step);

    simulationStep(step);
    simulationStep(step);

    // Once the exit is crossed the world stands still.
    if (checkLevelExit()) return;

    const vorn::Rect& rect = character->collisionRect;
    if (character->getMiddlePosition().y < -rect.size.height / 2) restartLevel();
}

void GameLayer::damagePlayer(int amount) {
    GameScene* scene = gameScene();
    if ((scene && scene->levelOver) || powers[Power::Invulnerability]) return;
    damage += amount;
    timeSinceDamage = 0;
    shake();
}

void GameLayer::shake() {
    if (levelFinished) return;
    GameScene* scene = gameScene();
    // A shake already running is never restarted or stacked.
    if (!scene || scene->numberOfRunningActions() != 0) return;
    scene->runAction(ShakeAction::actionWithDuration(kShakeSeconds, kShakeStrength).get());
}

bool GameLayer::checkLevelExit() {
    GameScene* scene = gameScene();
    // A character that died in this frame reaches no exit.
    if (levelFinished || (scene && scene->levelOver)) return false;
    const Vec2 middle = character->getMiddlePosition();
    const float halfWidth = character->collisionRect.size.width / 2;
    if (!Utilities::LineIntersectsLine(Vec2(endDoorLeft, endDoorTop), Vec2(endDoorRight, endDoorBottom),
                                       Vec2(middle.x - halfWidth, middle.y),
                                       Vec2(middle.x + halfWidth, middle.y)))
        return false;
    vorn::log("level exit reached after %.2f s", double(levelTime));
    // The results are stored and shown first, in the level as it was finished (the level's end saves
    // its stains too); the flag then keeps the exit from being taken twice.
    if (scene) {
        scene->storeCompletion();
        scene->endLevel();
    }
    levelFinished = true;
    return true;
}

void GameLayer::simulationStep(float step) {
    PhysicObject& body = *character;
    const vorn::Rect& rect = body.collisionRect;
    const float x = rect.origin.x, y = rect.origin.y, w = rect.size.width, h = rect.size.height;
    const Vec2 middle = body.getMiddlePosition();
    const float mx = middle.x, my = middle.y;
    const float py = body.position().y;

    // 1-2. Water and lava hold the character by its middle.
    body.inWater = containsMiddle(waterTiles, middle);
    for (const auto& lava : lavaTiles) {
        if (damage <= kKillingDamage && lava->boundingBox().containsPoint(middle)) {
            damagePlayer(kLavaDamage);
            deathKind = PhysicObject::kDeathPlain;
            GameScene* scene = gameScene();
            if (!(scene && scene->levelOver)) Utilities::playSound(kLavaSound);
            explodeBodyParts(nullptr);
        }
    }

    // 3. The contacts of the step before.
    wasOnGround = body.onGround;
    wasAgainstLeftWall = body.againstLeftWall;
    wasAgainstRightWall = body.againstRightWall;
    wasAgainstCeiling = body.againstCeiling;
    body.onGround = body.againstLeftWall = body.againstRightWall = body.againstCeiling = false;

    // 4-7. Displacement from the speeds, then the jump wears off.
    Vec2 d(horizontalSpeed * step, gravity * step);
    float jp = jumpPower;
    if (body.inWater) {
        jp = jp / 4;
        d = d * kWaterMotion;
    }
    if (!(jumpHeld && fallSpeed == 0 && jumpPower > 0)) fallSpeed = fallSpeed - kFallAcceleration * step;
    if (body.inWater || platform) fallSpeed = 0;
    d.y = d.y + jp * step + fallSpeed * step;
    if (jumpPower > 0) {
        jumpPower -= (jumpHeld && !trampolineBounce ? kJumpDecayHeld : kJumpDecayReleased) * step;
        if (jumpPower < 0) jumpPower = 0;
    }

    // 8-9. Walls.
    int leftLimit = -kNoLimit, rightLimit = kNoLimit, floorLimit = -kNoLimit, ceilingLimit = kNoLimit;
    for (const Segment& s : built(physicVertical, verticalSegmentCount)) {
        if (std::abs(truncate(py - s.y1)) > kWallReach) continue;
        const bool overlaps =
            (s.y1 >= y + h && s.y2 < y + h) || (s.y2 <= y && s.y1 > y) || (s.y2 > y && s.y1 < y + h);
        if (!overlaps) continue;
        if (s.x1 > mx && s.x1 <= x + w) {
            if (!wasAgainstRightWall) canWallJump = true;
            body.againstRightWall = true;
            rightLimit = truncate(s.x1);
        }
        if (s.x1 < mx && s.x1 >= x) {
            if (!wasAgainstLeftWall) canWallJump = true;
            body.againstLeftWall = true;
            leftLimit = truncate(s.x1);
        }
    }

    // 10. Floors and ceilings: a line is one or the other by where it lies against the middle.
    const auto floors = built(physicHoritontal, horizontalSegmentCount);
    const vorn::Rect inner(x + 4, y + 4, w - 8, h - 8);
    const bool besideWall = body.againstLeftWall || body.againstRightWall;
    for (const Segment& s : floors) {
        const bool atCorner = s.x2 <= x + 1 || s.x1 >= x + w - 1;
        if (inner.containsPoint(Vec2(s.x1, s.y1)) || inner.containsPoint(Vec2(s.x2, s.y2))) {
            for (const auto& laserSwitch : laserSwitches) {
                if (!laserSwitch->boundingBox().intersectsRect(rect)) continue;
                body.onGround = true;
                floorLimit = std::max(floorLimit, truncate(s.y1));
            }
        }
        const bool overlaps =
            (s.x1 >= x && s.x2 <= x + w) || (s.x1 <= x && s.x2 > x) || (s.x2 >= x + w && s.x1 < x + w);
        if (!overlaps) continue;
        if (s.y1 < my && s.y1 >= y) {
            body.onGround = true;
            floorLimit = std::max(floorLimit, truncate(s.y1));
            // Standing on a wall's top corner is not standing.
            if (besideWall && atCorner) body.onGround = false;
        }
        if (s.y1 > my && s.y1 <= y + h) {
            body.againstCeiling = true;
            ceilingLimit = truncate(s.y1);
            if (besideWall && atCorner) body.againstCeiling = false;
        }
    }

    // 11. Contradictory contacts cancel out.
    if (body.onGround && body.againstCeiling) body.onGround = body.againstCeiling = false;
    if (body.againstLeftWall && body.againstRightWall) body.againstLeftWall = body.againstRightWall = false;
    const bool touchesWall = body.againstLeftWall || body.againstRightWall;
    if (!touchesWall) canWallJump = false;

    // 12-13. Beside a wall, a floor or ceiling only counts with terrain under or over a probe.
    if (touchesWall && body.onGround && !probesMeetTerrain(floors, middle, 18, my - h / 2 - 5, py, false))
        body.onGround = false;
    if (touchesWall && body.againstCeiling &&
        !probesMeetTerrain(floors, middle, 15, my + h / 2 + 5, py, true))
        body.againstCeiling = false;

    // 14-17. Blocking.
    const bool landed = body.onGround && !wasOnGround;
    if (landed) jumpPower = 0;
    if (body.onGround && d.y < 0) d.y = 0;
    if (body.againstCeiling) {
        jumpPower = std::min(jumpPower, -gravity);
        if (d.y > 0) d.y = 0;
    }
    if (body.againstRightWall && d.x > 0) d.x = 0;
    if (body.againstLeftWall && d.x < 0) d.x = 0;
    if (landed) trampolineBounce = false;
    if (d.y < 0 && touchesWall) d.y = d.y * kWallSlide;

    // 18-19. Move and face the way of travel unless the other way is held.
    body.setPosition(body.position() + d);
    if (d.x > 0 && !leftHeld)
        body.setScaleX(facingScale);
    else if (d.x < 0 && !rightHeld)
        body.setScaleX(-facingScale);

    // 20. Snap out of one overlap: the first contact with a limit is the only one considered. A limit
    // of 0 counts as none, and without a floor or ceiling limit no ceiling or wall is snapped to.
    const Vec2 p = body.position();
    if (body.onGround && floorLimit != 0) {
        if (my - h / 2 < floorLimit) body.setPosition(p.x, floorLimit + h / 2);
    } else if (floorLimit != 0 && ceilingLimit != 0) {
        if (body.againstCeiling && ceilingLimit != 0) {
            if (my + h / 2 > ceilingLimit) body.setPosition(p.x, ceilingLimit - h / 2);
        } else if (body.againstLeftWall && leftLimit != 0) {
            if (mx - w / 2 < leftLimit) body.setPosition(leftLimit + w / 2, p.y);
        } else if (body.againstRightWall && rightLimit != 0) {
            if (mx + w / 2 > rightLimit) body.setPosition(rightLimit - w / 2, p.y);
        }
    }

    // 21-22.
    velocity = d;
    if (d.y >= 0) fallSpeed = 0;
    if (landed) Utilities::playSound(kLandingSound);
}
