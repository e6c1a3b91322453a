#pragma once
// Turns a level source into the pieces of a ".vornlevel" file: one piece per grid cell that holds
// terrain, lava or water (row by row from the top, left to right), then one per object in source
// order. Tags count up from 1 in that order. A tile's edge is solid where its neighbour is not solid
// terrain; lava and water are never solid. Every rule the game relies on without checking (one start,
// one exit, links that name the right partners, parameters the objects can divide by) is checked here.

#include <string>
#include <vector>

#include "game/level/Piece.h"  // the record the game reads; the compiler fills the same one
#include "game/level/kinds/LevelFacts.h"

namespace levelc {

// Terrain cells are tiles; the bottom grid row stands on the ground line, which the game always adds
// under the whole level.
inline constexpr int kCellSize = LevelFacts::kTileSize;
inline constexpr int kGroundY = LevelFacts::kGroundY;

struct CompiledLevel {
    std::string outputName;  // file name without ".vornlevel", e.g. "0_3" or "fixture_flat"
    std::vector<Piece> pieces;
};

// `fileStem` names the output when the source has no "level" or "name" line. Throws SourceError.
CompiledLevel compileLevel(const std::string& text, const std::string& fileStem);

}  // namespace levelc
