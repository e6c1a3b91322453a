#pragma once
// Builds a level into the world layer from its parsed file: one walk over the pieces in file order
// creates terrain, lava, water, decoration and objects, then the collision segments are laid out and
// the level's stored blood stains are put back. Objects are placed by the kind table
// (game/level/kinds) and the placements registered in LevelBuilder::kindPlacements().

#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/base/Ref.h"
#include "game/level/Piece.h"
#include "game/level/kinds/ObjectKinds.h"

namespace vorn {
class Node;
class Sprite;
class Value;
}  // namespace vorn

class GameLayer;

class LevelBuilder {
  public:
    LevelBuilder(GameLayer& world, int worldNumber, int levelNumber);

    void build(const vorn::Value& levelData);

    // One piece being placed as one kind: the node is null for a kind that makes none.
    struct Placing {
        const levelkinds::ObjectKind& kind;
        const Piece& piece;
        vorn::Sprite* node;
    };
    using Step = void (LevelBuilder::*)(const Placing&);

    // How the game makes one kind of the table. A kind whose class does not exist yet has no factory:
    // its pieces show as plain sprites of their frame at the kind's parent and z-order.
    struct KindPlacement {
        const char* pattern;
        const char* className = nullptr;  // as in the table; tells the two rows of one pattern apart
        vorn::RefPtr<vorn::Sprite> (*create)(const char* frameName) = nullptr;
        // The frame the node is made from when it is not the piece's own.
        std::string (LevelBuilder::*frame)(const Piece&) const = nullptr;
        // Steps on the node whatever made it: extra sprites, rotations, lines, world fields of sprites.
        Step dress = nullptr;
        // Steps on an object of the class: its fields from the piece, its links, its world field.
        Step configure = nullptr;
        // Steps on an object of the class before it enters the stage: what its enter handler reads.
        Step prepare = nullptr;
    };
    // Every kind's placement, one entry per row of the kind table.
    static std::span<const KindPlacement> kindPlacements();
    // The placement of a table row, or none.
    static const KindPlacement* placementOf(const levelkinds::ObjectKind& kind);

    // The value of the kind's parameter `name` in the piece (0 for a name the kind does not have); a
    // divisor below 1 is taken as 1, with a log line naming the piece.
    static int paramValue(const levelkinds::ObjectKind& kind, const Piece& piece, const char* name);

    // Kind rules read from frame names.
    // The last of 1 to 4 whose digit the name holds (0 for none).
    static int laserBaseKind(std::string_view frameName);
    // 1 to 4 for "it_mine_1" to "it_mine_4" (the last that matches), else 0.
    static int mineVariant(std::string_view frameName);
    // 0, or 1, 2, 3 for a name holding "2", "3", "4" (the last that matches).
    static int cameraDirection(std::string_view frameName);

    // Stains closer than this to a blade make it bloody; only the first slots of the ring count.
    static constexpr float kBloodyBladeDistance = 30;
    static constexpr int kBloodyBladeSlots = 50;

  private:
    void placeTerrain(const Piece& piece);
    // The tile sprite of a terrain piece, an empty tile-sized one when the art lacks its frame.
    vorn::RefPtr<vorn::Sprite> terrainTile(const Piece& piece);
    void placeObject(const levelkinds::ObjectKind& kind, const Piece& piece);
    void addToParent(const levelkinds::ObjectKind& kind, const Piece& piece, vorn::Sprite* node);
    void joinLists(const levelkinds::ObjectKind& kind, vorn::Sprite* node);
    int param(const Placing& placing, const char* name) {
        return paramValue(placing.kind, placing.piece, name);
    }

    // Kind-specific steps (LevelBuilderKinds.cpp).
    std::string bladeFrameFor(const Piece& piece) const;
    void aimTurret(const Placing& p);
    void aimLaserTurret(const Placing& p);
    void addTurretBase(const Placing& p);
    void recordStart(const Placing& p);
    void addSwitchTop(const Placing& p);
    void recordEndDoor(const Placing& p);
    void recordDragonBody(const Placing& p);
    void recordSpiderRemains(const Placing& p);
    void recordCloneBoss(const Placing& p);
    void addBossHoleTop(const Placing& p);
    void configureTeleporter(const Placing& p);
    void configureTurret(const Placing& p);
    void configureCamera(const Placing& p);
    void configureFireball(const Placing& p);
    void configureLaserTurret(const Placing& p);
    void configureLaserBase(const Placing& p);
    void configureLaserSwitch(const Placing& p);
    void configureLaserBattery(const Placing& p);
    void configureTrampoline(const Placing& p);
    void configureMine(const Placing& p);
    void configureFallingObject(const Placing& p);
    void configureMeleeEnemy(const Placing& p);
    void linkFireballThrower(const Placing& p);
    void configureDatapad(const Placing& p);
    // Every boss class: the level's `boss`.
    void configureBoss(const Placing& p);
    void configureVerticalPlatform(const Placing& p);
    void configureHorizontalPlatform(const Placing& p);
    void configurePlatform(const Placing& p, bool horizontal, int at);

    void buildSegments();
    void restoreBloodStains();

    GameLayer& world_;
    int worldNumber_;
    int levelNumber_;
    // Kinds whose missing class has been logged in this level, by table row.
    std::vector<bool> reportedMissing_;
    // Sprites whose edges become collision lines, collected during the walk.
    std::vector<vorn::Sprite*> floors_;
    std::vector<vorn::Sprite*> ceilings_;
    std::vector<vorn::Sprite*> leftWalls_;
    std::vector<vorn::Sprite*> rightWalls_;
    std::vector<vorn::Sprite*> switchTops_;
    // Terrain frames the art lacks, each logged once.
    std::unordered_set<std::string> missingTerrainFrames_;
};
