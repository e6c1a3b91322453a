#include "game/objects/Teleporter.h"

#include "engine/base/Log.h"
#include "game/core/GameLayer.h"
#include "game/core/PhysicObject.h"
#include "game/util/Utilities.h"

vorn::RefPtr<Teleporter> Teleporter::createTeleporter(const char* frameName) {
    return create<Teleporter>(frameName);
}

void Teleporter::onEnter() {
    Item::onEnter();
    ready = true;
    schedule(&Teleporter::updateTeleporter);
}

Teleporter* Teleporter::getOtherTeleporter() const {
    const GameLayer* game = world();
    if (!game) return nullptr;
    const int partnerTag = linkedTags.first();
    // No links at all: an empty entry must not match a node that carries no tag.
    if (partnerTag == LinkTable::kEmpty) return nullptr;
    for (const auto& node : game->teleporters) {
        if (node->tag() == partnerTag) return dynamic_cast<Teleporter*>(node.get());
    }
    return nullptr;
}

void Teleporter::canTeleportAgain(float) {
    ready = true;
}

Teleporter* Teleporter::arrivalFor() {
    Teleporter* other = getOtherTeleporter();
    if (!other) {
        // A level file may name a partner that is not there: the teleporter then takes nothing.
        if (!reportedNoPartner_)
            vorn::log("teleporter %d: no teleporter with tag %d to send to; it does nothing", tag(),
                      linkedTags.first());
        reportedNoPartner_ = true;
        return nullptr;
    }
    other->ready = false;
    other->scheduleOnce(&Teleporter::canTeleportAgain, kRestSeconds);
    return other;
}

void Teleporter::updateTeleporter(float) {
    GameLayer* game = world();
    if (!game || !ready || levelOver()) return;
    if (game->character) {
        const PhysicObject& body = *game->character;
        const vorn::Vec2 middle = body.getMiddlePosition();
        const vorn::Size size = body.contentSize();
        const vorn::Rect reach(middle.x - size.width / 2 - kCatchMargin,
                               middle.y - size.height / 2 - kCatchMargin, size.width + 2 * kCatchMargin,
                               size.height + 2 * kCatchMargin);
        if (reach.containsPoint(position())) {
            if (Teleporter* arrival = arrivalFor()) teleportCharacter(*game, *arrival);
        }
    }
    teleportStars(*game);
}

void Teleporter::teleportCharacter(GameLayer& game, Teleporter& arrival) {
    game.character->setPosition(arrival.position());
    game.character->updateRect(1.0f / 60);
    Utilities::playSound(kTeleportSound);
}

void Teleporter::teleportStars(GameLayer& game) {
    const float reach = contentSize().width / 2;
    for (const auto& star : game.stars) {
        // A spent star (swallowed, or spent on an enemy) goes nowhere; the star check takes it out.
        if (!star->isVisible() || star->position().distance(position()) >= reach) continue;
        Teleporter* arrival = arrivalFor();
        if (!arrival) return;
        // Only the position changes: the star flies on as it was thrown.
        star->setPosition(arrival->position());
        Utilities::playSound(kTeleportSound);
    }
}
