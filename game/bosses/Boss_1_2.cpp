/*
 * Sends long serpents across the arena from randomly drawn holes and tracks the wounds that end
 * the fight. startBoss runs from a timer; spawnSnake gives each head an action sequence that
 * spawns the next serpent halfway and removes its own at the end. updateBoss_1_2 tests the
 * serpents against holes, character and stars, with snakes, lives and lastHoleX as shared state. A
 * wound or deadly bite makes the serpents withdraw; the last wound freezes them for explodeParts
 * to take apart.
 */
#include "game/bosses/Boss_1_2.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/actions/InstantActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TweenActions.h"
#include "engine/base/Log.h"
#include "engine/scene/SpriteBatchNode.h"
#include "game/bosses/BossRules.h"
#include "game/core/GameLayer.h"
#include "game/core/PhysicObject.h"
#include "game/objects/Bullet.h"
#include "game/util/Utilities.h"

namespace {

// Two serpents are under way at most, one overlapping the next.
constexpr size_t kSnakesReserved = 4;

vorn::Sprite* upperPartOf(const vorn::Node& hole) {
    return dynamic_cast<vorn::Sprite*>(hole.userObject());
}

}  // namespace

vorn::RefPtr<Boss_1_2> Boss_1_2::createBoss_1_2(const char* frameName) {
    return create<Boss_1_2>(frameName);
}

// No serpent is started here; reset schedules the first one.
void Boss_1_2::onEnter() {
    Item::onEnter();
    lives = kLives;
    snakeDurations = kSnakeDurations;
    setVisible(false);
    snakes.reserve(kSnakesReserved);
    lastHoleX = 0;
    schedule(&Boss_1_2::updateBoss_1_2);
}

void Boss_1_2::onExit() {
    Item::onExit();
    snakes.clear();
}

void Boss_1_2::showHole(vorn::Node& hole, bool shown) {
    hole.setVisible(shown);
    if (vorn::Sprite* upper = upperPartOf(hole)) upper->setVisible(shown);
}

void Boss_1_2::reset() {
    lives = kLives;
    snakeDurations = kSnakeDurations;
    lastHoleX = 0;
    if (GameLayer* game = world())
        for (const auto& hole : game->bossHoles) showHole(*hole, false);
    for (const auto& head : snakes) head->removeFromParent();
    snakes.clear();
    bite_.reset();
    // This has to come before the two new callbacks are scheduled. It also drops a startBoss still
    // waiting after a wound, which would bring out an extra serpent.
    unscheduleAllCallbacks();
    scheduleOnce(&Boss_1_2::startBoss, kStartDelay);
    schedule(&Boss_1_2::updateBoss_1_2);
}

// Five lives give index 0 and 2.3 s, one life gives index 4 and 1.3 s; the clamp keeps zero lives
// at index 4 instead of past the end.
float Boss_1_2::legSeconds() const {
    return snakeDurations[std::clamp(kLives - lives, 0, kLives - 1)];
}

void Boss_1_2::startBoss(float) {
    spawnSnake();
}

void Boss_1_2::spawnOther() {
    spawnSnake();
}

void Boss_1_2::removeSnake(vorn::Node* head) {
    if (!head) return;
    // The head's own sequence ends in this call, so the extra reference keeps the head alive after
    // the list lets go of it and until it has left its parent.
    const vorn::RefPtr<vorn::Node> held(head);
    std::erase_if(snakes, [head](const vorn::RefPtr<vorn::Sprite>& s) { return s.get() == head; });
    head->removeFromParent();
}

// A height difference of 49 from a serpent under way is still too close, while 50 will do. The
// side counts only while serpents are out; with none, any hole is accepted.
bool Boss_1_2::acceptsHole(const vorn::Node& hole) const {
    const int y = static_cast<int>(hole.position().y);
    for (const auto& head : snakes)
        if (std::abs(static_cast<int>(head->position().y) - y) <= kSameHeight) return false;
    return snakes.empty() || std::abs(static_cast<int>(hole.position().x) - lastHoleX) <= kSameSide;
}

vorn::Sprite* Boss_1_2::chooseHole() {
    GameLayer& game = *world();
    const int count = static_cast<int>(game.bossHoles.size());
    vorn::log("There is %i holes.", count);
    for (int attempt = 0; attempt < kHoleTries && count > 0; ++attempt) {
        auto* hole = dynamic_cast<vorn::Sprite*>(game.bossHoles[size_t(Utilities::rdm(0, count))].get());
        if (!hole) continue;
        // Zero stands for no side yet, so the first hole drawn sets it.
        if (lastHoleX == 0) lastHoleX = static_cast<int>(hole->position().x);
        if (acceptsHole(*hole)) return hole;
    }
    vorn::log("serpent: no hole of %d takes the next serpent after %d draws; none comes out", count,
              kHoleTries);
    return nullptr;
}

void Boss_1_2::spawnSnake() {
    GameLayer* game = world();
    if (!game || !game->character || !game->decorBatch) return;
    vorn::Sprite* hole = chooseHole();
    if (!hole) return;
    showHole(*hole, true);
    const vorn::Vec2 at = hole->position();
    lastHoleX = static_cast<int>(at.x);

    auto head = vorn::Sprite::create("boss_1_2_head_1.png");
    Utilities::runAnimationOnNode(head.get(), "boss_1_2_head", true);
    snakes.push_back(head);
    const float d = legSeconds();
    const float holeHalf = hole->contentSize().width / 2;
    const float headHalf = head->contentSize().width / 2;
    const bool toRight = at.x < game->character->position().x;
    // The flip doubles as the record of direction: flipped means running right, and rectsOf and
    // bossesGoBackIn read it back.
    head->setFlipX(toRight);
    // Lines the head's front edge up with the hole's: a hole 80 wide at x 100 and a head 60 wide
    // running right give 110, with both edges at 140.
    head->setPosition(toRight ? at.x + holeHalf - headHalf : at.x - holeHalf + headHalf, at.y);
    const vorn::Vec2 leg(toRight ? kLeg : -kLeg, 0);
    // With five lives the next serpent starts after 2.3 s and this one is removed after 4.6 s.
    // Stopping the head's actions cancels both callbacks.
    head->runAction(vorn::Sequence::create(vorn::MoveBy::create(d, leg),
                                           vorn::CallFunc::create([this](vorn::Node*) { spawnOther(); }),
                                           vorn::MoveBy::create(d, leg),
                                           vorn::CallFunc::create([this](vorn::Node* n) { removeSnake(n); }))
                        .get());
    buildSnake(*head, toRight);
    game->decorBatch->addChild(head.get(), kHeadZ);
}

// Running right, the serpent trails to the left of its head with its body and tail moving; running left
// it trails to the right, still.
void Boss_1_2::buildSnake(vorn::Sprite& head, bool toRight) const {
    const vorn::Size size = head.contentSize();
    const float y = size.height / 2;
    for (int i = 0; i < kSegments; ++i) {
        auto segment = vorn::Sprite::create("boss_1_2_body_1.png");
        // Offsets run from 48 in steps of 96 to 624, and the tail at 720 takes the next slot. They
        // count from the head's rear edge, which is x 0 running right and the full width running
        // left.
        const float offset = kFirstSegment + kSegmentSpacing * float(i);
        segment->setPosition(toRight ? -offset : size.width + offset, y);
        if (toRight) Utilities::runAnimationOnNode(segment.get(), "boss_1_2_body", true);
        head.addChild(segment.get(), -1);
    }
    auto tail = vorn::Sprite::create("boss_1_2_tail_1.png");
    tail->setPosition(toRight ? -kTailOffset : size.width + kTailOffset, y);
    if (toRight) {
        tail->setFlipX(true);
        Utilities::runAnimationOnNode(tail.get(), "boss_1_2_tail", true);
    }
    head.addChild(tail.get(), -1);
}

// Body and tail lie end to end behind the head sprite. An unflipped head 120 by 100 at (500, 300)
// gives a head rectangle 48 by 60 at (476, 270), a body from x 560 to 1240 and a tail on to 1336.
Boss_1_2::SnakeRects Boss_1_2::rectsOf(const vorn::Sprite& head) {
    const vorn::Size size = head.contentSize();
    const float w = size.width, h = size.height;
    const vorn::Vec2 p = head.position();
    SnakeRects r;
    r.head = vorn::Rect(p.x - w / 2 + kHeadInset, p.y - h * kHeadHeightShare / 2, w - 2 * kHeadInset,
                        h * kHeadHeightShare);
    const float bottom = p.y - kBodyHeight / 2;
    if (!head.isFlipX()) {
        r.body = vorn::Rect(p.x + w / 2, bottom, kBodyLength, kBodyHeight);
        r.tail = vorn::Rect(p.x + w / 2 + kBodyLength, bottom, kTailSize, kTailSize);
    } else {
        r.body = vorn::Rect(p.x - w / 2 - kBodyLength, bottom, kBodyLength, kBodyHeight);
        r.tail = vorn::Rect(r.body.origin.x - kTailSize, bottom, kTailSize, kTailSize);
    }
    return r;
}

void Boss_1_2::closePassedHoles(const vorn::Rect& head) {
    GameLayer& game = *world();
    const float characterX = game.character->position().x;
    for (const auto& hole : game.bossHoles) {
        const vorn::Vec2 p = hole->position();
        const vorn::Size size = hole->contentSize();
        // The strip lies on the side towards the character: a hole 100 wide at x 200, with the
        // character to its right, gets x 196 to 250.
        const float x = p.x < characterX ? p.x + size.width / 2 - kHoleStrip : p.x - size.width / 2;
        if (!vorn::Rect(x, p.y - size.height / 2, kHoleStrip, size.height).intersectsRect(head)) continue;
        showHole(*hole, false);
        lastHoleX = static_cast<int>(p.x);
    }
}

// touching gathers all serpents, so bite_ is asked at most once per update. A death in the star
// check ends the loop and skips the bite.
void Boss_1_2::updateBoss_1_2(float) {
    GameLayer* game = world();
    if (!game || !game->character) return;
    bool touching = false;
    for (size_t i = 0; i < snakes.size() && !dead(); ++i) {
        const vorn::RefPtr<vorn::Sprite> head = snakes[i];
        const SnakeRects rects = rectsOf(*head);
        closePassedHoles(rects.head);
        const vorn::Rect& body = game->character->collisionRect;
        touching |= body.intersectsRect(rects.body) || body.intersectsRect(rects.head);
        checkStars(*head, rects);
    }
    if (dead() || !bite_.kills(*game, touching)) return;
    game->damagePlayer(kKillDamage);
    game->deathKind = PhysicObject::kDeathPlain;
    Utilities::playSound(kBiteSound);
    game->bleedCharacter();
    // Updates and a waiting startBoss stop here until reset. The withdrawal still runs, as it is
    // made of actions on the heads.
    unscheduleAllCallbacks();
    bossesGoBackIn();
    game->explodeBodyParts(nullptr);
}

// Only a tail not yet wounded takes a star; the rest of the serpent stops stars without harm.
void Boss_1_2::checkStars(vorn::Sprite& head, const SnakeRects& rects) {
    BossRules::scanStars(
        *world(),
        [&](const Bullet& star) {
            const vorn::Vec2 p = star.position();
            return rects.tail.containsPoint(p) || rects.body.containsPoint(p) || rects.head.containsPoint(p);
        },
        [&](Bullet& star) {
            if (head.tag() == kWoundedTag || !rects.tail.containsPoint(star.position()))
                return BossRules::StarHit::Spent;
            woundTail(head, rects);
            return dead() ? BossRules::StarHit::Last : BossRules::StarHit::Spent;
        });
}

void Boss_1_2::woundTail(vorn::Sprite& head, const SnakeRects& rects) {
    GameLayer& game = *world();
    game.addExplosionAt({rects.tail.origin.x + kTailSize / 2, rects.tail.origin.y + kTailSize / 2});
    head.setTag(kWoundedTag);
    --lives;
    Utilities::playSound(kHitSound);
    if (dead()) {
        die();
        return;
    }
    // Withdrawing cancels the halfway spawn in the heads' sequences, so this timer is what brings
    // the next serpent.
    scheduleOnce(&Boss_1_2::startBoss, kStartDelay);
    bossesGoBackIn();
}

// Stopping the heads freezes them and cancels their removal, so snakes stays filled for
// explodeParts. That callback is scheduled after the unscheduling, which would take it off.
void Boss_1_2::die() {
    Utilities::playSound(kDeathSound);
    unscheduleAllCallbacks();
    for (const auto& head : snakes) head->stopAllActions();
    BossRules::disableAllLasers(*world());
    schedule(&Boss_1_2::explodeParts, kExplodeInterval);
}

// The first serpent of several goes on out the way it was heading; the others turn back into their holes.
void Boss_1_2::bossesGoBackIn() {
    for (size_t i = 0; i < snakes.size(); ++i) {
        vorn::Sprite& head = *snakes[i];
        head.stopAllActions();
        const bool onwards = snakes.size() > 1 && i == 0;
        // A lone serpent running right is flipped but not onwards, so this is false and it goes
        // back left. The first of two running right is both, so it carries on right.
        const bool right = head.isFlipX() == onwards;
        head.runAction(
            vorn::Sequence::create(
                vorn::MoveBy::create(kWithdrawSeconds,
                                     vorn::Vec2(right ? kWithdrawDistance : -kWithdrawDistance, 0)),
                vorn::CallFunc::create([this](vorn::Node* n) { removeSnake(n); }))
                .get());
    }
}

// Each run blows one random part off the first serpent that has any left. A serpent starts with
// eight, so at 0.05 s apiece it is bare after about 0.4 s. Once all are bare, one more run hides
// the heads and ends the schedule.
void Boss_1_2::explodeParts(float) {
    GameLayer* game = world();
    if (!game) return;
    for (const auto& head : snakes) {
        const auto& parts = head->children();
        if (parts.empty()) continue;
        // The copied pointer keeps the part alive past removeFromParent, which also changes the
        // child list that parts refers to.
        const vorn::RefPtr<vorn::Node> part = parts[size_t(Utilities::rdm(0, int(parts.size())))];
        const vorn::Vec2 p = head->position();
        game->addExplosionAt({p.x - head->contentSize().width / 2 + part->position().x, p.y});
        Utilities::playSound(kDeathSound);
        part->removeFromParent();
        return;
    }
    for (const auto& head : snakes) {
        head->setVisible(false);
        game->addExplosionAt(head->position());
        Utilities::playSound(kDeathSound);
    }
    unschedule(&Boss_1_2::explodeParts);
}
