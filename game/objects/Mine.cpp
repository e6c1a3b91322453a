/*
 * Takes a mine from idle to burning to spent, keeping that state only in its callbacks and
 * visibility. Idle, the update watches the character's distance; lighting the fuse replaces that
 * update with a one-shot explosion; exploding hides the mine, and hidden means spent until a
 * reset. Neighbours are lit through the same fuse method.
 */
#include "game/objects/Mine.h"

#include "game/core/GameLayer.h"
#include "game/core/PhysicObject.h"
#include "game/core/Power.h"
#include "game/util/Utilities.h"

vorn::RefPtr<Mine> Mine::createMine(const char* frameName) {
    return create<Mine>(frameName);
}

void Mine::onEnter() {
    Item::onEnter();
    schedule(&Mine::updateMine);
}

void Mine::reset() {
    // Also drops a burning fuse, which would otherwise blow up the restored mine.
    unscheduleAllCallbacks();
    schedule(&Mine::updateMine);
    stopAllActions();
    Utilities::setFrameOnNode(this, Utilities::append("it_mine_", kind, ".png"));
    setVisible(true);
}

void Mine::updateMine(float) {
    const GameLayer* game = world();
    if (!game || !game->character) return;
    const PhysicObject& body = *game->character;
    if (!body.isVisible() || body.getMiddlePosition().distance(position()) >= kTriggerDistance) return;
    lightFuse(kFuseSeconds / fuseSpeed, kind);
}

void Mine::lightFuse(float seconds, int animationKind) {
    // Ends the distance check, which would relight the fuse every frame, and any fuse already
    // burning: a neighbour's explosion restarts the countdown with its own time.
    unscheduleAllCallbacks();
    scheduleOnce(&Mine::explodeMine, seconds);
    Utilities::runAnimationOnNode(this, Utilities::append("mine_", animationKind, ""), true);
}

void Mine::explodeMine(float) {
    // Already gone off: a neighbour's explosion lights the fuse of a spent mine too.
    if (!isVisible()) return;
    GameLayer* game = world();
    if (!game) return;
    game->addExplosionAt(position());
    game->shake();
    Utilities::playSound(kExplosionSound);
    setVisible(false);
    stopAllActions();

    // Comes before the invulnerability exit, so the chain runs on even when the blast is skipped.
    chainToNeighbours(*game);
    if (game->powers[Power::Invulnerability]) {
        game->bleedCharacter();
        return;
    }
    blast(*game);
}

void Mine::chainToNeighbours(const GameLayer& game) {
    for (const auto& node : game.mines) {
        auto* other = dynamic_cast<Mine*>(node.get());
        if (!other || other == this || other->position().distance(position()) >= kChainDistance) continue;
        other->lightFuse(kChainFuseSeconds / fuseSpeed, kind);
    }
}

void Mine::blast(GameLayer& game) {
    if (!game.character) return;
    const PhysicObject& body = *game.character;
    if (!body.isVisible() || body.getMiddlePosition().distance(position()) >= kBlastDistance) return;
    game.damagePlayer(kDamage);
    game.deathKind = PhysicObject::kDeathPlain;
    if (!levelOver()) Utilities::playSound(kDeathSound);
    game.explodeBodyParts(nullptr);
}
