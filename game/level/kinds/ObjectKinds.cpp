#include "game/level/kinds/ObjectKinds.h"

namespace levelkinds {

namespace {

constexpr int kDegrees = 360;

// What a camera can set off: it triggers only what the world keeps in its reset list.
constexpr std::array<const char*, 8> kTriggerable = {"it_falling",   "da_enemy_0_0", "da_enemy_0_1",
                                                     "da_enemy_2_1", "da_enemy_2_2", "da_enemy_3_1",
                                                     "small_s_1"};
constexpr std::array<const char*, 8> kLaserBase = {"it_laser_base"};

// Lower bounds of 1 on the divisors keep the objects away from dividing by zero: reload 3 / fireRate,
// leap halves 5 / jumpSpeed, fuse 2 / fuseSpeed, fall time distance / (dropSpeed × 25), turning every
// 1.5 / speed, a sweep half taking sweepDuration seconds. A missile flight lasts 15 − missileSpeed / 4
// seconds, so 60 and more would give it no time at all.
constexpr ObjectKind kKinds[] = {
    {.pattern = "da_turret",
     .className = "Turret",
     .z = -1,
     .tag = TagRule::Shared,
     .lists = {"turrets"},
     .params = {{{"missileSpeed", 1, 0, 59},
                 {"fireRate", 2, 1, kBig, true},
                 {"baseRotation", 3, -kDegrees, kDegrees}}}},
    {.pattern = "da_laser_turret",
     .className = "LaserTurret",
     .z = -1,
     .tag = TagRule::Shared,
     .lists = {"laserTurrets"},
     .params = {{{"sweepAngleB", 1, -kDegrees, kDegrees},
                 {"sweepDuration", 2, 1, kBig, true},
                 {"sweepAngleA", 3, -kDegrees, kDegrees}}}},
    {.pattern = "da_blade", .className = "Blade", .z = 300, .tag = TagRule::Shared, .lists = {"blades"}},
    {.pattern = "it_fireball",
     .className = "Fireball",
     .z = 300,
     .tag = TagRule::Shared,
     .params = {{{"jumpSpeed", 1, 1, kBig, true}, {"jumpInterval", 2, 1, kBig}, {"jumpHeight", 3, 0, kBig}}},
     .animation = "fireball",
     .animationKeepsActions = true},
    {.pattern = "it_character", .parent = Parent::None, .field = "startPosition", .role = Role::Start},
    // Only the first link names the partner; a second would never be read.
    {.pattern = "it_teleporter",
     .className = "Teleporter",
     .z = 300,
     .lists = {"teleporters"},
     .links = {{"it_teleporter"}, 1, 1},
     .animation = "teleport"},
    {.pattern = "it_warp", .className = "GravityPit", .z = 250, .animation = "warp"},
    {.pattern = "it_laser_base",
     .className = "LaserBase",
     .z = 250,
     .lists = {"laserBases"},
     .variants = {"1", "2", "3", "4"}},
    {.pattern = "it_laser_switch",
     .className = "LaserSwitch",
     .z = 250,
     .lists = {"laserSwitches"},
     .links = {kLaserBase, 1, kMaxLinks}},
    {.pattern = "it_laser_battery",
     .className = "LaserBattery",
     .z = 250,
     .lists = {"laserBatteries"},
     .links = {kLaserBase, 1, kMaxLinks},
     .animation = "battery"},
    {.pattern = "it_end", .z = 250, .field = "endDoor", .animation = "end_door", .role = Role::Exit},
    {.pattern = "it_trampoline", .className = "Trampoline", .z = 300, .params = {{{"strength", 1, 0, kBig}}}},
    {.pattern = "it_mine",
     .className = "Mine",
     .z = 0,
     .lists = {"mines"},
     .params = {{{"fuseSpeed", 2, 1, kBig, true}}},
     .variants = {"it_mine_1", "it_mine_2", "it_mine_3", "it_mine_4"}},
    {.pattern = "it_datapad",
     .className = "Datapad",
     .parent = Parent::TerrainBatch,
     .z = 250,
     .field = "datapad",
     .animation = "datapad",
     .role = Role::Datapad},
    {.pattern = "it_falling",
     .className = "FallingObject",
     .parent = Parent::TerrainBatch,
     .z = -1,
     .lists = {"resettables"},
     .params = {{{"dropSpeed", 2, 1, kBig, true}}}},
    {.pattern = "da_enemy_0_0",
     .className = "Enemy_0_1",
     .z = 1000,
     .lists = {"resettables", "enemies"},
     .params = {{{"speed", 2, 1, kBig, true}}}},
    {.pattern = "da_enemy_0_1", .className = "Enemy_0_2", .z = 1000, .lists = {"resettables", "enemies"}},
    {.pattern = "da_enemy_2_1",
     .className = "Enemy_2_1",
     .z = 1000,
     .lists = {"resettables", "enemies"},
     .params = {{{"speed", 2, 1, kBig, true}}}},
    // A thrower with no spawn point would have nowhere to appear.
    {.pattern = "da_enemy_2_2",
     .className = "Enemy_2_2",
     .z = 1000,
     .lists = {"resettables", "enemies"},
     .links = {{"enemy_2_2_spawn"}, 1, kMaxLinks}},
    {.pattern = "enemy_2_2_spawn", .z = 1000, .lists = {"enemySpawnPoints"}, .hidden = true},
    {.pattern = "da_enemy_3_1",
     .className = "Enemy_3_1",
     .z = 1000,
     .lists = {"resettables", "enemies"},
     .animation = "enemy_3_1_spin"},
    // A camera linked to nothing only watches: the machine's arena reads four of them as its markers.
    {.pattern = "it_camera",
     .className = "Camera",
     .z = 250,
     .lists = {"cameras"},
     .links = {kTriggerable, 0, kMaxLinks}},
    // Track lengths in tiles below and above (left and right of) the piece, speed in 40 points a second.
    {.pattern = "it_platform_v",
     .className = "Platform",
     .z = 250,
     .lists = {"platforms"},
     .params = {{{"down", 1, 0, kBig}, {"speed", 2, 0, kBig}, {"up", 3, 0, kBig}}}},
    {.pattern = "it_platform_h",
     .className = "Platform",
     .z = 250,
     .lists = {"platforms"},
     .params = {{{"left", 1, 0, kBig}, {"speed", 2, 0, kBig}, {"right", 3, 0, kBig}}}},
    // One pattern for both dragons: the world the level is played in picks the class.
    {.pattern = "dragon_1",
     .className = "Boss_0_1",
     .worlds = WorldRule::WorldZeroOnly,
     .defaultZ = true,
     .tag = TagRule::None,
     .field = "boss"},
    {.pattern = "boss_1_1_body",
     .className = "Boss_1_1",
     .defaultZ = true,
     .tag = TagRule::None,
     .field = "boss"},
    {.pattern = "boss_1_2_head_1",
     .className = "Boss_1_2",
     .defaultZ = true,
     .tag = TagRule::None,
     .field = "boss"},
    {.pattern = "dragon_1",
     .className = "Boss_2_2",
     .worlds = WorldRule::NotWorldZero,
     .defaultZ = true,
     .tag = TagRule::None,
     .field = "boss"},
    {.pattern = "dragon_body",
     .defaultZ = true,
     .tag = TagRule::None,
     .field = "bossExtraSprite",
     .hidden = true},
    {.pattern = "boss_2_1_body",
     .className = "Boss_2_1",
     .defaultZ = true,
     .tag = TagRule::None,
     .field = "boss"},
    {.pattern = "tunnel_0",
     .className = "Boss_3_1",
     .parent = Parent::TerrainBatch,
     .z = -5,
     .tag = TagRule::None,
     .lists = {"tunnels"}},
    {.pattern = "spider_1",
     .className = "Boss_3_2",
     .defaultZ = true,
     .tag = TagRule::None,
     .lists = {"enemies"},
     .animation = "spider_walk"},
    {.pattern = "evil_korvath_idle",
     .className = "Boss_3_3",
     .defaultZ = true,
     .tag = TagRule::None,
     .field = "cloneBoss"},
    // The first remains go to bossExtraSprite, a second to bossExtraSprite2.
    {.pattern = "spider_dead",
     .defaultZ = true,
     .tag = TagRule::None,
     .field = "bossExtraSprite",
     .hidden = true},
    {.pattern = "small_s_1",
     .className = "Enemy_3_2",
     .z = 0,
     .lists = {"resettables", "enemies"},
     .animation = "spider_mini"},
    {.pattern = "boss_1_hole", .z = 400, .tag = TagRule::None, .lists = {"bossHoles"}, .hidden = true},
    // Decoration, tested after every object kind.
    {.pattern = "vill_", .parent = Parent::DecorBatch, .z = 250},
};

}  // namespace

std::span<const ObjectKind> objectKinds() {
    return kKinds;
}

bool matches(const ObjectKind& kind, std::string_view frameName) {
    return frameName.find(kind.pattern) != std::string_view::npos;
}

bool appliesInWorld(const ObjectKind& kind, int world) {
    switch (kind.worlds) {
        case WorldRule::WorldZeroOnly:
            return world == 0;
        case WorldRule::NotWorldZero:
            return world != 0;
        case WorldRule::Any:
            break;
    }
    return true;
}

bool takesLinks(const ObjectKind& kind) {
    return kind.links.targets[0] != nullptr;
}

const Param* findParam(const ObjectKind& kind, std::string_view name) {
    for (const Param& param : kind.params)
        if (param.name && name == param.name) return &param;
    return nullptr;
}

bool hasVariant(const ObjectKind& kind, std::string_view frameName) {
    if (!kind.variants[0]) return true;
    for (const char* variant : kind.variants)
        if (variant && frameName.find(variant) != std::string_view::npos) return true;
    return false;
}

int slotValue(const Param& param, int param1, int param2, int param3) {
    return param.slot == 1 ? param1 : param.slot == 2 ? param2 : param3;
}

int usableValue(const Param& param, int value, bool& clamped) {
    clamped = param.divisor && value < 1;
    return clamped ? 1 : value;
}

}  // namespace levelkinds
