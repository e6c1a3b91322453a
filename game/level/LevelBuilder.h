#pragma once
// Builds a level into the world layer from its parsed file: one walk over the pieces in file order
// creates terrain, lava, water, decoration and objects, then the collision segments are laid out and
// the level's stored blood stains are put back.

#include <string>
#include <unordered_set>
#include <vector>

#include "engine/base/Ref.h"
#include "game/level/Piece.h"

namespace vorn {
class Sprite;
class Value;
}  // namespace vorn

class GameLayer;

class LevelBuilder {
  public:
    LevelBuilder(GameLayer& world, int worldNumber, int levelNumber);

    void build(const vorn::Value& levelData);

    // One row of the object placement: every piece whose frame name contains `pattern` goes through
    // `place`. Rows are tried in table order and independently of each other.
    struct ObjectKind {
        const char* pattern;
        void (LevelBuilder::*place)(const Piece&);
    };

  private:
    void placeTerrain(const Piece& piece);
    vorn::RefPtr<vorn::Sprite> terrainTile(const Piece& piece);
    void placeStart(const Piece& piece);
    void placeEndDoor(const Piece& piece);
    void placeSpawnPoint(const Piece& piece);
    void placeDragonBody(const Piece& piece);
    void placeSpiderRemains(const Piece& piece);
    void placeBossHole(const Piece& piece);
    void placeDecoration(const Piece& piece);

    void buildSegments();
    void restoreBloodStains();

    static const ObjectKind kObjectKinds[];

    GameLayer& world_;
    int worldNumber_;
    int levelNumber_;
    // Sprites whose edges become collision lines, collected during the walk.
    std::vector<vorn::Sprite*> floors_;
    std::vector<vorn::Sprite*> ceilings_;
    std::vector<vorn::Sprite*> leftWalls_;
    std::vector<vorn::Sprite*> rightWalls_;
    std::vector<vorn::Sprite*> switchTops_;
    // Terrain frames the art lacks, each logged once.
    std::unordered_set<std::string> missingTerrainFrames_;
};
