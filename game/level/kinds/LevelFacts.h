#pragma once
// Facts of the level format that the game and the level compiler both build on. Plain constants, no
// engine, so that tools/levelc reads the same ones.

namespace LevelFacts {

// Terrain tiles are squares of this side; object tracks and heights are counted in it too.
inline constexpr int kTileSize = 36;

// The ground line under every level: a floor at y = 72 from x = 0 far past the end of any level.
inline constexpr int kGroundY = 72;
inline constexpr int kGroundEndX = 30000000;

// Worlds 0 to 3; world 0 (the training) has levels 1 to 5, the others 1 to 30.
inline constexpr int kWorlds = 4;
inline constexpr int kTrainingLevels = 5;
inline constexpr int kLevelsPerWorld = 30;

// The number of levels of `world`; 0 for a world that does not exist.
constexpr int levelsInWorld(int world) {
    if (world == 0) return kTrainingLevels;
    return world >= 1 && world < kWorlds ? kLevelsPerWorld : 0;
}

constexpr bool isLevel(int world, int level) {
    return level >= 1 && level <= levelsInWorld(world);
}

inline constexpr int kLevels = kTrainingLevels + (kWorlds - 1) * kLevelsPerWorld;

}  // namespace LevelFacts
