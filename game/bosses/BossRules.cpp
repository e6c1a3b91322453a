/*
 * Shared steps of the boss fights, acting on the game layer and its nodes without state of their
 * own. Stars are used up in two stages: hiding marks a star as spent, and a later sweep takes the
 * hidden ones out of the list, so the list is not altered while it is scanned.
 */
#include "game/bosses/BossRules.h"

#include <algorithm>

#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "game/core/GameScene.h"
#include "game/core/PhysicObject.h"
#include "game/core/ShakeAction.h"
#include "game/objects/Item.h"
#include "game/objects/LaserBase.h"

void BossRules::spendStar(Bullet& star) {
    star.setVisible(false);
    star.stopAllActions();
}

void BossRules::removeSpentStars(GameLayer& game) {
    // Visibility is the only mark looked at, so a star hidden for any other reason is swept out
    // too.
    std::erase_if(game.stars, [](const vorn::RefPtr<vorn::Node>& star) {
        if (star->isVisible()) return false;
        // The list's own reference keeps the star alive through this call; it is dropped only when
        // erase_if removes the entry.
        star->removeFromParent(true);
        return true;
    });
}

void BossRules::killCharacter(GameLayer& game, Item& boss, int damage) {
    // From here the boss gets no scheduled callbacks, so none of them can strike the character
    // again.
    boss.unscheduleAllCallbacks();
    game.damagePlayer(damage);
    game.deathKind = PhysicObject::kDeathPlain;
    game.splashBloodAt(game.character->position());
    game.explodeBodyParts(nullptr);
}

vorn::RefPtr<vorn::FiniteTimeAction> BossRules::thenRemove(
    const vorn::RefPtr<vorn::FiniteTimeAction>& action) {
    // The removal runs after `action` ends, so `action` must be finite.
    return vorn::Sequence::create(action, vorn::CallFunc::create(&GameLayer::removeSpriteFromParent));
}

vorn::Sprite* BossRules::addEffect(vorn::Node& parent, const char* frameName, vorn::Vec2 at,
                                   const vorn::RefPtr<vorn::FiniteTimeAction>& action, int z) {
    auto effect = vorn::Sprite::create(frameName);
    effect->setPosition(at);
    parent.addChild(effect.get(), z);
    effect->runAction(thenRemove(action).get());
    // The parent owns the sprite: the pointer is good only until the action has finished and the
    // sprite is removed.
    return effect.get();
}

void BossRules::showLater(vorn::Sprite* sprite, float delay, const char* what) {
    if (!sprite) {
        vorn::log("boss: the level has no %s to show", what);
        return;
    }
    sprite->runAction(vorn::Sequence::create(vorn::DelayTime::create(delay), vorn::Show::create()).get());
}

void BossRules::disableAllLasers(GameLayer& game) {
    for (const auto& node : game.laserBases)
        if (auto* base = dynamic_cast<LaserBase*>(node.get())) base->disabled = true;
}

void BossRules::startLastingShake(GameLayer& game, float seconds, float strength) {
    GameScene* scene = game.gameScene();
    // The shake repeats forever and so counts as running: a second call adds nothing, and neither
    // does a call while another action runs on the scene.
    if (!scene || scene->numberOfRunningActions() != 0) return;
    scene->runAction(vorn::RepeatForever::create(ShakeAction::actionWithDuration(seconds, strength)));
}
