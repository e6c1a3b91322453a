#include "game/bosses/Boss_3_2.h"

#include <algorithm>
#include <array>

#include "engine/actions/Animate.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TweenActions.h"
#include "engine/resources/AnimationCache.h"
#include "engine/scene/Sprite.h"
#include "game/bosses/BossRules.h"
#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/core/PhysicObject.h"
#include "game/core/Power.h"
#include "game/core/ShakeAction.h"
#include "game/objects/Bullet.h"
#include "game/objects/LaserBase.h"
#include "game/util/Utilities.h"

namespace {

constexpr std::array<Boss_3_2::Phase, Boss_3_2::kPhases> kPhaseTable{{
    {300, 2.0f, 1.5f},
    {700, 1.0f, 1.3f},
    {900, 0.85f, 1.1f},
}};

constexpr int kWebSound = 2;
constexpr int kHitSound = 16;
constexpr int kPhaseSound = 7;
constexpr int kShooterZ = -1;
// Webs and the falling body fly over the scenery, under the character (255).
constexpr int kWebZ = 254;
constexpr float kLastingShakeSeconds = 0.25f;
constexpr float kLastingShakeStrength = 10;

}  // namespace

const Boss_3_2::Phase& Boss_3_2::phaseRow(int n) {
    return kPhaseTable.at(size_t(std::clamp(n, 1, kPhases) - 1));
}

vorn::RefPtr<Boss_3_2> Boss_3_2::createBoss_3_2(const char* frameName) {
    return create<Boss_3_2>(frameName);
}

void Boss_3_2::onEnter() {
    Item::onEnter();
    homeY = int(position().y);
    movingUp = true;
    webs.clear();
    hitCount = 0;
    phase = 1;
    speed = phaseRow(1).speed;
    if (!shooter) {
        auto made = vorn::Sprite::create("s_shooter_1.png");
        const vorn::Size size = contentSize();
        made->setPosition(size.width / 2, size.height / 2);
        addChild(made.get(), kShooterZ);
        shooter = made.get();
    }
    scheduleAll();
}

void Boss_3_2::onExit() {
    webs.clear();
    Item::onExit();
}

void Boss_3_2::reset() {
    setVisible(true);
    movingUp = true;
    hitCount = 0;
    phase = 1;
    speed = phaseRow(1).speed;
    bodyContact_.reset();
    unschedule(&Boss_3_2::removeForceLeft);
    unschedule(&Boss_3_2::removeNet);
    // The restart hides the remains and stops a showing still to come; they are free to take again.
    remains_ = nullptr;
    scheduleAll();
}

void Boss_3_2::scheduleAll() {
    schedule(&Boss_3_2::updateBoss_3_2);
    schedule(&Boss_3_2::checkBullets);
    schedulePhaseTimers();
}

void Boss_3_2::schedulePhaseTimers() {
    const Phase& row = phaseRow(phase);
    schedule(&Boss_3_2::changeDirection, row.changeDirectionEvery);
    schedule(&Boss_3_2::shoot, row.shootEvery);
}

void Boss_3_2::updateBoss_3_2(float dt) {
    vorn::Vec2 at = position();
    if (movingUp) {
        at.y += speed * dt;
    } else {
        at.y -= speed * dt;
        at.y = std::max(at.y, float(homeY));
    }
    setPosition(at);
}

void Boss_3_2::changeDirection(float) {
    const GameLayer* game = world();
    if (!game || !game->character) return;
    movingUp = game->character->position().y > position().y;
}

void Boss_3_2::shoot(float) {
    const GameLayer* game = world();
    vorn::Node* into = parent();
    if (!game || !game->character || !into) return;
    if (Utilities::raycastHitWallTest(position(), game->character->position())) return;
    Utilities::playSound(kWebSound);
    if (shooter) Utilities::runAnimationOnNode(shooter, "spider_shooter", false);

    auto web = vorn::Sprite::create("web_003.png");
    const float w = contentSize().width;
    const float f = web->contentSize().width;
    web->setPosition(position() + vorn::Vec2(-w / 2 - f / 2 + kWebMouth, 0));
    into->addChild(web.get(), kWebZ);
    webs.push_back(web);
    // A web at the end of its flight is of no more use: it leaves the level (and then the list), or
    // every web of a long fight would stay.
    web->runAction(
        BossRules::thenRemove(
            vorn::Sequence::create(
                vorn::Animate::create(vorn::AnimationCache::get().animationByName("spider_web")),
                vorn::MoveBy::create(kWebFlightSeconds, vorn::Vec2(-kWebFlight, 0)), vorn::Hide::create()))
            .get());
}

void Boss_3_2::checkBullets(float) {
    GameLayer* game = world();
    if (!game || !game->character) return;
    // Its death frees the character: no web may catch it again, nor the hidden body kill, in this call.
    if (checkStars(*game)) return;
    checkWebs(*game);
    checkBody(*game);
}

bool Boss_3_2::checkStars(GameLayer& game) {
    bool dead = false;
    BossRules::scanStars(
        game, [this](const Bullet& star) { return star.position().distance(position()) < kStarReach; },
        [&](Bullet&) {
            takeHit(game);
            dead = phase > kPhases;
            return dead ? BossRules::StarHit::Last : BossRules::StarHit::Spent;
        });
    if (dead) die(game);
    return dead;
}

void Boss_3_2::takeHit(GameLayer& game) {
    ++hitCount;
    game.addExplosionAt(position());
    Utilities::playSound(kHitSound);
    if (hitCount < kHitsPerPhase) return;
    Utilities::playSound(kPhaseSound);
    hitCount = 0;
    ++phase;
    if (phase <= kPhases) nextPhase(game);
}

void Boss_3_2::nextPhase(GameLayer& game) {
    game.addExplosionAt(position());
    // Off the top of the screen; the next turn of the climb finds the character below and brings it back.
    setPosition(position().x, kJumpOffY);
    speed = phaseRow(phase).speed;
    unschedule(&Boss_3_2::changeDirection);
    unschedule(&Boss_3_2::shoot);
    schedulePhaseTimers();
}

void Boss_3_2::checkWebs(GameLayer& game) {
    std::erase_if(webs, [](const vorn::RefPtr<vorn::Sprite>& web) { return !web->parent(); });
    const vorn::Rect& body = game.character->collisionRect;
    auto meets = [&](const vorn::RefPtr<vorn::Sprite>& web) {
        return web->isVisible() && web->boundingBox().intersectsRect(body);
    };
    for (const auto& web : webs) {
        if (!meets(web)) continue;
        // A web holds, it does not kill: invulnerable, the character bleeds on every frame one overlaps
        // it, and the web flies on.
        if (game.powers[Power::Invulnerability]) {
            game.bleedCharacter();
            return;
        }
        Utilities::playSound(kHitSound);
        web->setVisible(false);
        game.jumpPower = 0;
        game.forcedLeft = true;
        // A second catch while caught leaves the pending releases where they are.
        scheduleOnce(&Boss_3_2::removeForceLeft, kPullSeconds);
        game.inWeb = true;
        scheduleOnce(&Boss_3_2::removeNet, kHoldSeconds);
    }
}

// Unlike the webs, the body kills; invulnerable, the character only bleeds once as it touches.
void Boss_3_2::checkBody(GameLayer& game) {
    const vorn::Vec2 at = position();
    const vorn::Size size = contentSize();
    const vorn::Rect box(at.x - size.width / 2 + kBodyInset, at.y - size.height / 2 + kBodyInset,
                         size.width - 2 * kBodyInset, size.height - 2 * kBodyInset);
    const bool touching = isVisible() && box.containsPoint(game.character->position());
    if (bodyContact_.kills(game, touching)) BossRules::killCharacter(game, *this);
}

void Boss_3_2::removeForceLeft(float) {
    if (GameLayer* game = world()) game->forcedLeft = false;
}

void Boss_3_2::removeNet(float) {
    if (GameLayer* game = world()) game->inWeb = false;
}

void Boss_3_2::die(GameLayer& game) {
    removeNet(0);
    removeForceLeft(0);
    unschedule(&Boss_3_2::removeNet);
    unschedule(&Boss_3_2::removeForceLeft);
    shutDownNextLaserBase(game);
    if (vorn::Node* into = parent())
        BossRules::addEffect(
            *into, "spider_falling.png", position(),
            vorn::Sequence::create(vorn::MoveTo::create(kFallSeconds, vorn::Vec2(position().x, float(homeY))),
                                   vorn::Hide::create()),
            kWebZ);
    showRemains(game);
    setVisible(false);
    unscheduleAllCallbacks();
}

// The first base still shining goes dark. Bases already dark on the way (an earlier spider's) set the
// scene shaking until the restart.
void Boss_3_2::shutDownNextLaserBase(GameLayer& game) {
    GameScene* scene = gameScene();
    for (const auto& node : game.laserBases) {
        auto* base = dynamic_cast<LaserBase*>(node.get());
        if (!base) continue;
        if (!base->disabled) {
            base->disabled = true;
            return;
        }
        if (scene && scene->numberOfRunningActions() == 0)
            scene->runAction(vorn::RepeatForever::create(
                                 ShakeAction::actionWithDuration(kLastingShakeSeconds, kLastingShakeStrength))
                                 .get());
    }
}

// Two spiders dying close together each take their own remains: what counts is which piece another
// spider has taken, not which one already shows (the first may still wait out its delay).
void Boss_3_2::showRemains(GameLayer& game) {
    auto takenByOther = [&](const vorn::Sprite* piece) {
        for (const auto& node : game.enemies) {
            const auto* other = dynamic_cast<const Boss_3_2*>(node.get());
            if (other && other != this && other->remains_ == piece) return true;
        }
        return false;
    };
    vorn::Sprite* piece = nullptr;
    for (vorn::Sprite* candidate : {game.bossExtraSprite, game.bossExtraSprite2}) {
        if (candidate && !takenByOther(candidate)) {
            piece = candidate;
            break;
        }
    }
    remains_ = piece;
    BossRules::showLater(piece, kFallSeconds, "spider remains");
}
