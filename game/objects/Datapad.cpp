/*
 * Uses visibility as the datapad's whole state: shown means it can still be taken. Entering and
 * restarting both go through reset, which asks the store, and the update hides the datapad once
 * the character comes near.
 */
#include "game/objects/Datapad.h"

#include "engine/store/Store.h"
#include "game/app/SavedKeys.h"
#include "game/core/GameLayer.h"
#include "game/core/PhysicObject.h"
#include "game/hud/GameHud.h"
#include "game/menus/MenuLevel.h"
#include "game/menus/MenuSubLevel.h"
#include "game/util/Utilities.h"

vorn::RefPtr<Datapad> Datapad::createDatapad(const char* frameName) {
    return create<Datapad>(frameName);
}

void Datapad::onEnter() {
    Item::onEnter();
    reset();
    schedule(&Datapad::updateDatapad);
}

void Datapad::reset() {
    setVisible(false);
    const bool kept =
        vorn::Store::shared().getBool(SavedKeys::datapadLevel(MenuLevel::level, MenuSubLevel::sublevel));
    if (!kept) setVisible(true);
}

void Datapad::updateDatapad(float) {
    GameLayer* game = world();
    if (!game || !game->character) return;
    // A dead character, hidden until the restart, takes nothing on the way.
    const PhysicObject& body = *game->character;
    if (!body.isVisible() || levelOver()) return;
    if (position().distance(body.position()) >= kPickupDistance) return;
    // Tested before the hide below, so the sound and dialog come once although the character may
    // stay near for many frames.
    if (isVisible()) {
        Utilities::playSound(kPickupSound);
        if (GameHud* hud = GameHud::getLayer()) hud->triggerDialog(kPickupDialog);
    }
    setVisible(false);
}
