#include "tools/levelc/ObjectKind.h"

namespace levelc {

namespace {

constexpr int kBig = 100000;
constexpr int kDegrees = 360;

// Objects a camera can set off: the game only triggers what it keeps in its reset list.
const std::vector<const char*> kTriggerable = {"it_falling",   "da_enemy_0_0", "da_enemy_0_1", "da_enemy_2_1",
                                               "da_enemy_2_2", "da_enemy_3_1", "small_s_1"};
const std::vector<const char*> kLaserBase = {"it_laser_base"};

// Lower bounds of 1 keep the game away from its divisions: reload 3/fireRate, fuse 2/fuseSpeed, fall
// time distance/(dropSpeed*25), leap 5/jumpSpeed, turning every 1.5/speed. A missile flight lasts
// 15 - missileSpeed/4 seconds, so 60 and more would give it no time at all.
std::vector<ObjectKind> buildKinds() {
    return {
        {"da_turret",
         Role::Plain,
         {{"missileSpeed", 1, 0, 59}, {"fireRate", 2, 1, kBig}, {"baseRotation", 3, -kDegrees, kDegrees}},
         {},
         0,
         0,
         {}},
        {"da_laser_turret",
         Role::Plain,
         {{"sweepAngleB", 1, -kDegrees, kDegrees},
          {"sweepDuration", 2, 1, kBig},
          {"sweepAngleA", 3, -kDegrees, kDegrees}},
         {},
         0,
         0,
         {}},
        {"da_blade", Role::Plain, {}, {}, 0, 0, {}},
        {"it_fireball",
         Role::Plain,
         {{"jumpSpeed", 1, 1, kBig}, {"jumpInterval", 2, 1, kBig}, {"jumpHeight", 3, 0, kBig}},
         {},
         0,
         0,
         {}},
        {"it_character", Role::Start, {}, {}, 0, 0, {}},
        // Only the first link names the partner; a second would never be read.
        {"it_teleporter", Role::Plain, {}, {"it_teleporter"}, 1, 1, {}},
        {"it_warp", Role::Plain, {}, {}, 0, 0, {}},
        {"it_laser_base", Role::Plain, {}, {}, 0, 0, {"1", "2", "3", "4"}},
        {"it_laser_switch", Role::Plain, {}, kLaserBase, 1, kMaxLinks, {}},
        {"it_laser_battery", Role::Plain, {}, kLaserBase, 1, kMaxLinks, {}},
        {"it_end", Role::Exit, {}, {}, 0, 0, {}},
        {"it_trampoline", Role::Plain, {{"strength", 1, 0, kBig}}, {}, 0, 0, {}},
        {"it_mine",
         Role::Plain,
         {{"fuseSpeed", 2, 1, kBig}},
         {},
         0,
         0,
         {"it_mine_1", "it_mine_2", "it_mine_3", "it_mine_4"}},
        {"it_datapad", Role::Datapad, {}, {}, 0, 0, {}},
        {"it_falling", Role::Plain, {{"dropSpeed", 2, 1, kBig}}, {}, 0, 0, {}},
        {"da_enemy_0_0", Role::Plain, {{"speed", 2, 1, kBig}}, {}, 0, 0, {}},
        {"da_enemy_0_1", Role::Plain, {}, {}, 0, 0, {}},
        {"da_enemy_2_1", Role::Plain, {{"speed", 2, 1, kBig}}, {}, 0, 0, {}},
        // A thrower with no spawn point would have nowhere to appear.
        {"da_enemy_2_2", Role::Plain, {}, {"enemy_2_2_spawn"}, 1, kMaxLinks, {}},
        {"enemy_2_2_spawn", Role::Plain, {}, {}, 0, 0, {}},
        {"da_enemy_3_1", Role::Plain, {}, {}, 0, 0, {}},
        {"it_camera", Role::Plain, {}, kTriggerable, 1, kMaxLinks, {}},
        {"it_platform_v",
         Role::Plain,
         {{"down", 1, 0, kBig}, {"speed", 2, 0, kBig}, {"up", 3, 0, kBig}},
         {},
         0,
         0,
         {}},
        {"it_platform_h",
         Role::Plain,
         {{"left", 1, 0, kBig}, {"speed", 2, 0, kBig}, {"right", 3, 0, kBig}},
         {},
         0,
         0,
         {}},
        // One pattern for both dragons: the world the level is played in picks the class.
        {"dragon_1", Role::Plain, {}, {}, 0, 0, {}},
        {"boss_1_1_body", Role::Plain, {}, {}, 0, 0, {}},
        {"boss_1_2_head_1", Role::Plain, {}, {}, 0, 0, {}},
        {"dragon_body", Role::Plain, {}, {}, 0, 0, {}},
        {"boss_2_1_body", Role::Plain, {}, {}, 0, 0, {}},
        {"tunnel_0", Role::Plain, {}, {}, 0, 0, {}},
        {"spider_1", Role::Plain, {}, {}, 0, 0, {}},
        {"evil_korvath_idle", Role::Plain, {}, {}, 0, 0, {}},
        {"spider_dead", Role::Plain, {}, {}, 0, 0, {}},
        {"small_s_1", Role::Plain, {}, {}, 0, 0, {}},
        {"boss_1_hole", Role::Plain, {}, {}, 0, 0, {}},
        {"vill_", Role::Plain, {}, {}, 0, 0, {}},
    };
}

}  // namespace

const std::vector<ObjectKind>& objectKinds() {
    static const std::vector<ObjectKind> kinds = buildKinds();
    return kinds;
}

std::vector<const ObjectKind*> kindsMatching(std::string_view frameName) {
    std::vector<const ObjectKind*> found;
    for (const ObjectKind& kind : objectKinds())
        if (frameName.find(kind.pattern) != std::string_view::npos) found.push_back(&kind);
    return found;
}

bool hasVariant(const ObjectKind& kind, std::string_view frameName) {
    if (kind.variants.empty()) return true;
    for (const char* variant : kind.variants)
        if (frameName.find(variant) != std::string_view::npos) return true;
    return false;
}

}  // namespace levelc
