/*
 * A spinning blade that tests its distance to the character on each update and cuts on contact.
 * onEnter picks the hub and the bloody frame for the current world and starts updateBlade, which
 * keeps the spin going, holds the hub still and looks for contact. A hit goes to cut, which deals
 * the damage and leaves the later blood to timers.
 */
#include "game/objects/Blade.h"

#include "engine/actions/Repeat.h"
#include "engine/actions/TweenActions.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "game/core/GameLayer.h"
#include "game/core/PhysicObject.h"
#include "game/core/Power.h"
#include "game/menus/MenuLevel.h"
#include "game/util/Utilities.h"

namespace {

constexpr int kHubAngles = 360;

}  // namespace

vorn::RefPtr<Blade> Blade::createBlade(const char* frameName) {
    return create<Blade>(frameName);
}

// Worlds 1 and 2 keep the frame the piece was placed with until it turns bloody, while worlds 0
// and 3 replace it in both states.
std::string Blade::frameFor(int world, bool bloody, const std::string& pieceFrame) {
    if (world == 0) return bloody ? "da_blade_0_b.png" : "da_blade_0.png";
    if (world == 3) return bloody ? "da_blade_1_b.png" : "da_blade_1.png";
    if (world == 1 || world == 2) return bloody ? "b_da_blade_02.png" : pieceFrame;
    return pieceFrame;
}

const char* Blade::hubFrame(int world) {
    if (world == 0) return "da_blade_0_c.png";
    if (world == 3) return "da_blade_1_c.png";
    return "bladesHub.png";
}

void Blade::onEnter() {
    Item::onEnter();
    const int worldNumber = MenuLevel::level;
    auto centre = vorn::Sprite::create(hubFrame(worldNumber));
    const vorn::Size size = contentSize();
    centre->setPosition(size.width / 2, size.height / 2);
    addChild(centre.get());
    hub = centre.get();
    hubAngle = Utilities::rdm(0, kHubAngles);
    bloodyFrame_ = vorn::SpriteFrameCache::get().spriteFrameByName(frameFor(worldNumber, true, ""));
    schedule(&Blade::updateBlade);
}

void Blade::updateBlade(float) {
    // Checked on each update, so the spin starts again if the blade's actions were ever stopped.
    if (numberOfRunningActions() == 0)
        runAction(vorn::RepeatForever::create(vorn::RotateBy::create(kTurnSeconds, kTurnDegrees)));
    // The hub is a child and turns with the blade, so the blade's rotation is taken off: for a hub
    // angle of 90 and a blade at 30 it is set to 60 and appears at 90.
    hub->setRotation(float(hubAngle) - rotation());

    GameLayer* game = world();
    if (!game || !game->character) return;
    const PhysicObject& body = *game->character;
    if (!body.isVisible()) return;
    // Contact is a circle around the blade's position, its radius a share of the blade's width,
    // measured to the middle of the body.
    if (body.getMiddlePosition().distance(position()) >= contentSize().width * kReach) return;

    // Bloody from the first touch for the rest of the visit, restarts included.
    if (bloodyFrame_ && !isFrameDisplayed(bloodyFrame_.get())) setSpriteFrame(bloodyFrame_.get());
    if (game->powers[Power::Invulnerability]) {
        // Invulnerable: the character bleeds on every frame of contact and is not harmed.
        game->bleedCharacter();
        return;
    }
    cut(*game);
}

void Blade::cut(GameLayer& game) {
    // Under water the call reddens the water instead of all the spraying.
    if (!game.bleedInWaterAtPosition(game.character->getMiddlePosition())) {
        for (int i = 0; i < kBurstsOnKill; ++i) game.bleedCharacter();
        // Set before the timer starts, since addBloodSpurts counts it down and stops itself at
        // zero: a count of 3 gives three spurts.
        spurtsLeft = kSpurts;
        schedule(&Blade::addBloodSpurts, kSpurtInterval);
        scheduleOnce(&Blade::addBloodSplat, kSplatDelay);
    }
    game.damagePlayer(kDamage);
    game.deathKind = PhysicObject::kDeathPlain;
    // The damage and blood come regardless; just the sound is held back once the level is over.
    if (!levelOver()) Utilities::playSound(kDeathSound);
    game.splashBloodAt(position());
    game.explodeBodyParts(this);
}

void Blade::addBloodSpurts(float) {
    Utilities::playSound(kSpurtSound);
    // The world is fetched anew and checked, as this runs from a timer after the cut.
    if (GameLayer* game = world()) game->bleedAtPosition(position());
    if (--spurtsLeft <= 0) unschedule(&Blade::addBloodSpurts);
}

void Blade::addBloodSplat(float) {
    if (GameLayer* game = world()) game->splashBloodAt(position());
}
