// Object placement: the kind table row by row as the level format fixes it, every piece of a fixture
// holding one piece of each kind placed as its row says (class, parent, z-order, node tag, world lists
// and fields, kind-specific fields), a name matching two patterns making two things, links past the
// 50th dropped, and the placements registered for exactly the table's rows.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <tuple>
#include <typeinfo>

#include "engine/base/Log.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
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
#include "game/core/GameScene.h"
#include "game/enemies/Enemy_0_1.h"
#include "game/enemies/Enemy_0_2.h"
#include "game/enemies/Enemy_2_1.h"
#include "game/enemies/Enemy_2_2.h"
#include "game/enemies/Enemy_3_1.h"
#include "game/enemies/Enemy_3_2.h"
#include "game/level/LevelBuilder.h"
#include "game/level/LevelFile.h"
#include "game/level/Piece.h"
#include "game/level/kinds/ObjectKinds.h"
#include "game/objects/Blade.h"
#include "game/objects/Camera.h"
#include "game/objects/Datapad.h"
#include "game/objects/FallingObject.h"
#include "game/objects/Fireball.h"
#include "game/objects/GravityPit.h"
#include "game/objects/LaserBase.h"
#include "game/objects/LaserBattery.h"
#include "game/objects/LaserSwitch.h"
#include "game/objects/LaserTurret.h"
#include "game/objects/Mine.h"
#include "game/objects/Platform.h"
#include "game/objects/Teleporter.h"
#include "game/objects/Trampoline.h"
#include "game/objects/Turret.h"
#include "game/support/GameScenario.h"
#include "game/util/Utilities.h"

namespace {

using levelkinds::ObjectKind;

constexpr int kDefaultZ = INT_MIN;  // added without z-order or tag
constexpr int kPieceTag = -2;       // the piece's own tag
constexpr int kNoTag = vorn::Node::kNoTag;

// The placement as the level format fixes it, in its order. Parent: O object batch, T terrain batch,
// D decoration batch, - no node. Worlds: A any, 0 world 0 only, N every world but 0.
struct Row {
    const char* pattern;
    const char* className;
    char worlds;
    char parent;
    int z;
    int tag;
    const char* lists;
    const char* field;
    const char* animation;
    bool hidden;
};

const Row kRows[] = {
    {"da_turret", "Turret", 'A', 'O', -1, 555, "turrets", "", "", false},
    {"da_laser_turret", "LaserTurret", 'A', 'O', -1, 555, "laserTurrets", "", "", false},
    {"da_blade", "Blade", 'A', 'O', 300, 555, "blades", "", "", false},
    {"it_fireball", "Fireball", 'A', 'O', 300, 555, "", "", "fireball", false},
    {"it_character", "", 'A', '-', 0, kNoTag, "", "startPosition", "", false},
    {"it_teleporter", "Teleporter", 'A', 'O', 300, kPieceTag, "teleporters", "", "teleport", false},
    {"it_warp", "GravityPit", 'A', 'O', 250, kPieceTag, "", "", "warp", false},
    {"it_laser_base", "LaserBase", 'A', 'O', 250, kPieceTag, "laserBases", "", "", false},
    {"it_laser_switch", "LaserSwitch", 'A', 'O', 250, kPieceTag, "laserSwitches", "", "", false},
    {"it_laser_battery", "LaserBattery", 'A', 'O', 250, kPieceTag, "laserBatteries", "", "battery", false},
    {"it_end", "", 'A', 'O', 250, kPieceTag, "", "endDoor", "end_door", false},
    {"it_trampoline", "Trampoline", 'A', 'O', 300, kPieceTag, "", "", "", false},
    {"it_mine", "Mine", 'A', 'O', 0, kPieceTag, "mines", "", "", false},
    {"it_datapad", "Datapad", 'A', 'T', 250, kPieceTag, "", "datapad", "datapad", false},
    {"it_falling", "FallingObject", 'A', 'T', -1, kPieceTag, "resettables", "", "", false},
    {"da_enemy_0_0", "Enemy_0_1", 'A', 'O', 1000, kPieceTag, "resettables,enemies", "", "", false},
    {"da_enemy_0_1", "Enemy_0_2", 'A', 'O', 1000, kPieceTag, "resettables,enemies", "", "", false},
    {"da_enemy_2_1", "Enemy_2_1", 'A', 'O', 1000, kPieceTag, "resettables,enemies", "", "", false},
    {"da_enemy_2_2", "Enemy_2_2", 'A', 'O', 1000, kPieceTag, "resettables,enemies", "", "", false},
    {"enemy_2_2_spawn", "", 'A', 'O', 1000, kPieceTag, "enemySpawnPoints", "", "", true},
    {"da_enemy_3_1", "Enemy_3_1", 'A', 'O', 1000, kPieceTag, "resettables,enemies", "", "enemy_3_1_spin",
     false},
    {"it_camera", "Camera", 'A', 'O', 250, kPieceTag, "cameras", "", "", false},
    {"it_platform_v", "Platform", 'A', 'O', 250, kPieceTag, "platforms", "", "", false},
    {"it_platform_h", "Platform", 'A', 'O', 250, kPieceTag, "platforms", "", "", false},
    {"dragon_1", "Boss_0_1", '0', 'O', kDefaultZ, kNoTag, "", "boss", "", false},
    {"boss_1_1_body", "Boss_1_1", 'A', 'O', kDefaultZ, kNoTag, "", "boss", "", false},
    {"boss_1_2_head_1", "Boss_1_2", 'A', 'O', kDefaultZ, kNoTag, "", "boss", "", false},
    {"dragon_1", "Boss_2_2", 'N', 'O', kDefaultZ, kNoTag, "", "boss", "", false},
    {"dragon_body", "", 'A', 'O', kDefaultZ, kNoTag, "", "bossExtraSprite", "", true},
    {"boss_2_1_body", "Boss_2_1", 'A', 'O', kDefaultZ, kNoTag, "", "boss", "", false},
    {"tunnel_0", "Boss_3_1", 'A', 'T', -5, kNoTag, "tunnels", "", "", false},
    {"spider_1", "Boss_3_2", 'A', 'O', kDefaultZ, kNoTag, "enemies", "", "spider_walk", false},
    {"evil_korvath_idle", "Boss_3_3", 'A', 'O', kDefaultZ, kNoTag, "", "cloneBoss", "", false},
    {"spider_dead", "", 'A', 'O', kDefaultZ, kNoTag, "", "bossExtraSprite", "", true},
    {"small_s_1", "Enemy_3_2", 'A', 'O', 0, kPieceTag, "resettables,enemies", "", "spider_mini", false},
    {"boss_1_hole", "", 'A', 'O', 400, kNoTag, "bossHoles", "", "", true},
    {"vill_", "", 'A', 'D', 250, kPieceTag, "", "", "", false},
};

std::string str(const char* text) {
    return text ? text : "";
}

std::string joinedLists(const ObjectKind& kind) {
    std::string out;
    for (const char* list : kind.lists)
        if (list) out += (out.empty() ? "" : ",") + std::string(list);
    return out;
}

std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    for (std::string word; std::getline(in, word, ',');) out.push_back(word);
    return out;
}

TEST(KindTable, EveryRowInItsOrderWithItsClassParentZTagListsAndField) {
    const auto kinds = levelkinds::objectKinds();
    ASSERT_EQ(kinds.size(), std::size(kRows));
    for (size_t i = 0; i < kinds.size(); ++i) {
        const ObjectKind& kind = kinds[i];
        const Row& row = kRows[i];
        SCOPED_TRACE(std::string("row ") + std::to_string(i + 1) + " " + row.pattern);
        EXPECT_STREQ(kind.pattern, row.pattern);
        EXPECT_EQ(str(kind.className), row.className);
        const char worlds = kind.worlds == levelkinds::WorldRule::WorldZeroOnly  ? '0'
                            : kind.worlds == levelkinds::WorldRule::NotWorldZero ? 'N'
                                                                                 : 'A';
        EXPECT_EQ(worlds, row.worlds);
        const char parent = kind.parent == levelkinds::Parent::ObjectBatch    ? 'O'
                            : kind.parent == levelkinds::Parent::TerrainBatch ? 'T'
                            : kind.parent == levelkinds::Parent::DecorBatch   ? 'D'
                                                                              : '-';
        EXPECT_EQ(parent, row.parent);
        if (row.parent != '-') {
            EXPECT_EQ(kind.defaultZ, row.z == kDefaultZ);
            if (row.z != kDefaultZ) {
                EXPECT_EQ(kind.z, row.z);
            }
            const int tag = kind.tag == levelkinds::TagRule::Piece    ? kPieceTag
                            : kind.tag == levelkinds::TagRule::Shared ? levelkinds::kSharedTag
                                                                      : kNoTag;
            if (row.z != kDefaultZ) {
                EXPECT_EQ(tag, row.tag);
            }
        }
        EXPECT_EQ(joinedLists(kind), row.lists);
        EXPECT_EQ(str(kind.field), row.field);
        EXPECT_EQ(str(kind.animation), row.animation);
        EXPECT_EQ(kind.hidden, row.hidden);
        EXPECT_EQ(kind.animationKeepsActions, std::strcmp(row.pattern, "it_fireball") == 0);
    }
}

// The game makes exactly the kinds the table (and so the level compiler) knows, and every world list a
// row names is one of the world's.
TEST(KindTable, EveryRowHasOnePlacementAndEveryPlacementARow) {
    for (const ObjectKind& kind : levelkinds::objectKinds()) {
        EXPECT_NE(LevelBuilder::placementOf(kind), nullptr) << kind.pattern << " " << str(kind.className);
        for (const char* list : kind.lists)
            if (list) {
                EXPECT_NE(GameLayer::objectList(list), nullptr) << kind.pattern << ": " << list;
            }
    }
    for (const LevelBuilder::KindPlacement& placement : LevelBuilder::kindPlacements()) {
        int rows = 0;
        for (const ObjectKind& kind : levelkinds::objectKinds())
            rows += std::strcmp(kind.pattern, placement.pattern) == 0 &&
                    str(kind.className) == str(placement.className);
        EXPECT_EQ(rows, 1) << placement.pattern << " " << str(placement.className);
        // A factory for a plain-sprite row, or steps on a kind that makes no node, would be lost.
        const ObjectKind* kind = nullptr;
        for (const ObjectKind& k : levelkinds::objectKinds())
            if (LevelBuilder::placementOf(k) == &placement) kind = &k;
        if (kind && !kind->className) {
            EXPECT_EQ(placement.create, nullptr) << placement.pattern;
        }
    }
    EXPECT_EQ(LevelBuilder::kindPlacements().size(), levelkinds::objectKinds().size());
}

TEST(KindTable, DivisorsBelowOneAreTakenAsOne) {
    std::vector<std::string> divisors;
    for (const ObjectKind& kind : levelkinds::objectKinds())
        for (const levelkinds::Param& param : kind.params)
            if (param.name && param.divisor) {
                divisors.push_back(std::string(kind.pattern) + "." + param.name);
                EXPECT_GE(param.min, 1) << kind.pattern << "." << param.name << " may be 0 in a source";
                for (const auto& [value, used] : {std::pair{0, 1}, {-3, 1}, {1, 1}, {7, 7}}) {
                    bool clamped = false;
                    EXPECT_EQ(levelkinds::usableValue(param, value, clamped), used);
                    EXPECT_EQ(clamped, value < 1);
                }
            }
    EXPECT_EQ(divisors,
              (std::vector<std::string>{"da_turret.fireRate", "da_laser_turret.sweepDuration",
                                        "it_fireball.jumpSpeed", "it_mine.fuseSpeed", "it_falling.dropSpeed",
                                        "da_enemy_0_0.speed", "da_enemy_2_1.speed"}));
    // A level file from elsewhere: the builder takes 1 and says so.
    Piece turret;
    turret.tag = 12;
    turret.frameName = "da_turret_1.png";
    turret.param1 = 20;
    turret.param2 = 0;
    vorn::clearLogHistory();
    const ObjectKind& turretKind = levelkinds::objectKinds()[0];
    EXPECT_EQ(LevelBuilder::paramValue(turretKind, turret, "fireRate"), 1);
    EXPECT_TRUE(vorn::logContains("piece 12 (da_turret_1.png) has fireRate 0, which the object divides by"));
    EXPECT_EQ(LevelBuilder::paramValue(turretKind, turret, "missileSpeed"), 20);
    EXPECT_EQ(LevelBuilder::paramValue(turretKind, turret, "strength"), 0) << "not a turret's";

    // Platform speeds are used by their size, so none of 0 or below is refused or changed.
    bool clamped = true;
    const levelkinds::Param* speed = levelkinds::findParam(levelkinds::objectKinds()[22], "speed");
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(levelkinds::usableValue(*speed, -2, clamped), -2);
    EXPECT_FALSE(clamped);
}

TEST(KindRules, VariantsDirectionsAndBladeFramesFromTheFrameName) {
    struct NameCase {
        const char* name;
        int laserBase, mine, camera;
    };
    for (const NameCase& c : {NameCase{"it_laser_base_1.png", 1, 0, 0},
                              {"it_laser_base_4_L.png", 4, 0, 3},
                              {"it_laser_base_3_2.png", 3, 0, 2},  // the highest digit, tested in order
                              {"it_laser_base.png", 0, 0, 0},
                              {"it_mine_3.png", 3, 3, 2},
                              {"it_mine_2_it_mine_1.png", 2, 2, 1},  // the last of 1..4 that matches
                              {"it_mine.png", 0, 0, 0},
                              {"it_camera_1.png", 1, 0, 0},
                              {"it_camera_2.png", 2, 0, 1},
                              {"it_camera_4_3.png", 4, 0, 3}}) {
        EXPECT_EQ(LevelBuilder::laserBaseKind(c.name), c.laserBase) << c.name;
        EXPECT_EQ(LevelBuilder::mineVariant(c.name), c.mine) << c.name;
        EXPECT_EQ(LevelBuilder::cameraDirection(c.name), c.camera) << c.name;
    }
    struct BladeCase {
        int world;
        bool bloody;
        const char* frame;
    };
    for (const BladeCase& c : {BladeCase{0, true, "da_blade_0_b.png"},
                               {0, false, "da_blade_0.png"},
                               {3, true, "da_blade_1_b.png"},
                               {3, false, "da_blade_1.png"},
                               {1, true, "b_da_blade_02.png"},
                               {1, false, "da_blade_x.png"},
                               {2, true, "b_da_blade_02.png"},
                               {2, false, "da_blade_x.png"}}) {
        EXPECT_EQ(Blade::frameFor(c.world, c.bloody, "da_blade_x.png"), c.frame)
            << "world " << c.world << (c.bloody ? " bloody" : " clean");
    }
}

// ---- the fixture, placed ----

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

std::vector<Piece> piecesOf(const std::string& text) {
    std::vector<Piece> pieces;
    vorn::RefPtr<vorn::Value> root = LevelFile::parse(text, "fixture");
    EXPECT_TRUE(root);
    if (!root) return pieces;
    const vorn::Value& list = root->get("pieces");
    std::string problem;
    for (size_t i = 0; i < list.size(); ++i) {
        Piece piece;
        EXPECT_TRUE(Piece::read(list.at(i), piece, problem)) << problem;
        pieces.push_back(piece);
    }
    return pieces;
}

// The compiled fixture with pieces appended, as a level file from elsewhere might hold them.
std::string withPieces(std::string json, const std::vector<std::string>& extra) {
    const size_t end = json.rfind("\n]}");
    for (const std::string& piece : extra) json.insert(json.rfind("\n]}"), ",\n" + piece);
    EXPECT_NE(end, std::string::npos);
    return json;
}

const Piece& named(const std::vector<Piece>& pieces, const char* frame, int x) {
    for (const Piece& p : pieces)
        if (p.frameName == frame && p.x == x) return p;
    ADD_FAILURE() << "no piece " << frame << " at x " << x;
    return pieces.front();
}

std::string frameOf(const vorn::Node* node) {
    auto* sprite = dynamic_cast<const vorn::Sprite*>(node);
    return sprite && sprite->spriteFrame() ? sprite->spriteFrame()->name() : "";
}

bool inList(const NodeList& list, const vorn::Node* node) {
    for (const auto& member : list)
        if (member.get() == node) return true;
    return false;
}

// Whether `node` is an object of the named class; only classes the game builds appear here.
bool isClass(const vorn::Node* node, const std::string& className) {
    if (className == "Teleporter") return dynamic_cast<const Teleporter*>(node);
    if (className == "Trampoline") return dynamic_cast<const Trampoline*>(node);
    if (className == "Platform") return dynamic_cast<const Platform*>(node);
    if (className == "Datapad") return dynamic_cast<const Datapad*>(node);
    if (className == "LaserBattery") return dynamic_cast<const LaserBattery*>(node);
    if (className == "LaserBase") return dynamic_cast<const LaserBase*>(node);
    if (className == "LaserSwitch") return dynamic_cast<const LaserSwitch*>(node);
    if (className == "LaserTurret") return dynamic_cast<const LaserTurret*>(node);
    if (className == "Blade") return dynamic_cast<const Blade*>(node);
    if (className == "Mine") return dynamic_cast<const Mine*>(node);
    if (className == "GravityPit") return dynamic_cast<const GravityPit*>(node);
    if (className == "FallingObject") return dynamic_cast<const FallingObject*>(node);
    if (className == "Turret") return dynamic_cast<const Turret*>(node);
    if (className == "Camera") return dynamic_cast<const Camera*>(node);
    if (className == "Fireball") return dynamic_cast<const Fireball*>(node);
    if (className == "Enemy_0_1") return dynamic_cast<const Enemy_0_1*>(node);
    if (className == "Enemy_2_1") return dynamic_cast<const Enemy_2_1*>(node);
    if (className == "Enemy_0_2") return dynamic_cast<const Enemy_0_2*>(node);
    if (className == "Enemy_2_2") return dynamic_cast<const Enemy_2_2*>(node);
    if (className == "Enemy_3_1") return dynamic_cast<const Enemy_3_1*>(node);
    if (className == "Enemy_3_2") return dynamic_cast<const Enemy_3_2*>(node);
    if (className == "Boss_0_1") return dynamic_cast<const Boss_0_1*>(node);
    if (className == "Boss_1_1") return dynamic_cast<const Boss_1_1*>(node);
    if (className == "Boss_1_2") return dynamic_cast<const Boss_1_2*>(node);
    if (className == "Boss_2_2") return dynamic_cast<const Boss_2_2*>(node);
    if (className == "Boss_3_2") return dynamic_cast<const Boss_3_2*>(node);
    if (className == "Boss_3_3") return dynamic_cast<const Boss_3_3*>(node);
    if (className == "Boss_2_1") return dynamic_cast<const Boss_2_1*>(node);
    if (className == "Boss_3_1") return dynamic_cast<const Boss_3_1*>(node);
    ADD_FAILURE() << className << " is built by the game but unknown to this test";
    return false;
}

vorn::Node* worldField(GameLayer& world, const std::string& field) {
    if (field == "endDoor") return world.endDoor;
    if (field == "datapad") return world.datapad;
    if (field == "boss") return world.boss;
    if (field == "cloneBoss") return world.cloneBoss;
    if (field == "bossExtraSprite") return world.bossExtraSprite;
    return nullptr;
}

// The fire lord hides out of reach from its first frame until it shows itself.
bool waitsHidden(const Row& row, const vorn::Node& node) {
    return std::strcmp(row.pattern, "boss_2_1_body") == 0 && dynamic_cast<const Boss_2_1*>(&node) &&
           node.position().x == Boss_2_1::kHiddenAt;
}

struct Placed {
    GameScenario game;
    GameLayer* world = nullptr;
    std::vector<Piece> pieces;

    // `before` runs on the fresh store before the level loads.
    Placed(const std::string& json, int worldNumber, const std::function<void(vorn::Store&)>& before = {}) {
        pieces = piecesOf(json);
        if (before) before(game.store());
        GameScene* scene = game.startLevel(game.writeFile("kinds.vornlevel", json), worldNumber, 1);
        world = scene ? scene->gameLayer : nullptr;
    }

    vorn::Node* batch(char parent) const {
        return parent == 'T' ? world->terrainBatch : parent == 'D' ? world->decorBatch : world->objectBatch;
    }

    // The one child of the row's parent with the row's z-order and tag, found by the piece's tag where
    // it carries it (platforms have moved on by now), else standing at the piece (or above it, for a
    // fireball that has leapt, a dragon that has risen or a spider that has climbed; the fire lord waits
    // out of reach until it shows itself).
    vorn::Sprite* nodeFor(const Row& row, const Piece& piece) const {
        const int z = row.z == kDefaultZ ? 0 : row.z;
        const int tag = row.tag == kPieceTag ? piece.tag : row.tag;
        vorn::Sprite* found = nullptr;
        int count = 0;
        for (const auto& child : batch(row.parent)->children()) {
            const vorn::Vec2 at = child->position();
            const bool rises = dynamic_cast<const Fireball*>(child.get()) ||
                               dynamic_cast<const Dragon*>(child.get()) ||
                               dynamic_cast<const Boss_3_2*>(child.get());
            const bool leapt = rises && at.x == piece.x && at.y >= piece.y;
            const bool here =
                row.tag == kPieceTag || at == piece.position() || leapt || waitsHidden(row, *child);
            if (!here || child->zOrder() != z || child->tag() != tag) continue;
            found = dynamic_cast<vorn::Sprite*>(child.get());
            ++count;
        }
        EXPECT_EQ(count, 1) << row.pattern << " at " << piece.x << "," << piece.y;
        return found;
    }

    // Checks every piece against every row it matches in `worldNumber`; the nodes by "<frame>@<x>#<row>".
    std::map<std::string, vorn::Sprite*> checkRows(int worldNumber) const {
        std::map<std::string, vorn::Sprite*> nodes;
        const vorn::Node* lastBuiltBoss = nullptr;
        for (const Piece& piece : pieces) {
            if (piece.has("gr_")) continue;
            int made = 0;
            for (const Row& row : kRows) {
                if (!piece.has(row.pattern) || row.worlds == (worldNumber == 0 ? 'N' : '0')) continue;
                ++made;
                SCOPED_TRACE(std::string(row.pattern) + " from " + piece.frameName + " at x " +
                             std::to_string(piece.x));
                if (row.parent == '-') {
                    EXPECT_EQ(world->startPosition, piece.position());
                    continue;
                }
                vorn::Sprite* node = nodeFor(row, piece);
                if (!node) continue;
                checkNode(row, node);
                if (std::strcmp(row.field, "boss") == 0 && dynamic_cast<Item*>(node)) lastBuiltBoss = node;
                nodes[piece.frameName + "@" + std::to_string(piece.x) + "#" + row.pattern] = node;
            }
            EXPECT_GE(made, 1) << piece.frameName;
        }
        EXPECT_EQ(world->boss, lastBuiltBoss) << "the last boss built holds the field";
        return nodes;
    }

    // Class, lists, world field, visibility and animation. A kind whose class is not built yet stands
    // as a plain sprite in no list and no field; its row still says where the class's objects go.
    void checkNode(const Row& row, vorn::Sprite* node) const {
        const ObjectKind* kind = nullptr;
        for (const ObjectKind& k : levelkinds::objectKinds())
            if (std::strcmp(k.pattern, row.pattern) == 0 && str(k.className) == row.className) kind = &k;
        ASSERT_NE(kind, nullptr);
        const bool built = *row.className && LevelBuilder::placementOf(*kind)->create;
        const bool real = built || !*row.className;
        if (built)
            EXPECT_TRUE(isClass(node, row.className));
        else
            EXPECT_EQ(typeid(*node), typeid(vorn::Sprite)) << "a plain sprite of its frame";
        const std::vector<std::string> lists = split(row.lists);
        for (const GameLayer::ObjectList& entry : GameLayer::objectLists()) {
            const bool expected = real && std::find(lists.begin(), lists.end(), entry.name) != lists.end();
            EXPECT_EQ(inList(world->*entry.list, node), expected) << entry.name;
        }
        // The spider remains' field depends on what came before (checked apart), and of several bosses
        // the last one built holds `boss` (checkRows).
        const std::string field = row.field;
        if (!field.empty() && std::strcmp(row.pattern, "spider_dead") != 0 && field != "boss") {
            EXPECT_EQ(worldField(*world, field) == node, real) << field;
        }
        // The fireball thrower hides itself until it is woken; the serpent is an unseen controller of the
        // serpents it sends.
        const bool hidesItself = built && (std::strcmp(row.pattern, "da_enemy_2_2") == 0 ||
                                           std::strcmp(row.pattern, "boss_1_2_head_1") == 0);
        EXPECT_EQ(node->isVisible(), !row.hidden && !hidesItself && !waitsHidden(row, *node));
        // Besides the row's animation, a shining laser base runs its own from its first update.
        // So does a dragon, with its flight.
        const bool animatesItself = built && (std::strcmp(row.pattern, "it_laser_base") == 0 ||
                                              std::strcmp(row.pattern, "dragon_1") == 0);
        EXPECT_EQ(node->getActionByTag(Utilities::kAnimationActionTag) != nullptr,
                  *row.animation != 0 || animatesItself);
    }
};

const char* kFixture = "fixture_kinds.vornlevel";

std::string compiledFixture() {
    const std::string text = readFile(GameScenario::fixture(kFixture));
    EXPECT_FALSE(text.empty()) << kFixture;
    return text;
}

void storeStain(vorn::Store& store, int slot, int x, int y) {
    store.setInt(SavedKeys::bloodX(0, 1, slot), x);
    store.setInt(SavedKeys::bloodY(0, 1, slot), y);
}

TEST(LevelKinds, EveryPieceOfTheFixtureIsPlacedAsItsRowSays) {
    const std::string fixture = compiledFixture();
    const std::vector<Piece> compiled = piecesOf(fixture);
    ASSERT_FALSE(compiled.empty());
    // What the compiler refuses in a source, as a level file from elsewhere may hold it: one frame
    // matching two patterns, and a teleporter with 52 links (its partner first).
    const Piece& partner = named(compiled, "it_teleporter_1.png", 1350);
    std::vector<int> links = {partner.tag};
    std::string linkText = std::to_string(partner.tag);
    for (int i = 1; i <= 51; ++i) {
        links.push_back(1000 + i);
        linkText += ", " + std::to_string(1000 + i);
    }
    const std::string json = withPieces(
        fixture, {"[9001, 2, 3, 4, \"it_platform_h_0_it_trampoline.png\", 7000, 300, 0, 0, 0, 0, []]",
                  "[9002, 0, 0, 0, \"it_teleporter_1.png\", 7150, 300, 0, 0, 0, 0, [" + linkText + "]]",
                  "[9003, 0, 0, 0, \"da_enemy_3_1.png\", 7300, 300, 0, 0, 0, 0, []]"});

    vorn::clearLogHistory();
    // A stain in slot 3 within 30 points of the first blade, one in slot 60 (which does not count) on
    // the second.
    Placed placed(json, 0, [](vorn::Store& store) {
        storeStain(store, 3, 770, 310);
        storeStain(store, 60, 900, 300);
    });
    ASSERT_TRUE(placed.world);
    GameLayer& world = *placed.world;
    auto nodes = placed.checkRows(0);
    auto node = [&](const char* frame, int x, const char* pattern) {
        vorn::Sprite* found = nodes[std::string(frame) + "@" + std::to_string(x) + "#" + pattern];
        EXPECT_NE(found, nullptr) << frame << " at " << x;
        return found;
    };

    // Turrets turn to their first angle and stand on a base sprite under them.
    for (auto [frame, x, pattern, angle] : {std::tuple{"da_turret_1.png", 450, "da_turret", 90.0f},
                                            {"da_laser_turret_1.png", 600, "da_laser_turret", 30.0f}}) {
        vorn::Sprite* turret = node(frame, x, pattern);
        ASSERT_TRUE(turret);
        EXPECT_EQ(turret->rotation(), angle) << frame;
        ASSERT_EQ(turret->children().size(), 1u);
        const vorn::Node* base = turret->children()[0].get();
        EXPECT_EQ(frameOf(base), "turret_base_01.png");
        EXPECT_EQ(base->zOrder(), -1);
        EXPECT_EQ(base->position(),
                  vorn::Vec2(turret->contentSize().width / 2, turret->contentSize().height / 2));
    }
    // The watchers' fields from their slots, the camera's way from its frame name and its links.
    auto* turret = dynamic_cast<Turret*>(node("da_turret_1.png", 450, "da_turret"));
    ASSERT_TRUE(turret);
    EXPECT_EQ(std::vector<int>({turret->missileSpeed, turret->fireRate, turret->baseRotation}),
              std::vector<int>({20, 1, 90}));
    auto* fireball = dynamic_cast<Fireball*>(node("it_fireball.png", 1050, "it_fireball"));
    ASSERT_TRUE(fireball);
    EXPECT_EQ(std::vector<int>({fireball->jumpSpeed, fireball->jumpInterval, fireball->jumpHeight}),
              std::vector<int>({5, 3, 3}));
    auto* camera = dynamic_cast<Camera*>(node("it_camera_4.png", 3750, "it_camera"));
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->direction, Camera::kDown);
    EXPECT_EQ(camera->linkedTags.count(), 2);
    EXPECT_EQ(camera->linkedTags.first(), named(compiled, "it_falling_0.png", 2700).tag);

    // Blades: bloody from a stain of the first 50 slots only.
    EXPECT_EQ(frameOf(node("da_blade_0.png", 750, "da_blade")), "da_blade_0_b.png");
    EXPECT_EQ(frameOf(node("da_blade_0.png", 900, "da_blade")), "da_blade_0.png");

    // Teleporters hold their partner's tag; links past the 50th are dropped.
    auto* first = dynamic_cast<Teleporter*>(node("it_teleporter_1.png", 1200, "it_teleporter"));
    auto* second = dynamic_cast<Teleporter*>(node("it_teleporter_1.png", 1350, "it_teleporter"));
    auto* crowded = dynamic_cast<Teleporter*>(node("it_teleporter_1.png", 7150, "it_teleporter"));
    ASSERT_TRUE(first && second && crowded);
    EXPECT_EQ(first->linkedTags.first(), second->tag());
    EXPECT_EQ(first->linkedTags.count(), 1);
    EXPECT_EQ(second->linkedTags.first(), first->tag());
    ASSERT_EQ(crowded->linkedTags.count(), 50);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(crowded->linkedTags[i], links[size_t(i)]) << i;
    EXPECT_FALSE(crowded->linkedTags.contains(links[50]));

    // The switch's top is the first collision line after the ground line.
    vorn::Sprite* switchTop = node("it_laser_switch.png", 1800, "it_laser_switch");
    ASSERT_TRUE(switchTop);
    const float half = switchTop->contentSize().width / 2;
    ASSERT_GE(GameLayer::physicHoritontal.size(), 2u);
    const Segment& top = GameLayer::physicHoritontal[1];
    EXPECT_EQ(std::vector<float>({top.x1, top.y1, top.x2, top.y2}),
              std::vector<float>({1800 - half + 12, 296, 1800 + half - 12, 296}));
    EXPECT_EQ(world.horizontalSegmentCount, int(GameLayer::physicHoritontal.size()));

    // The exit's line runs through the door's middle from its top to its bottom.
    vorn::Sprite* door = node("it_end.png", 2100, "it_end");
    ASSERT_TRUE(door);
    EXPECT_EQ(world.endDoorLeft, 2100);
    EXPECT_EQ(world.endDoorRight, 2100);
    EXPECT_EQ(world.endDoorTop, 300 + door->contentSize().height / 2);
    EXPECT_EQ(world.endDoorBottom, 300 - door->contentSize().height / 2);

    auto* trampoline = dynamic_cast<Trampoline*>(node("it_trampoline.png", 2250, "it_trampoline"));
    ASSERT_TRUE(trampoline);
    EXPECT_EQ(trampoline->strength, 10);

    auto* mine = dynamic_cast<Mine*>(node("it_mine_1.png", 2400, "it_mine"));
    auto* weight = dynamic_cast<FallingObject*>(node("it_falling_0.png", 2700, "it_falling"));
    ASSERT_TRUE(mine && weight);
    EXPECT_EQ(std::tuple(mine->kind, mine->fuseSpeed), std::tuple(1, 2.0f));
    EXPECT_EQ(weight->dropSpeed, 20.0f);

    // Platform tracks in tiles of 36 below and above (left and right of) the piece.
    auto* lift = dynamic_cast<Platform*>(node("it_platform_v_0.png", 3900, "it_platform_v"));
    auto* slider = dynamic_cast<Platform*>(node("it_platform_h_0.png", 4050, "it_platform_h"));
    ASSERT_TRUE(lift && slider);
    EXPECT_EQ(std::tuple(lift->isHorizontal, lift->minLimit, lift->maxLimit, lift->speed),
              std::tuple(false, 300 - 36, 300 + 108, 2));
    EXPECT_EQ(std::tuple(slider->isHorizontal, slider->minLimit, slider->maxLimit, slider->speed),
              std::tuple(true, 4050 - 72, 4050 + 144, 3));

    // One name, two patterns: a horizontal platform and a trampoline at the same point.
    auto* twinPlatform =
        dynamic_cast<Platform*>(node("it_platform_h_0_it_trampoline.png", 7000, "it_platform_h"));
    auto* twinTrampoline =
        dynamic_cast<Trampoline*>(node("it_platform_h_0_it_trampoline.png", 7000, "it_trampoline"));
    ASSERT_TRUE(twinPlatform && twinTrampoline);
    EXPECT_EQ(std::tuple(twinPlatform->minLimit, twinPlatform->maxLimit, twinPlatform->speed),
              std::tuple(7000 - 72, 7000 + 144, 3));
    EXPECT_EQ(twinTrampoline->strength, 2);

    // The dragon body was placed before the spider remains, which go to the second extra sprite.
    EXPECT_EQ(world.bossExtraSprite, node("dragon_body.png", 4650, "dragon_body"));
    EXPECT_EQ(world.bossExtraSprite2, node("spider_dead.png", 5400, "spider_dead"));

    // Boss holes carry their hidden upper part, flush with the hole's outer side.
    for (auto [frame, x, upper, sign] : {std::tuple{"boss_1_hole_1.png", 5700, "boss_1_hole_1_U.png", 1},
                                         {"boss_1_hole_2.png", 5850, "boss_1_hole_2_U.png", -1}}) {
        vorn::Sprite* hole = node(frame, x, "boss_1_hole");
        ASSERT_TRUE(hole);
        auto* part = dynamic_cast<vorn::Sprite*>(hole->userObject());
        ASSERT_TRUE(part) << frame;
        EXPECT_EQ(frameOf(part), upper);
        const float offset = hole->contentSize().width / 2 - part->contentSize().width / 2;
        EXPECT_EQ(part->position(), vorn::Vec2(x + sign * offset, 300));
        EXPECT_EQ(part->parent(), world.objectBatch);
        EXPECT_EQ(part->zOrder(), 300);
        EXPECT_EQ(part->tag(), kNoTag);
        EXPECT_FALSE(part->isVisible());
    }

    // Kinds that exist only as stand-ins are logged once per kind and level, not per piece (the fixture
    // has several pieces of every kind).
    for (const levelkinds::ObjectKind& row : levelkinds::objectKinds()) {
        const LevelBuilder::KindPlacement* how = LevelBuilder::placementOf(row);
        if (!row.className || !how || how->create || !levelkinds::appliesInWorld(row, 0)) continue;
        const std::string said = std::string(row.pattern) + " pieces";
        int lines = 0;
        for (const std::string& line : vorn::logHistory()) lines += line.find(said) != std::string::npos;
        EXPECT_EQ(lines, 1) << row.pattern;
    }
    EXPECT_FALSE(vorn::logContains("Boss_0_1"));
    EXPECT_FALSE(vorn::logContains("Boss_2_2"));
}

// Outside world 0 the dragon is the other class; everything else is placed the same.
TEST(LevelKinds, TheDragonOutsideWorldZeroIsTheOtherRow) {
    vorn::clearLogHistory();
    Placed placed(compiledFixture(), 2);
    ASSERT_TRUE(placed.world);
    placed.checkRows(2);
    EXPECT_FALSE(vorn::logContains("Boss_2_2"));
    EXPECT_FALSE(vorn::logContains("Boss_0_1"));
}

// Later pieces win the single fields; earlier ones stay on screen. The first spider remains take the
// first extra sprite while it is empty, the next ones the second.
TEST(LevelKinds, SingleFieldsKeepTheLaterPiece) {
    const std::string json = R"({"pieces": [
[1, 0, 0, 0, "it_character.png", 100, 200, 0, 0, 0, 0, []],
[2, 0, 0, 0, "it_character.png", 300, 200, 0, 0, 0, 0, []],
[3, 0, 0, 0, "spider_dead.png", 500, 200, 0, 0, 0, 0, []],
[4, 0, 0, 0, "spider_dead.png", 700, 200, 0, 0, 0, 0, []],
[5, 0, 0, 0, "it_datapad.png", 900, 200, 0, 0, 0, 0, []],
[6, 0, 0, 0, "it_datapad.png", 1100, 200, 0, 0, 0, 0, []],
[7, 0, 0, 0, "it_end.png", 1300, 200, 0, 0, 0, 0, []],
[8, 0, 0, 0, "it_end.png", 1500, 200, 0, 0, 0, 0, []]
]})";
    Placed placed(json, 0);
    ASSERT_TRUE(placed.world);
    GameLayer& world = *placed.world;
    EXPECT_EQ(world.startPosition, vorn::Vec2(300, 200));
    ASSERT_TRUE(world.bossExtraSprite && world.bossExtraSprite2);
    EXPECT_EQ(world.bossExtraSprite->position(), vorn::Vec2(500, 200));
    EXPECT_EQ(world.bossExtraSprite2->position(), vorn::Vec2(700, 200));
    ASSERT_TRUE(world.datapad && world.endDoor);
    EXPECT_EQ(world.datapad->position(), vorn::Vec2(1100, 200));
    EXPECT_EQ(world.endDoor->position(), vorn::Vec2(1500, 200));
    EXPECT_EQ(world.endDoorLeft, 1500);
    int datapads = 0;
    for (const auto& child : world.terrainBatch->children())
        datapads += dynamic_cast<Datapad*>(child.get()) != nullptr;
    EXPECT_EQ(datapads, 2);
}

}  // namespace
