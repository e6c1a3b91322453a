/*
 * Compares each frame's touch with the last to report a kill or, under invulnerability, bleed
 * once.
 */
#include "game/bosses/LethalContact.h"

#include "game/core/GameLayer.h"
#include "game/core/Power.h"

bool LethalContact::kills(GameLayer& game, bool touching) {
    const bool began = touching && !touching_;
    touching_ = touching;
    if (!game.powers[Power::Invulnerability]) return touching;
    if (began) game.bleedCharacter();
    return false;
}
