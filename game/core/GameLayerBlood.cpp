// The world layer's blood: bursts of drops, body parts, red water and the lasting stains, whose ring of
// positions is kept for the level.

#include "game/core/GameLayer.h"

namespace {

// Stains of the first half second of an attempt are shown but not kept:
// restored stains come back at levelTime 0 and must not be recorded a second
// time.
constexpr float kRecordAfter = 0.5f;

}  // namespace

void GameLayer::bleedCharacter() {}

void GameLayer::bleedAtPosition(vorn::Vec2) {}

void GameLayer::splashBloodAt(vorn::Vec2 p) {
    if (levelTime > kRecordAfter) {
        bloodStains[bloodStainIndex] = p;
        bloodStainIndex = (bloodStainIndex + 1) % int(bloodStains.size());
    }
}

void GameLayer::explodeBodyParts(vorn::Node*) {}

bool GameLayer::bleedInWaterAtPosition(vorn::Vec2) {
    return false;
}
