/*
 * Runs two callbacks side by side: one starts leaps at a fixed interval, the other tests the
 * character's distance on each frame. The leap is a tagged action, so it can be replaced without
 * stopping the animation. Contact makes an invulnerable character bleed and kills any other.
 */
#include "game/objects/Fireball.h"

#include "engine/actions/Ease.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TweenActions.h"
#include "game/core/GameLayer.h"
#include "game/core/PhysicObject.h"
#include "game/core/Power.h"
#include "game/util/Utilities.h"

vorn::RefPtr<Fireball> Fireball::createFireball(const char* frameName) {
    return create<Fireball>(frameName);
}

void Fireball::onEnter() {
    Item::onEnter();
    schedule(&Fireball::updateFireball);
    startLeaping();
}

void Fireball::startLeaping() {
    // Comes first, because jump refuses to start while an old leap still counts as a second
    // action.
    stopActionByTag(kLeapTag);
    schedule(&Fireball::jump, float(jumpInterval));
    jump(0);
}

void Fireball::jump(float) {
    // With `jumpSpeed` 4 a leap lasts 2 × 1.25 = 2.5 seconds; at an interval of 2, the call at 2
    // seconds is skipped and the next leap starts at 4.
    if (numberOfRunningActions() > 1) return;
    const float seconds = halfLeapSeconds();
    const vorn::Vec2 rise(0, kRisePerTile * float(jumpHeight));
    auto leap = vorn::Sequence::create(
        vorn::FlipY::create(false), vorn::EaseOut::create(vorn::MoveBy::create(seconds, rise), kEaseRate),
        vorn::FlipY::create(true), vorn::EaseIn::create(vorn::MoveBy::create(seconds, -rise), kEaseRate));
    leap->setTag(kLeapTag);
    runAction(leap.get());
}

void Fireball::updateFireball(float) {
    GameLayer* game = world();
    if (!game || !game->character) return;
    const PhysicObject& body = *game->character;
    // The update keeps running after a kill, so this test is what spares a dead, hidden character
    // from burning again.
    if (!body.isVisible()) return;
    if (body.getMiddlePosition().distance(position()) >= contentSize().width * kReach) return;
    burn(*game);
}

void Fireball::burn(GameLayer& game) {
    if (game.powers[Power::Invulnerability]) {
        // Invulnerable: it only bleeds.
        game.bleedCharacter();
        return;
    }
    if (!game.bleedInWaterAtPosition(game.character->getMiddlePosition()))
        for (int i = 0; i < kBurstsOnKill; ++i) game.bleedCharacter();
    game.damagePlayer(kDamage);
    game.deathKind = PhysicObject::kDeathPlain;
    if (!levelOver()) Utilities::playSound(kDeathSound);
    game.explodeBodyParts(nullptr);
}
