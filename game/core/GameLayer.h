#pragma once
// The world layer of a level: owns the character, the terrain, every level object and the simulation
// state. Exactly one exists while a level runs; objects reach it through GameLayer::getLayer().

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "game/core/Power.h"
#include "game/core/Segment.h"

namespace vorn {
class Node;
class Sprite;
class SpriteBatchNode;
class Touch;
}  // namespace vorn

class Bullet;
class Datapad;
class GameScene;
class Item;
class LaserBattery;
class PhysicObject;
class Platform;

// The world's object lists own their members until the layer leaves the stage.
using NodeList = std::vector<vorn::RefPtr<vorn::Node>>;

// The world's object lists, each named once with its turn in a restart: lists with a turn are reset in
// increasing turn order, the others (0) never. The members, their clearing when the layer leaves the
// stage, the lookup by name for the level builder and the restart order all come from this one list.
#define GAME_LAYER_OBJECT_LISTS(LIST) \
    LIST(stars, 0)                    \
    LIST(terrainTiles, 0)             \
    LIST(enemies, 2)                  \
    LIST(blades, 0)                   \
    LIST(teleporters, 0)              \
    LIST(laserBases, 4)               \
    LIST(laserBatteries, 6)           \
    LIST(laserSwitches, 0)            \
    LIST(cameras, 0)                  \
    LIST(waterTiles, 0)               \
    LIST(resettables, 7)              \
    LIST(platforms, 0)                \
    LIST(turrets, 8)                  \
    LIST(mines, 5)                    \
    LIST(bossHoles, 0)                \
    LIST(enemySpawnPoints, 0)         \
    LIST(bloodSprites, 0)             \
    LIST(laserTurrets, 3)             \
    LIST(lavaTiles, 0)                \
    LIST(tunnels, 1)

class GameLayer : public vorn::Layer {
  public:
    static vorn::RefPtr<GameLayer> create();
    static GameLayer* getLayer() { return layer; }
    // The scene this layer plays in (its parent), or none before it is added.
    GameScene* gameScene() const;

    // The background variant of a world and level: world 0 alternates 1 and 2 over its levels, worlds 1
    // to 3 cycle 1, 2, 3 over theirs, anything else (no such level) is 2.
    static int backgroundVariant(int world, int level);
    // The image files the backgrounds of a level show (the loading screen keeps them decoded).
    static std::vector<std::string> backgroundImages(int world, int level);

    bool init();
    void onEnter() override;
    void onExit() override;
    // Refitted by the scene to a new window: the camera places the world again at the new scale.
    void onWindowResized(vorn::Size previous) override;
    // The layer's own drawing: laser lines. It runs after the children, so that beams show over the
    // terrain and objects they cross; a beam that kills must be seen.
    void drawAfterChildren(vorn::Renderer& renderer, const vorn::AffineTransform& nodeToWorld) override;

    void createCharacter();
    // Puts the level back to its start state after a death, without rebuilding anything.
    void restartLevel();
    // Once per level, after it is built (never on a restart): loads the saved power switches, all off
    // on a level never finished with a time, and makes the powers' one-time changes to the level.
    void applyMods();
    // Moves the exit door to `door` with the exit line the character crosses there.
    void setEndDoorAt(vorn::Vec2 door);
    // End callback of one-shot effect sprites.
    static void removeSpriteFromParent(vorn::Node* node);

    // ---- blood ----
    // One burst of blood drops at the character's middle; nothing once the level is over.
    void bleedCharacter();
    // One burst of blood drops at `p`, level over or not (spurts of blades and enemies).
    void bleedAtPosition(vorn::Vec2 p);
    // A lasting blood stain at `p`, painted onto the terrain tiles around it and recorded in the level's
    // ring once the attempt is under way.
    void splashBloodAt(vorn::Vec2 p);
    // The character bursts into body parts; `killer` (or none) pulls the burst towards itself.
    void explodeBodyParts(vorn::Node* killer);
    // Tints the water around `middle` (the character's middle) red; false, and nothing tinted, when it
    // lies in no water tile.
    bool bleedInWaterAtPosition(vorn::Vec2 middle);
    // The body's burst sprite at `at` in `parent`, playing once and then removed.
    static vorn::Sprite* addBloodsplosion(vorn::Node& parent, vorn::Vec2 at);
    // A stain coordinate as whole points towards zero, kept within the range where a float holds every
    // whole number (a NaN is 0, an empty slot), so no conversion can overflow.
    static int stainCoordinate(float v);
    static constexpr float kStainCoordinateLimit = 16777216;

    // One frame: animation state, damage and death, camera, two simulation steps, exit, falling out.
    void update(float dt) override;
    // Hazards hurt the character through this; more than 254 in all kills at the next frame.
    void damagePlayer(int amount);
    // A short shake of the game scene, unless one is running or the level is finished.
    void shake();

    // ---- attacks (GameLayerAttacks.cpp) ----
    // A star thrown from the character's middle toward `angle` (degrees, counter-clockwise from +x), at
    // most every 0.25 s.
    void throwShuriken(float angle);
    // A star straight ahead, the way the character faces, without the cooldown.
    void attackDistanceStraight();
    // Every frame: stars that meet a wall, a laser battery or a beam, that are spent, or that are far
    // outside the level are taken out of `stars`.
    void checkBullets(float dt);
    // A one-shot explosion at `p`, over the objects.
    void addExplosionAt(vorn::Vec2 p);
    // Cooldown timers.
    void endStopShuriken(float dt);
    void stopCantShoot(float dt);
    void stopForceThrow(float dt);
    void endDoubleTap(float dt);
    // Taps on the world: a first tap fires the powers' shots at once and throws a star where the finger
    // is lifted; a second tap within 0.25 s teleports or builds with the powers that do so.
    bool onTouchBegan(const vorn::Touch& touch) override;
    void onTouchEnded(const vorn::Touch& touch) override;
    // The powers' actions at a point of the world.
    void fireDragonFire(vorn::Vec2 target);
    void fireLaserEyes(vorn::Vec2 target);
    void teleportCharacterTo(vorn::Vec2 p);
    // A solid block in the 36-point grid cell of `p`, with its four collision lines at once.
    void buildBlockAt(vorn::Vec2 p);
    // Attacks are taken only while the level is in play: not over, not paused, not finished.
    bool canAttack() const;

    // The colour picked for this frame's laser lines.
    vorn::Color4F lineColor() const { return lineColor_; }

    // ---- state, in the order the rest of the game documents it ----
    bool levelFinished = false;
    std::array<vorn::Vec2, 100> bloodStains{};
    int bloodStainIndex = 0;
    std::array<bool, Power::Count> powers{};
    float timeSinceDamage = 0;
    int damage = 0;
    int cameraOffsetX = 275;
    int deathKind = 0;
    float gravity = -700;
    float fallSpeed = 0;
    vorn::SpriteBatchNode* objectBatch = nullptr;
    vorn::SpriteBatchNode* terrainBatch = nullptr;
    vorn::SpriteBatchNode* decorBatch = nullptr;
    Datapad* datapad = nullptr;
    Item* boss = nullptr;
    vorn::Sprite* bossExtraSprite = nullptr;
    vorn::Sprite* bossExtraSprite2 = nullptr;
    bool bossDestroyed = false;
    bool inWeb = false;
    bool jumpHeld = false;
    bool trampolineBounce = false;
    float facingScale = 1.0f;
    vorn::Sprite* endDoor = nullptr;
    float endDoorLeft = 0;
    float endDoorTop = 0;
    float endDoorRight = 0;
    float endDoorBottom = 0;
    bool touchRegistered = true;
    PhysicObject* character = nullptr;
#define GAME_LAYER_DECLARE_LIST(name, resetTurn) NodeList name;
    GAME_LAYER_OBJECT_LISTS(GAME_LAYER_DECLARE_LIST)
#undef GAME_LAYER_DECLARE_LIST
    vorn::Sprite* deathMark = nullptr;
    vorn::Vec2 startPosition;
    Platform* platform = nullptr;
    vorn::Layer* farBackground = nullptr;
    vorn::Layer* cloudLayer = nullptr;
    vorn::Layer* villageLayer = nullptr;
    vorn::Vec2 velocity;
    // The clone boss (a Boss_3_3), reset first on a restart.
    Item* cloneBoss = nullptr;
    float levelTime = 0;
    bool canShoot = true;
    int horizontalSegmentCount = 0;
    int verticalSegmentCount = 0;
    float jumpPower = 0;
    bool canWallJump = false;
    bool doubleTap = false;
    bool starReady = true;
    bool leftHeld = false;
    bool rightHeld = false;
    bool forcedLeft = false;
    bool forceThrow = false;
    bool wasOnGround = false;
    bool wasAgainstLeftWall = false;
    bool wasAgainstRightWall = false;
    bool wasAgainstCeiling = false;
    int horizontalSpeed = 0;

    // One of the object lists, as GAME_LAYER_OBJECT_LISTS declares it.
    struct ObjectList {
        const char* name;
        NodeList GameLayer::*list;
        int resetTurn;
    };
    static std::span<const ObjectList> objectLists();
    // The list called `name`, or none.
    static NodeList GameLayer::*objectList(std::string_view name);
    // The lists that a restart resets, in their turn order.
    static std::span<NodeList GameLayer::*const> resetOrder();

    // ---- process-wide ----
    static GameLayer* layer;
    // Developer flag: cleared whenever a level is loaded, never set by the game.
    static bool isDev;
    // The terrain's collision lines, rebuilt by each level parse and kept after the level is gone.
    // Floors and ceilings; element 0 is the ground line.
    static std::vector<Segment> physicHoritontal;
    // Walls.
    static std::vector<Segment> physicVertical;

  private:
    void buildBackgrounds(int world, int level);
    void updateAnimationState();
    void updateCamera(float step);
    void simulationStep(float step);
    // The character crossed the exit door's line in this frame: the level's end has run.
    bool checkLevelExit();

    // GameLayerAttacks.cpp
    void throwStar(float angle, bool spinFast, bool withSound);
    vorn::RefPtr<Bullet> aimShot(const char* frameName, vorn::Vec2 target);
    void launch(Bullet* shot, bool withSound);
    void startThrowPose();
    void faceToward(vorn::Vec2 direction);
    vorn::Vec2 touchInWorld(const vorn::Touch& touch) const;
    // Runs the star tests on one star; true when it is to go.
    bool starStopped(const vorn::Node& star);
    void destroyBattery(LaserBattery& battery);
    // The terrain's bounding box grown by a screen on every side: a star beyond it is gone for good.
    vorn::Rect starBounds();
    void includeInTerrainBounds(const vorn::Rect& box);

    vorn::Color4F lineColor_;
    // The bounding box of the terrain tiles, the start and the exit, and the blocks built since, found
    // the first time a star needs it (the level is built by then) and again if the tiles change.
    vorn::Rect terrainBounds_;
    size_t terrainBoundsTiles_ = 0;
    bool terrainBoundsKnown_ = false;
};
