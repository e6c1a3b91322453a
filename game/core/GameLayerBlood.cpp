// The world layer's lasting blood stains: the ring of stain positions kept for
// the level.

#include "game/core/GameLayer.h"

namespace {

// Stains of the first half second of an attempt are shown but not kept:
// restored stains come back at levelTime 0 and must not be recorded a second
// time.
constexpr float kRecordAfter = 0.5f;

}  // namespace

void GameLayer::splashBloodAt(vorn::Vec2 p) {
    if (levelTime > kRecordAfter) {
        bloodStains[bloodStainIndex] = p;
        bloodStainIndex = (bloodStainIndex + 1) % int(bloodStains.size());
    }
}
