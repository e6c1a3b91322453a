/*
 * The node itself turns and its rotation aims the beam, while a child sprite shows the figure
 * upright. On each frame updateBoss_3_3 first picks one of three behaviours: wait for the
 * character to come near, look for the killing star once engaged, or set off blasts around the
 * character once dead. It then starts a sweep if no action is running, and casts the beam last.
 * Sweep angles, beam and remains are shared between these steps, and reset puts them back to their
 * starting values.
 */
#include "game/bosses/Boss_3_3.h"

#include <cmath>

#include "engine/actions/Animate.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TweenActions.h"
#include "engine/resources/AnimationCache.h"
#include "engine/scene/Sprite.h"
#include "game/bosses/BossRules.h"
#include "game/core/GameLayer.h"
#include "game/core/PhysicObject.h"
#include "game/hud/GameHud.h"
#include "game/objects/Bullet.h"
#include "game/util/Utilities.h"

namespace {

constexpr int kDeathSound = 16;
constexpr float kRadiansPerDegree = 0.0174533f;
constexpr int kBlastDraw = 10;

}  // namespace

vorn::RefPtr<Boss_3_3> Boss_3_3::createBoss_3_3(const char* frameName) {
    return create<Boss_3_3>(frameName);
}

void Boss_3_3::onEnter() {
    LaserKiller::onEnter();
    // The node's own image goes transparent, since the figure added below is drawn in its place.
    setOpacity(0);
    // Entering the stage again reuses the figure instead of adding a second one.
    if (!figure_) {
        auto made = vorn::Sprite::create("evil_korvath_idle_1.png");
        const vorn::Size size = contentSize();
        made->setPosition(size.width / 2, size.height / 2);
        addChild(made.get());
        figure_ = made.get();
    }
    reset();
}

void Boss_3_3::reset() {
    setVisible(true);
    sweepAngleB = kRestAngle;
    sweepAngleA = kSweepTopAngle;
    sweepDuration = kSweepSeconds;
    // Besides ending the old turn, this leaves no action running, so the next update starts a
    // sweep with the angles set above.
    stopAllActions();
    setRotation(float(sweepAngleB));
    if (remains) {
        // The mark hangs on the boss's parent, not on the boss, so it has to be taken away
        // separately.
        remains->removeFromParent(true);
        remains = nullptr;
    }
    beam = {};
    beamContact_.reset();
    schedule(&Boss_3_3::updateBoss_3_3);
}

void Boss_3_3::updateBoss_3_3(float) {
    GameLayer* game = world();
    if (!game || !game->character) return;
    if (engaged() && !dead())
        checkStars(*game);
    else if (dead())
        blastTerrain(*game);
    else
        engageWhenNear(*game);

    // A child turns with its parent, so the opposite angle cancels out: at a rotation of 30 the
    // figure gets -30 and stays upright.
    if (figure_) figure_->setRotation(-rotation());
    // Once the turn begun by engageWhenNear has ended, this runs again with both angles equal, and
    // the endless sweep then holds the beam still.
    if (numberOfRunningActions() == 0) {
        auto sweep = vorn::Sequence::create(vorn::RotateTo::create(sweepDuration, float(sweepAngleA)),
                                            vorn::RotateTo::create(sweepDuration, float(sweepAngleB)));
        runAction(vorn::RepeatForever::create(sweep).get());
    }
    castBeam(*game);
}

// One star kills it, and only one: the scan ends at the death, so no other star is used or makes remains.
void Boss_3_3::checkStars(GameLayer& game) {
    const vorn::Rect box = boundingBox();
    bool killed = false;
    BossRules::scanStars(
        game, [&](const Bullet& star) { return box.containsPoint(star.position()); },
        [&](Bullet&) {
            killed = true;
            return BossRules::StarHit::Last;
        });
    if (killed) die(game);
}

void Boss_3_3::die(GameLayer& game) {
    setVisible(false);
    BossRules::disableAllLasers(game);
    Utilities::playSound(kDeathSound);
    auto mark = vorn::Sprite::create("death_ground_bullet_0.png");
    // Anchored at its bottom centre, the mark stands on the boss's lower edge: a boss 120 high at
    // y 200 puts it at y 140.
    mark->setAnchorPoint({0.5f, 0});
    mark->setPosition(position().x, position().y - contentSize().height / 2);
    Utilities::runAnimationOnNode(mark.get(), "death_ground_bullet", false);
    // As a child of the boss it would vanish with it, because the boss has just been made
    // invisible.
    if (vorn::Node* into = parent()) into->addChild(mark.get(), zOrder());
    remains = mark.get();
    beam = {};
}

void Boss_3_3::blastTerrain(GameLayer& game) {
    const vorn::Vec2 around = game.character->position();
    for (const auto& tile : game.terrainTiles) {
        // Distance is tested first, so a random number is drawn only for tiles near the character.
        // This repeats on each frame, so one tile can explode many times.
        if (tile->position().distance(around) >= kBlastReach) continue;
        // kBlastDraw has to lie within the range drawn here, or no tile would ever explode.
        if (Utilities::rdm(1, kTileBlastOdds) == kBlastDraw) game.addExplosionAt(tile->position());
    }
}

void Boss_3_3::engageWhenNear(GameLayer& game) {
    if (position().distance(game.character->position()) >= kEngageDistance) return;
    if (GameHud* hud = GameHud::getLayer()) hud->triggerDialog(kDialog);
    // The endless sweep must stop first, or it would go on turning the boss against the lock
    // below.
    stopAllActions();
    sweepAngleA = sweepAngleB = kEngagedAngle;
    runAction(vorn::RotateTo::create(kLockSeconds, float(kEngagedAngle)).get());
}

void Boss_3_3::castBeam(GameLayer& game) {
    if (dead()) {
        beam = {};
        // Clears the contact along with the beam, so that no touch is carried over from before the
        // death.
        beamContact_.reset();
        return;
    }
    const vorn::Vec2 at = position();
    const vorn::Vec2 start(at.x - kEyeLeft, at.y + kEyeUp);
    // Rotation counts clockwise in degrees, hence the minus signs: 90 gives the direction (0, -1),
    // straight down, and 180 gives (-1, 0), to the left.
    const float r = rotation() * kRadiansPerDegree;
    const vorn::Vec2 far = at + vorn::Vec2(std::cos(-r), std::sin(-r)) * kReach;
    // The ray starts at the boss's position, while the beam starts at the eye; both share the end
    // point where the ray hits.
    const vorn::Vec2 end = Utilities::rayCastHitPositionTestALL(at, far);
    beam = {start.x, start.y, end.x, end.y};

    // Invulnerable, the character bleeds once as the beam reaches it, not on every frame it stays in it.
    if (beamContact_.kills(game, beamMeetsCharacter(game, start, end))) shockCharacter(game);
}
