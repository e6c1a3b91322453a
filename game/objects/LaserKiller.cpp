/*
 * Turns a beam's contact into a kill that goes on bleeding after the call returns. shockCharacter
 * does the damage at once, then startShockSequence plays the sound, adds a sprite that removes
 * itself and schedules the squirts, counted down by `squirtsLeft`. Callers test the beam first and
 * must have a character.
 */
#include "game/objects/LaserKiller.h"

#include "engine/actions/Animate.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Sequence.h"
#include "engine/resources/AnimationCache.h"
#include "engine/scene/Sprite.h"
#include "game/core/GameLayer.h"
#include "game/core/PhysicObject.h"
#include "game/core/Power.h"
#include "game/util/Utilities.h"

namespace {

constexpr uint8_t kOpaque = 255;

}  // namespace

bool LaserKiller::beamMeetsCharacter(const GameLayer& game, vorn::Vec2 from, vorn::Vec2 to) {
    if (!game.character) return false;
    const PhysicObject& body = *game.character;
    if (body.opacity() != kOpaque) return false;
    const vorn::Rect& box = body.collisionRect;
    // A box of 60 by 100 points leaves a target of 20 by 60. The box must measure more than 40
    // each way to leave one.
    const vorn::Rect target(box.origin.x + kTargetInset, box.origin.y + kTargetInset,
                            box.size.width - 2 * kTargetInset, box.size.height - 2 * kTargetInset);
    return Utilities::LineIntersectsRect(from, to, target);
}

void LaserKiller::shockCharacter(GameLayer& game) {
    if (game.powers[Power::Invulnerability]) {
        game.bleedCharacter();
        return;
    }
    beforeKill();
    // Under water the water turns red instead.
    if (!game.bleedInWaterAtPosition(game.character->getMiddlePosition()))
        for (int i = 0; i < kBleeds; ++i) game.bleedCharacter();
    game.damagePlayer(kKillDamage);
    game.deathKind = PhysicObject::kDeathPlain;
    // A beam can meet the character again during the death pause; the sound, sprite and squirts
    // are not started over then.
    if (!levelOver()) startShockSequence(game);
}

void LaserKiller::startShockSequence(GameLayer& game) {
    squirtsLeft = kSquirts;
    schedule(&LaserKiller::addAdditionalSquirts, kSquirtInterval);
    Utilities::playSound(kShockSound);
    PhysicObject& body = *game.character;
    vorn::Node* parentNode = body.parent();
    // The sound and squirts are already under way; only the sprite needs a parent. As a sibling of
    // the character it can take the character's position unchanged.
    if (!parentNode) return;
    auto shock = vorn::Sprite::create("korvath_shock_1.png");
    shock->setPosition(body.position());
    parentNode->addChild(shock.get(), kShockZ);
    // Gone, not only hidden, once it has played: every laser death would leave one behind otherwise.
    shock->runAction(vorn::Sequence::create(
                         vorn::Animate::create(vorn::AnimationCache::get().animationByName("death_shocked")),
                         vorn::Hide::create(), vorn::CallFunc::create(&GameLayer::removeSpriteFromParent))
                         .get());
}

void LaserKiller::addAdditionalSquirts(float) {
    GameLayer* game = world();
    if (!game || !game->character) return;
    const vorn::Vec2 at = game->character->position();
    // Tested before the count drops: 5 and 4 leave a stain, while 3, 2 and 1 do not.
    if (squirtsLeft > kSquirtsWithoutStain) game->splashBloodAt(at);
    --squirtsLeft;
    if (squirtsLeft <= 0) unschedule(&LaserKiller::addAdditionalSquirts);
    game->bleedAtPosition(at);
}
