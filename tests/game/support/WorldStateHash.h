#pragma once
// A digest of everything a replay depends on: the character and the world's simulation state, every
// node of the object and terrain batches (its kind, position, rotation,
// scale, visibility, running actions, an object's own state) and the random generator. Two runs that
// differ in any of these hash differently.

#include <cstdint>

class GameLayer;

uint64_t worldStateHash(const GameLayer& world);
