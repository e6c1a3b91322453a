/*
 * Moves a lean towards the target's side at a fixed rate, clamped either way.
 */
#include "game/enemies/Enemy.h"

#include <algorithm>

float Enemy::leanTowards(float lean, float x, float targetX, float dt) {
    if (targetX > x) return std::min(lean + kLeanRate * dt, kMaxLean);
    if (targetX < x) return std::max(lean - kLeanRate * dt, -kMaxLean);
    return lean;
}
