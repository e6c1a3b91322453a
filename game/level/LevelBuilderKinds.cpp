// The placements of the kind table's rows: every kind's factory and own steps, registered in one list.
// A kind joins the game with one entry here and its row in game/level/kinds/ObjectKinds.cpp.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/store/Store.h"
#include "game/app/SavedKeys.h"
#include "game/bosses/Boss_0_1.h"
#include "game/bosses/Boss_1_1.h"
#include "game/bosses/Boss_1_2.h"
#include "game/bosses/Boss_2_1.h"
#include "game/bosses/Boss_2_2.h"
#include "game/bosses/Boss_3_1.h"
#include "game/bosses/Boss_3_2.h"
#include "game/bosses/Boss_3_3.h"
#include "game/core/GameLayer.h"
#include "game/enemies/Enemy_0_1.h"
#include "game/enemies/Enemy_0_2.h"
#include "game/enemies/Enemy_2_1.h"
#include "game/enemies/Enemy_2_2.h"
#include "game/enemies/Enemy_3_1.h"
#include "game/enemies/Enemy_3_2.h"
#include "game/level/LevelBuilder.h"
#include "game/level/kinds/LevelFacts.h"
#include "game/objects/Blade.h"
#include "game/objects/Camera.h"
#include "game/objects/Datapad.h"
#include "game/objects/FallingObject.h"
#include "game/objects/Fireball.h"
#include "game/objects/GravityPit.h"
#include "game/objects/Item.h"
#include "game/objects/LaserBase.h"
#include "game/objects/LaserBattery.h"
#include "game/objects/LaserSwitch.h"
#include "game/objects/LaserTurret.h"
#include "game/objects/LinkTable.h"
#include "game/objects/Mine.h"
#include "game/objects/Platform.h"
#include "game/objects/Teleporter.h"
#include "game/objects/Trampoline.h"
#include "game/objects/Turret.h"

namespace {

// A child with a negative z is drawn before its parent, which puts the base under the turret
// although it is the turret's child.
constexpr int kTurretBaseZ = -1;
constexpr int kBossHoleTopZ = 300;

// A class's factory as the builder calls it.
template <auto factory>
vorn::RefPtr<vorn::Sprite> make(const char* frameName) {
    // The factories return pointers to their own classes. Wrapping each in this template gives
    // them all the one signature that KindPlacement::create can hold, with the result converted to
    // a plain sprite pointer.
    return factory(frameName);
}

// The cast is unchecked, so T must be the class the node was made as, or a base of it. This holds
// in prepare and configure steps, which placeObject calls only for factory-made nodes; a dress
// step must not use it.
template <typename T>
T& as(const LevelBuilder::Placing& p) {
    return static_cast<T&>(*p.node);
}

}  // namespace

// The list is a static local, so the returned span and the pointers that placementOf hands out
// stay valid after the call.
std::span<const LevelBuilder::KindPlacement> LevelBuilder::kindPlacements() {
    using B = LevelBuilder;
    // Designated initialisers must follow the order of KindPlacement's fields, and those left out
    // stay null, meaning no such step. A row with just a pattern, such as "vill_", is complete as
    // it is: its pieces are plain sprites with no steps of their own.
    static const KindPlacement placements[] = {
        {.pattern = "da_turret",
         .className = "Turret",
         .create = &make<&Turret::createTurret>,
         .dress = &B::aimTurret,
         .configure = &B::configureTurret},
        {.pattern = "da_laser_turret",
         .className = "LaserTurret",
         .create = &make<&LaserTurret::createLaserTurret>,
         .dress = &B::aimLaserTurret,
         .configure = &B::configureLaserTurret},
        {.pattern = "da_blade",
         .className = "Blade",
         .create = &make<&Blade::createBlade>,
         .frame = &B::bladeFrameFor},
        {.pattern = "it_fireball",
         .className = "Fireball",
         .create = &make<&Fireball::createFireball>,
         .configure = &B::configureFireball},
        {.pattern = "it_character", .dress = &B::recordStart},
        {.pattern = "it_teleporter",
         .className = "Teleporter",
         .create = &make<&Teleporter::createTeleporter>,
         .configure = &B::configureTeleporter},
        {.pattern = "it_warp", .className = "GravityPit", .create = &make<&GravityPit::createGravityPit>},
        {.pattern = "it_laser_base",
         .className = "LaserBase",
         .create = &make<&LaserBase::createLaserBase>,
         .configure = &B::configureLaserBase},
        {.pattern = "it_laser_switch",
         .className = "LaserSwitch",
         .create = &make<&LaserSwitch::createLaserSwitch>,
         .dress = &B::addSwitchTop,
         .configure = &B::configureLaserSwitch},
        {.pattern = "it_laser_battery",
         .className = "LaserBattery",
         .create = &make<&LaserBattery::createLaserBattery>,
         .configure = &B::configureLaserBattery},
        {.pattern = "it_end", .dress = &B::recordEndDoor},
        {.pattern = "it_trampoline",
         .className = "Trampoline",
         .create = &make<&Trampoline::createTrampoline>,
         .configure = &B::configureTrampoline},
        {.pattern = "it_mine",
         .className = "Mine",
         .create = &make<&Mine::createMine>,
         .configure = &B::configureMine},
        {.pattern = "it_datapad",
         .className = "Datapad",
         .create = &make<&Datapad::createDatapad>,
         .configure = &B::configureDatapad},
        {.pattern = "it_falling",
         .className = "FallingObject",
         .create = &make<&FallingObject::createFallingObject>,
         .configure = &B::configureFallingObject},
        {.pattern = "da_enemy_0_0",
         .className = "Enemy_0_1",
         .create = &make<&Enemy_0_1::createEnemy_0_1>,
         .configure = &B::configureMeleeEnemy},
        {.pattern = "da_enemy_2_1",
         .className = "Enemy_2_1",
         .create = &make<&Enemy_2_1::createEnemy_2_1>,
         .configure = &B::configureMeleeEnemy},
        // Ranged and spinning enemies.
        {.pattern = "da_enemy_0_1", .className = "Enemy_0_2", .create = &make<&Enemy_0_2::createEnemy_0_2>},
        {.pattern = "da_enemy_2_2",
         .className = "Enemy_2_2",
         .create = &make<&Enemy_2_2::createEnemy_2_2>,
         .prepare = &B::linkFireballThrower},
        {.pattern = "enemy_2_2_spawn"},
        {.pattern = "da_enemy_3_1", .className = "Enemy_3_1", .create = &make<&Enemy_3_1::createEnemy_3_1>},
        {.pattern = "small_s_1", .className = "Enemy_3_2", .create = &make<&Enemy_3_2::createEnemy_3_2>},
        {.pattern = "it_camera",
         .className = "Camera",
         .create = &make<&Camera::createCamera>,
         .configure = &B::configureCamera},
        {.pattern = "it_platform_v",
         .className = "Platform",
         .create = &make<&Platform::createPlatform>,
         .configure = &B::configureVerticalPlatform},
        {.pattern = "it_platform_h",
         .className = "Platform",
         .create = &make<&Platform::createPlatform>,
         .configure = &B::configureHorizontalPlatform},
        {.pattern = "dragon_1",
         .className = "Boss_0_1",
         .create = &make<&Boss_0_1::createBoss_0_1>,
         .configure = &B::configureBoss},
        {.pattern = "dragon_1",
         .className = "Boss_2_2",
         .create = &make<&Boss_2_2::createBoss_2_2>,
         .configure = &B::configureBoss},
        {.pattern = "dragon_body", .dress = &B::recordDragonBody},
        // The fire lord and the tunnels.
        {.pattern = "boss_2_1_body",
         .className = "Boss_2_1",
         .create = &make<&Boss_2_1::createBoss_2_1>,
         .configure = &B::configureBoss},
        {.pattern = "tunnel_0", .className = "Boss_3_1", .create = &make<&Boss_3_1::createBoss_3_1>},
        {.pattern = "spider_1", .className = "Boss_3_2", .create = &make<&Boss_3_2::createBoss_3_2>},
        {.pattern = "evil_korvath_idle",
         .className = "Boss_3_3",
         .create = &make<&Boss_3_3::createBoss_3_3>,
         .configure = &B::recordCloneBoss},
        {.pattern = "spider_dead", .dress = &B::recordSpiderRemains},
        {.pattern = "boss_1_hole", .dress = &B::addBossHoleTop},
        {.pattern = "vill_"},
        // World 1's bosses: the machine and the serpent.
        {.pattern = "boss_1_1_body",
         .className = "Boss_1_1",
         .create = &make<&Boss_1_1::createBoss_1_1>,
         .configure = &B::configureBoss},
        {.pattern = "boss_1_2_head_1",
         .className = "Boss_1_2",
         .create = &make<&Boss_1_2::createBoss_1_2>,
         .configure = &B::configureBoss},
    };
    return placements;
}

// Pattern and class must both match exactly. The pattern alone would not do, as "dragon_1" stands
// here twice, once for Boss_0_1 and once for Boss_2_2.
const LevelBuilder::KindPlacement* LevelBuilder::placementOf(const levelkinds::ObjectKind& kind) {
    for (const KindPlacement& placement : kindPlacements()) {
        // Class names are compared as text only when both exist; otherwise the pointers are equal
        // only if both are null. An entry without a class therefore never answers for a row that
        // names one.
        const bool sameClass = placement.className && kind.className
                                   ? std::strcmp(placement.className, kind.className) == 0
                                   : placement.className == kind.className;
        if (sameClass && std::strcmp(placement.pattern, kind.pattern) == 0) return &placement;
    }
    // Without an entry placeObject falls back to a plain sprite of the piece's frame, and logs it
    // if the row names a class.
    return nullptr;
}

// The digit may stand anywhere in the name, and since the loop goes upwards the highest one wins:
// "it_laser_base_3.png" gives 3, and a name holding both 1 and 4 gives 4.
int LevelBuilder::laserBaseKind(std::string_view frameName) {
    int kind = 0;
    for (char digit : {'1', '2', '3', '4'})
        if (frameName.find(digit) != std::string_view::npos) kind = digit - '0';
    return kind;
}

// The whole prefix is searched for, so digits elsewhere in the name do not count. "it_mine_3.png"
// gives 3, and "it_mine_12" gives 1, since only "it_mine_1" is found in it.
int LevelBuilder::mineVariant(std::string_view frameName) {
    int variant = 0;
    for (int v = 1; v <= 4; ++v)
        if (frameName.find("it_mine_" + std::to_string(v)) != std::string_view::npos) variant = v;
    return variant;
}

// The result is one less than the digit, so "it_camera_3.png" gives 2. A name with a 1, or with
// none of the digits, keeps direction 0.
int LevelBuilder::cameraDirection(std::string_view frameName) {
    int direction = 0;
    for (char digit : {'2', '3', '4'})
        if (frameName.find(digit) != std::string_view::npos) direction = digit - '1';
    return direction;
}

// The stains are read from the store and not from the world, because blades are placed during the
// walk and restoreBloodStains fills the world's ring only after it. The search ends at the first
// stain that is near enough.
std::string LevelBuilder::bladeFrameFor(const Piece& piece) const {
    const vorn::Store& store = vorn::Store::shared();
    bool bloody = false;
    // The distance must be strictly below 30. For a blade at (100, 100) a stain at (115, 120) is
    // 25 away and counts, while one at (118, 124) is exactly 30 away and does not.
    for (int i = 0; i < kBloodyBladeSlots && !bloody; ++i) {
        const vorn::Vec2 stain(float(store.getInt(SavedKeys::bloodX(worldNumber_, levelNumber_, i))),
                               float(store.getInt(SavedKeys::bloodY(worldNumber_, levelNumber_, i))));
        // An x of 0 is a slot never written: a blade near the origin is not bloody for it.
        bloody = stain.x != 0 && piece.position().distance(stain) < kBloodyBladeDistance;
    }
    return Blade::frameFor(worldNumber_, bloody, piece.frameName);
}

// Turrets stand on a base sprite of their own, drawn under them and turning with them.
void LevelBuilder::addTurretBase(const Placing& p) {
    auto base = vorn::Sprite::create("turret_base_01.png");
    const vorn::Size size = p.node->contentSize();
    // A child's position is measured from its parent's lower left corner, so half the turret's
    // size puts the base at its centre.
    base->setPosition(size.width / 2, size.height / 2);
    p.node->addChild(base.get(), kTurretBaseZ);
}

// This is a dress step and uses only sprite calls. The same baseRotation is stored again as a
// field in configureTurret, so a change to one has to be made in the other.
void LevelBuilder::aimTurret(const Placing& p) {
    p.node->setRotation(float(param(p, "baseRotation")));
    addTurretBase(p);
}

// The turret starts out turned to sweepAngleB, the angle that configureLaserTurret also stores in
// its field of that name.
void LevelBuilder::aimLaserTurret(const Placing& p) {
    p.node->setRotation(float(param(p, "sweepAngleB")));
    addTurretBase(p);
}

// Only the piece is used, so this works with or without a node. If a level holds several such
// pieces, the last one in the file sets the start.
void LevelBuilder::recordStart(const Placing& p) {
    world_.startPosition = p.piece.position();
}

// The switch's top is a floor the character stands on to press it.
void LevelBuilder::addSwitchTop(const Placing& p) {
    // The list entry and the count go together: buildSegments makes one segment per entry, and the
    // world's count has to equal the number of segments laid out.
    switchTops_.push_back(p.node);
    ++world_.horizontalSegmentCount;
}

// The door is kept both as a sprite and as a position, and a later "it_end" piece replaces both.
void LevelBuilder::recordEndDoor(const Placing& p) {
    world_.endDoor = p.node;
    world_.setEndDoorAt(p.piece.position());
}

// The dragon's body shares bossExtraSprite with the spider's remains, but it overwrites the field
// without looking at what is there.
void LevelBuilder::recordDragonBody(const Placing& p) {
    world_.bossExtraSprite = p.node;
}

// This boss goes into a field of its own with its full type and leaves world_.boss untouched,
// unlike the bosses that go through configureBoss.
void LevelBuilder::recordCloneBoss(const Placing& p) {
    world_.cloneBoss = &as<Boss_3_3>(p);
}

// The first piece takes bossExtraSprite and the next one bossExtraSprite2, so file order decides
// which is which. This relies on the first field being null when the level starts; a third piece
// would replace the second.
void LevelBuilder::recordSpiderRemains(const Placing& p) {
    (world_.bossExtraSprite ? world_.bossExtraSprite2 : world_.bossExtraSprite) = p.node;
}

// The hole's upper rim sits flush with the hole's outer side, right for the first kind, left for the
// second; the boss shows both together through the hole's user object.
void LevelBuilder::addBossHoleTop(const Placing& p) {
    const bool first = p.piece.has("boss_1_hole_1");
    auto top = vorn::Sprite::create(first ? "boss_1_hole_1_U.png" : "boss_1_hole_2_U.png");
    const float holeHalf = p.node->contentSize().width / 2;
    const float topHalf = top->contentSize().width / 2;
    // With the hole at x 200, half widths of 50 and 20 put the first kind's rim at 230, where both
    // right edges meet at 250. The second kind's rim comes to 170, where both left edges meet at
    // 150.
    const float x = first ? p.piece.x + holeHalf - topHalf : p.piece.x - holeHalf + topHalf;
    top->setPosition(x, float(p.piece.y));
    top->setVisible(false);
    // The rim is a child of the object batch, not of the hole, so it is placed in level
    // coordinates and has its own z. The hole's user object is the link by which it is found
    // again.
    world_.objectBatch->addChild(top.get(), kBossHoleTopZ);
    p.node->setUserObject(top.get());
}

// A missile flies 15 - speed / 4 seconds: from the table's fastest on it would have no time to fly.
void LevelBuilder::configureTurret(const Placing& p) {
    Turret& turret = as<Turret>(p);
    turret.baseRotation = param(p, "baseRotation");
    turret.fireRate = param(p, "fireRate");
    // The upper limit comes from the table row, so the cap follows the table when that changes.
    // The low end is handled in param, which lifts a divisor below 1 to 1.
    const int fastest = levelkinds::findParam(p.kind, "missileSpeed")->max;
    const int speed = param(p, "missileSpeed");
    if (speed > fastest) {
        vorn::log(
            "level: turret %d (%s) has missileSpeed %d, which leaves its missiles no flight time; %d is used",
            p.piece.tag, p.piece.frameName.c_str(), speed, fastest);
    }
    // The cap applies whether or not the message was logged: with a limit of 50, a speed of 70
    // becomes 50 and one of 30 stays.
    turret.missileSpeed = std::min(speed, fastest);
}

void LevelBuilder::configureCamera(const Placing& p) {
    Camera& camera = as<Camera>(p);
    camera.direction = cameraDirection(p.piece.frameName);
    camera.linkedTags.assign(p.piece.links);
    // The beam's end starts on the camera itself, so the beam has no length until something moves
    // the end.
    camera.beamEnd = camera.position();
}

void LevelBuilder::configureFireball(const Placing& p) {
    Fireball& fireball = as<Fireball>(p);
    fireball.jumpSpeed = param(p, "jumpSpeed");
    fireball.jumpInterval = param(p, "jumpInterval");
    fireball.jumpHeight = param(p, "jumpHeight");
    // The leaping starts last because startLeaping takes no arguments: speed, interval and height
    // have to be in the fields by then.
    fireball.startLeaping();
}

void LevelBuilder::configureLaserTurret(const Placing& p) {
    LaserTurret& turret = as<LaserTurret>(p);
    turret.sweepAngleB = param(p, "sweepAngleB");
    turret.sweepDuration = param(p, "sweepDuration");
    turret.sweepAngleA = param(p, "sweepAngleA");
}

void LevelBuilder::configureLaserBase(const Placing& p) {
    LaserBase& base = as<LaserBase>(p);
    // Kind 0 means that the name holds none of the digits 1 to 4. The base is still placed and
    // listed, and its beam end stays at its own position.
    base.kind = laserBaseKind(p.piece.frameName);
    base.beamEnd = base.position();
    if (base.kind == 0)
        vorn::log("level: laser base %d (%s) names no direction 1 to 4; it shines nowhere", p.piece.tag,
                  p.piece.frameName.c_str());
}

// Links are kept as tags, not looked up as nodes here, because a linked piece may come later in
// the file and not exist yet.
void LevelBuilder::configureLaserSwitch(const Placing& p) {
    as<LaserSwitch>(p).linkedTags.assign(p.piece.links);
}

void LevelBuilder::configureLaserBattery(const Placing& p) {
    as<LaserBattery>(p).linkedTags.assign(p.piece.links);
}

// A teleporter's partner may likewise still be unplaced at this point, so only its tag is
// recorded.
void LevelBuilder::configureTeleporter(const Placing& p) {
    as<Teleporter>(p).linkedTags.assign(p.piece.links);
}

void LevelBuilder::configureTrampoline(const Placing& p) {
    as<Trampoline>(p).strength = param(p, "strength");
}

// Every art set has its frame and fuse animation; a name carrying none (only a level file from elsewhere
// can hold one) gets the first.
void LevelBuilder::configureMine(const Placing& p) {
    Mine& mine = as<Mine>(p);
    const int variant = mineVariant(p.piece.frameName);
    if (variant < Mine::kFirstKind) {
        vorn::log("level %d_%d: piece %d (%s) names no mine kind %d to %d; kind %d is used", worldNumber_,
                  levelNumber_, p.piece.tag, p.piece.frameName.c_str(), Mine::kFirstKind, Mine::kLastKind,
                  Mine::kFirstKind);
    }
    // A variant of 0, which mineVariant returns for a name without a kind, is raised to the first
    // kind; the variants from there up pass unchanged.
    mine.kind = std::max(variant, Mine::kFirstKind);
    mine.fuseSpeed = float(param(p, "fuseSpeed"));
}

void LevelBuilder::configureFallingObject(const Placing& p) {
    as<FallingObject>(p).dropSpeed = float(param(p, "dropSpeed"));
}

// Enemy_0_1 and Enemy_2_1 both use this step, so the cast goes to the base they share. An enemy
// class not derived from MeleeEnemy must not be registered with it.
void LevelBuilder::configureMeleeEnemy(const Placing& p) {
    as<MeleeEnemy>(p).speed = param(p, "speed");
}

// The thrower counts its spawn points as it enters the stage, so its links come first.
void LevelBuilder::linkFireballThrower(const Placing& p) {
    // This is registered as a prepare step. As a configure step it would run after addToParent,
    // when the count has already been taken.
    as<Enemy_2_2>(p).linkedTags.assign(p.piece.links);
}

// The world keeps a single datapad pointer, so with several in a level the last one placed is the
// one it knows.
void LevelBuilder::configureDatapad(const Placing& p) {
    world_.datapad = &as<Datapad>(p);
}

// The bosses registered with this step are reached through their common base Item. Boss_3_1 and
// Boss_3_2 have no configure step and do not set this field, and Boss_3_3 is recorded as
// cloneBoss.
void LevelBuilder::configureBoss(const Placing& p) {
    world_.boss = &as<Item>(p);
}

void LevelBuilder::configureVerticalPlatform(const Placing& p) {
    configurePlatform(p, false, p.piece.y);
}

void LevelBuilder::configureHorizontalPlatform(const Placing& p) {
    configurePlatform(p, true, p.piece.x);
}

// The track runs `down` (`left`) tiles below the piece and `up` (`right`) tiles above it.
void LevelBuilder::configurePlatform(const Placing& p, bool horizontal, int at) {
    Platform& platform = as<Platform>(p);
    // The two table rows name their parameters differently, and the names must match the row:
    // paramValue answers 0 for an unknown name, which would leave the track no length on that
    // side.
    const char* below = horizontal ? "left" : "down";
    const char* above = horizontal ? "right" : "up";
    platform.isHorizontal = horizontal;
    platform.minLimit = at - LevelFacts::kTileSize * param(p, below);
    platform.maxLimit = at + LevelFacts::kTileSize * param(p, above);
    platform.speed = param(p, "speed");
}
