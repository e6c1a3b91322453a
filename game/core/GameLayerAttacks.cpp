// The character's attacks: stars thrown by taps, the shoot button and the down key, the powers' shots
// and actions at a tapped point, the world's own star check against walls, laser batteries and beams,
// and the explosion effect that mines, batteries, enemies and bosses share.

#include <algorithm>
#include <cmath>

#include "engine/actions/Animate.h"
#include "engine/actions/Ease.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TweenActions.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/resources/AnimationCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/core/PhysicObject.h"
#include "game/core/Power.h"
#include "game/menus/MenuLevel.h"
#include "game/menus/MenuSubLevel.h"
#include "game/objects/Bullet.h"
#include "game/objects/LaserBase.h"
#include "game/objects/LaserBattery.h"
#include "game/util/Utilities.h"

using vorn::Vec2;

namespace {

// Two gates close when used and are reopened by their own scheduled callback: starReady for throws
// on release, canShoot for taps. doubleTap works the other way round and is true only while its
// window runs.
constexpr float kThrowCooldown = 0.25f;
constexpr float kTapCooldown = 0.2f;
constexpr float kRapidTapCooldown = 0.12f;
constexpr float kDoubleTapWindow = 0.25f;
constexpr float kThrowPoseSeconds = 0.1f;

// The conversions of the throw, with their own rounded constants.
constexpr float kRadiansPerDegree = 0.017453f;
constexpr float kDegreesPerRadian = 57.29578f;
// The straight throw aims at a point this far ahead.
constexpr float kStraightReach = 1000;

// One turn of `degrees` takes `seconds` and is repeated for good, so the speed is the quotient:
// 720 / 0.5 is 1440 degrees a second, 360 / 0.2 is 1800.
struct Spin {
    float degrees, seconds;
};
constexpr Spin kAimedSpin{-720, 0.5f};
constexpr Spin kStraightSpin{-360, 0.2f};
constexpr float kLaserStretchSeconds = 0.5f;
constexpr float kLaserStretchX = 20;

constexpr int kThrowSound = 1;
constexpr int kWallSound = 4;
constexpr int kExplosionSound = 7;
constexpr int kExplosionZ = 255;

// Half the side of the box a star is tested with.
constexpr float kStarReach = 23;
// A beam along an axis is also met this far to either side of it.
constexpr float kBeamMargin = 9;

constexpr float kBlockCell = 36;
constexpr float kBlockFlightSeconds = 0.15f;
constexpr float kBlockFlightEase = 2.0f;

// The terrain variant of a block in a level: every third level from 2 and from 3 up to a point.
int blockVariant(int level) {
    // Level 5 gives 2 and level 6 gives 3; a level in neither list, such as 7 or 21, gives 1.
    constexpr int kSecond[] = {2, 5, 8, 11, 14, 17, 20};
    constexpr int kThird[] = {3, 6, 9, 12, 15, 18};
    if (std::find(std::begin(kSecond), std::end(kSecond), level) != std::end(kSecond)) return 2;
    if (std::find(std::begin(kThird), std::end(kThird), level) != std::end(kThird)) return 3;
    return 1;
}

// The centre of the grid cell holding v; floor, so that a negative v lands in its own cell.
float snapToCell(float v) {
    // With cells of 36, 50 lies in cell 1 and gives 54; -10 lies in cell -1 and gives -18, where
    // truncation would have given 18.
    return kBlockCell * std::floor(v / kBlockCell) + kBlockCell / 2;
}

Vec2 unitVector(float degrees) {
    const float radians = degrees * kRadiansPerDegree;
    return {std::cos(radians), std::sin(radians)};
}

// a and b are opposite corners of the star's box, so one diagonal stands for the whole box. A
// vertical beam at x = 100 misses a star at x = 70, whose diagonal ends at 93, but the copy
// shifted to 91 can still meet it.
bool crossesBeam(Vec2 a, Vec2 b, const Segment& beam) {
    const Vec2 p1(beam.x1, beam.y1), p2(beam.x2, beam.y2);
    if (Utilities::LineIntersectsLine(a, b, p1, p2)) return true;
    Vec2 side;
    // The comparison is exact: a beam that leans even slightly gets no margin and is met only by
    // the first test.
    if (beam.x1 == beam.x2)
        side = Vec2(kBeamMargin, 0);
    else if (beam.y1 == beam.y2)
        side = Vec2(0, kBeamMargin);
    else
        return false;
    return Utilities::LineIntersectsLine(a, b, p1 - side, p2 - side) ||
           Utilities::LineIntersectsLine(a, b, p1 + side, p2 + side);
}

}  // namespace

// Without a game scene only the layer's own flag and the pause count.
bool GameLayer::canAttack() const {
    const GameScene* scene = gameScene();
    return !(scene && scene->levelOver) && !levelFinished && !vorn::Director::get().isPaused();
}

void GameLayer::endStopShuriken(float) {
    starReady = true;
}

void GameLayer::stopCantShoot(float) {
    canShoot = true;
}

// While forceThrow is set, updateAnimationState puts the character in the throwing state and frame
// again each time it runs, over whatever its other rules chose.
void GameLayer::stopForceThrow(float) {
    forceThrow = false;
}

void GameLayer::endDoubleTap(float) {
    doubleTap = false;
}

// Turns the character only when its x scale is exactly 1 or -1 and points the other way; a
// direction straight up or down keeps the facing.
void GameLayer::faceToward(Vec2 direction) {
    if (direction.x > 0 && character->scaleX() == -1)
        character->setScaleX(facingScale);
    else if (direction.x < 0 && character->scaleX() == 1)
        character->setScaleX(-facingScale);
}

void GameLayer::startThrowPose() {
    forceThrow = true;
    scheduleOnce(&GameLayer::stopForceThrow, kThrowPoseSeconds);
}

// The shots of the powers join the same list as the stars, so checkBullets tests and removes them
// too. The batch and the list keep the shot alive once the caller's reference is gone.
void GameLayer::launch(Bullet* shot, bool withSound) {
    objectBatch->addChild(shot, character->zOrder());
    if (withSound) Utilities::playSound(kThrowSound);
    stars.push_back(shot);
}

// Neither canAttack nor a cooldown is looked at here; the callers decide that before calling.
void GameLayer::throwStar(float angle, bool spinFast, bool withSound) {
    startThrowPose();
    auto star = Bullet::createBullet("throwing_star.png");
    star->setPosition(character->getMiddlePosition());
    const Spin spin = spinFast ? kAimedSpin : kStraightSpin;
    star->runAction(vorn::RepeatForever::create(vorn::RotateBy::create(spin.seconds, spin.degrees)).get());
    star->moveVector = unitVector(angle);
    // Taking the angle back from the direction folds it into -180 to 180: a throw at 270 is stored
    // as about -90.
    const float rotation = std::atan2(star->moveVector.y, star->moveVector.x) * kDegreesPerRadian;
    star->setRotation(rotation);
    star->angle = rotation;
    faceToward(star->moveVector);
    launch(star.get(), withSound);
}

// A throw refused here is dropped, not kept for later. The gate closes before the star is made,
// and only endStopShuriken opens it again.
void GameLayer::throwShuriken(float angle) {
    if (!canAttack() || !starReady) return;
    starReady = false;
    scheduleOnce(&GameLayer::endStopShuriken, kThrowCooldown);
    throwStar(angle, true, true);
}

// This throw neither waits for starReady nor closes it, so it leaves the cooldown of throwShuriken
// alone.
void GameLayer::attackDistanceStraight() {
    if (!canAttack()) return;
    const Vec2 middle = character->getMiddlePosition();
    const float ahead = character->scaleX() == 1 ? kStraightReach : -kStraightReach;
    throwStar(Utilities::angleBetweenPointsAndOrigin(middle, middle + Vec2(ahead, 0)), false, false);
}

// The powers' shots point their art along the flight; the rotation of a node turns the other way.
vorn::RefPtr<Bullet> GameLayer::aimShot(const char* frameName, Vec2 target) {
    const Vec2 middle = character->getMiddlePosition();
    const float angle = Utilities::angleBetweenPointsAndOrigin(middle, target);
    auto shot = Bullet::createBullet(frameName);
    shot->setPosition(middle);
    shot->moveVector = unitVector(angle);
    // A shot straight up is turned by -90, while its `angle` field keeps the 90.
    shot->setRotation(-angle);
    shot->angle = angle;
    faceToward(shot->moveVector);
    return shot;
}

void GameLayer::fireDragonFire(Vec2 target) {
    startThrowPose();
    auto fire = aimShot("d_fire_1.png", target);
    Utilities::runAnimationOnNode(fire.get(), "dragon_fire", false);
    fire->setFlipX(true);
    launch(fire.get(), true);
}

// Unlike the dragon fire it strikes no throwing pose. The stretch changes only the look as far as
// starStopped goes, which tests a fixed box around the position.
void GameLayer::fireLaserEyes(Vec2 target) {
    auto laser = aimShot("laser_eyes.png", target);
    laser->runAction(vorn::ScaleTo::create(kLaserStretchSeconds, kLaserStretchX, 1.0f).get());
    launch(laser.get(), true);
}

void GameLayer::teleportCharacterTo(Vec2 p) {
    character->setPosition(p);
    // At once, as a teleporter does: what tests the character's box this frame finds it here.
    character->updateRect(1.0f / 60);
}

void GameLayer::buildBlockAt(Vec2 p) {
    // In world 2, level 5 has variant 2, which gives "gr_2_2_15.png".
    const std::string frame = Utilities::append(Utilities::append("gr_", MenuLevel::level, "_"),
                                                blockVariant(MenuSubLevel::sublevel), "_15.png");
    auto block = vorn::Sprite::create(frame);
    const Vec2 at(snapToCell(p.x), snapToCell(p.y));
    objectBatch->addChild(block.get());

    // The solid edges come from the size of the picture, not from the cell: a 36 point frame
    // centred on 54 spans 36 to 72 and fills its cell exactly.
    const float halfW = block->contentSize().width / 2, halfH = block->contentSize().height / 2;
    const float left = at.x - halfW, right = at.x + halfW, top = at.y + halfH, bottom = at.y - halfH;
    // Only the lines the level counts are kept: the new ones go right after them.
    auto grow = [](std::vector<Segment>& lines, int& count, Segment first, Segment second) {
        // The clamp keeps resize from ever growing the list. With 5 lines of which 3 count, the
        // last 2 are dropped, the new ones become the fourth and fifth, and the count is 5.
        lines.resize(size_t(std::clamp(count, 0, int(lines.size()))));
        lines.push_back(first);
        lines.push_back(second);
        count = int(lines.size());
    };
    grow(physicHoritontal, horizontalSegmentCount, {left, top, right, top}, {left, bottom, right, bottom});
    grow(physicVertical, verticalSegmentCount, {left, top, left, bottom}, {right, top, right, bottom});
    // The block is not among terrainTiles, so the bounds that shots are kept in must be widened by
    // hand.
    includeInTerrainBounds(vorn::Rect(left, bottom, 2 * halfW, 2 * halfH));

    // It flies in from the character; it stands where it lands from the start.
    block->setPosition(character->position());
    block->runAction(
        vorn::EaseOut::create(vorn::MoveTo::create(kBlockFlightSeconds, at), kBlockFlightEase).get());
}

// The second tap is handled before the web and cooldown checks, so teleporting and building work
// during both. The first tap of a pair still counts as an ordinary one and may fire.
bool GameLayer::onTouchBegan(const vorn::Touch& touch) {
    if (!canAttack()) return false;
    const Vec2 at = touchInWorld(touch);
    if (doubleTap) {
        // With both powers the character moves first, so the block starts its flight from the new
        // position.
        if (powers[Power::Teleport]) teleportCharacterTo(at);
        if (powers[Power::Builder]) buildBlockAt(at);
        return false;
    }
    doubleTap = true;
    scheduleOnce(&GameLayer::endDoubleTap, kDoubleTapWindow);
    if (inWeb || !canShoot) return false;
    canShoot = false;
    scheduleOnce(&GameLayer::stopCantShoot, powers[Power::RapidFire] ? kRapidTapCooldown : kTapCooldown);
    // Dragon fire wins when both powers are on. With neither, the tap fires nothing here, and a
    // star comes only with the release.
    if (powers[Power::DragonFire])
        fireDragonFire(at);
    else if (powers[Power::LaserEyes])
        fireLaserEyes(at);
    return true;
}

// The throw starts its 0.25 s cooldown itself: the next throw can come 0.25 s after this release.
void GameLayer::onTouchEnded(const vorn::Touch& touch) {
    throwShuriken(
        Utilities::angleBetweenPointsAndOrigin(character->getMiddlePosition(), touchInWorld(touch)));
}

// Undoes the layer's scroll and zoom: with the layer at (-200, 0) and a scale of 2, a touch at
// (100, 50) is the world point (150, 25).
Vec2 GameLayer::touchInWorld(const vorn::Touch& touch) const {
    return (touch.location() - position()) / scale();
}

void GameLayer::addExplosionAt(Vec2 p) {
    auto explosion = vorn::Sprite::create("Explosion_1_000.png");
    explosion->setPosition(p);
    objectBatch->addChild(explosion.get(), kExplosionZ);
    explosion->runAction(
        vorn::Sequence::create(
            vorn::Animate::create(vorn::AnimationCache::get().animationByName("explosion_1")),
            vorn::CallFunc::create(&GameLayer::removeSpriteFromParent))
            .get());
}

// The battery is hidden, not removed, and being invisible is what marks it as destroyed for
// starStopped.
void GameLayer::destroyBattery(LaserBattery& battery) {
    battery.setVisible(false);
    battery.unscheduleAllCallbacks();
    battery.linkedTags.forEach([&](int tag) {
        for (const auto& node : laserBases) {
            auto* base = dynamic_cast<LaserBase*>(node.get());
            if (!base || base->tag() != tag) continue;
            // Each base still working gives its own blast at the battery; one already disabled,
            // perhaps through another battery, gives none.
            if (!base->disabled) {
                Utilities::playSound(kExplosionSound);
                shake();
                addExplosionAt(battery.position());
            }
            base->disabled = true;
        }
    });
}

// More than a query: it plays the wall sound and destroys a battery that was hit, so call it once
// per star and check.
bool GameLayer::starStopped(const vorn::Node& star) {
    // Swallowed or spent: it is only taken out.
    if (!star.isVisible()) return true;
    const Vec2 p = star.position();
    const Vec2 a(p.x - kStarReach, p.y - kStarReach), b(p.x + kStarReach, p.y + kStarReach);
    // A hit does not return at once, so a star that touches a wall can still break a battery in
    // the same check.
    bool stopped = false;
    if (Utilities::raycastHitWallTest(a, b)) {
        Utilities::playSound(kWallSound);
        stopped = true;
    }
    const Vec2 centre = (a + b) / 2;
    for (const auto& node : laserBatteries) {
        auto* battery = dynamic_cast<LaserBattery*>(node.get());
        // Hidden batteries are passed over, or the empty place would go on stopping stars.
        if (!battery || !battery->isVisible()) continue;
        const vorn::Size size = battery->contentSize();
        const Vec2 at = battery->position();
        if (!vorn::Rect(at.x - size.width / 2, at.y - size.height / 2, size.width, size.height)
                 .containsPoint(centre))
            continue;
        destroyBattery(*battery);
        stopped = true;
        break;
    }
    // The beams come after the batteries, so bases this star has just disabled no longer count.
    for (const auto& node : laserBases) {
        auto* base = dynamic_cast<const LaserBase*>(node.get());
        if (!base || !base->on || base->disabled) continue;
        if (crossesBeam(a, b, base->beamLine)) {
            stopped = true;
            break;
        }
    }
    // Far outside the level, where nothing can ever stop it.
    if (!starBounds().containsPoint(p)) stopped = true;
    return stopped;
}

// The terrain box is cached, and a changed number of tiles is the only sign that makes it be
// measured again. It starts at startPosition, so it is defined even without tiles. One screen is
// added on each side: a box from 0 to 3000 with a 480 wide screen gives -480 to 3480.
vorn::Rect GameLayer::starBounds() {
    if (!terrainBoundsKnown_ || terrainBoundsTiles_ != terrainTiles.size()) {
        vorn::Rect box(startPosition, vorn::Size());
        if (endDoor) box = box.unionWith(vorn::Rect(endDoor->position(), vorn::Size()));
        for (const auto& tile : terrainTiles) box = box.unionWith(tile->boundingBox());
        terrainBounds_ = box;
        terrainBoundsTiles_ = terrainTiles.size();
        terrainBoundsKnown_ = true;
    }
    const vorn::Size screen = Utilities::designSize;
    return {terrainBounds_.minX() - screen.width, terrainBounds_.minY() - screen.height,
            terrainBounds_.size.width + 2 * screen.width, terrainBounds_.size.height + 2 * screen.height};
}

void GameLayer::includeInTerrainBounds(const vorn::Rect& box) {
    // Called for its side effect: the cache must be current before it is widened, or the next
    // measuring would overwrite the added box.
    starBounds();
    terrainBounds_ = terrainBounds_.unionWith(box);
}

void GameLayer::checkBullets(float) {
    if (stars.empty()) return;
    // The predicate runs exactly once per star, which matters because starStopped has side
    // effects. The list still holds its reference while the star leaves its parent.
    std::erase_if(stars, [this](const vorn::RefPtr<vorn::Node>& star) {
        if (!starStopped(*star)) return false;
        star->removeFromParent(true);
        return true;
    });
}
