#include "game/level/LevelBuilder.h"

#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TweenActions.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/store/Store.h"
#include "game/app/SavedKeys.h"
#include "game/core/GameLayer.h"
#include "game/util/Utilities.h"

namespace {

constexpr int kLiquidZ = 1000;
constexpr int kTerrainZ = 255;
constexpr int kDecorationZ = 250;
constexpr int kDoorZ = 250;
constexpr int kSpawnPointZ = 1000;
constexpr int kBossHoleZ = 400;
constexpr int kBossHoleTopZ = 300;
constexpr uint8_t kWaterOpacity = 200;
constexpr int kLiquidVariants = 6;
// Every terrain tile of the art is this size (the asset manifest says so); a tile whose frame is
// missing keeps it, so that its edges still hold the character.
constexpr float kTerrainTileSize = 36;
// The ground line under every level, wider than any level.
constexpr Segment kGroundLine{0, 72, 30000000, 72};

vorn::RefPtr<vorn::Sprite> spriteAt(const std::string& frameName, const Piece& piece) {
    auto sprite = vorn::Sprite::create(frameName);
    sprite->setPosition(piece.position());
    return sprite;
}

// Lava glows red and back, each tile at its own pace of 2 to 6 seconds a half
// cycle.
void startLavaCycle(vorn::Sprite* lava) {
    const float d = float(Utilities::rdm(0, 5) + 2);
    auto cycle = vorn::Sequence::create(vorn::TintTo::create(d, vorn::Color3B{255, 0, 0}),
                                        vorn::TintTo::create(d, vorn::Color3B::white()));
    lava->runAction(vorn::RepeatForever::create(cycle).get());
}

}  // namespace

// Object kinds in placement order. The kinds whose classes are built by the
// object, enemy and boss code take their places in this table among the
// plain-sprite kinds below.
const LevelBuilder::ObjectKind LevelBuilder::kObjectKinds[] = {
    {"it_character", &LevelBuilder::placeStart},         {"it_end", &LevelBuilder::placeEndDoor},
    {"enemy_2_2_spawn", &LevelBuilder::placeSpawnPoint}, {"dragon_body", &LevelBuilder::placeDragonBody},
    {"spider_dead", &LevelBuilder::placeSpiderRemains},  {"boss_1_hole", &LevelBuilder::placeBossHole},
    {"vill_", &LevelBuilder::placeDecoration},
};

LevelBuilder::LevelBuilder(GameLayer& world, int worldNumber, int levelNumber)
    : world_(world), worldNumber_(worldNumber), levelNumber_(levelNumber) {}

void LevelBuilder::build(const vorn::Value& levelData) {
    const vorn::Value& pieces = levelData.get("pieces");
    Piece piece;
    std::string problem;
    for (size_t i = 0; i < pieces.size(); ++i) {
        // The loader has checked every piece; data from elsewhere is checked here
        // as well.
        if (!Piece::read(pieces.at(i), piece, problem)) {
            vorn::log("level: piece %zu skipped: %s", i, problem.c_str());
            continue;
        }
        placeTerrain(piece);
        for (const ObjectKind& kind : kObjectKinds) {
            if (piece.has(kind.pattern)) (this->*kind.place)(piece);
        }
    }
    buildSegments();
    restoreBloodStains();
}

void LevelBuilder::placeTerrain(const Piece& piece) {
    if (piece.has("gr_lv")) {
        auto lava = spriteAt(Utilities::append("lava_", Utilities::rdm(1, kLiquidVariants), ".png"), piece);
        world_.objectBatch->addChild(lava.get(), kLiquidZ);
        world_.lavaTiles.push_back(lava);
        startLavaCycle(lava.get());
    } else if (piece.has("gr_wt")) {
        auto water = spriteAt(Utilities::append("water_", Utilities::rdm(1, kLiquidVariants), ".png"), piece);
        water->setOpacity(kWaterOpacity);
        world_.objectBatch->addChild(water.get(), kLiquidZ);
        world_.waterTiles.push_back(water);
    } else if (piece.has("gr_")) {
        auto tile = terrainTile(piece);
        world_.terrainTiles.push_back(tile);
        world_.terrainBatch->addChild(tile.get(), kTerrainZ);
        // Counted in this order; the arrays are laid out by kind afterwards.
        const struct {
            bool solid;
            std::vector<vorn::Sprite*>& list;
            int& count;
        } edges[] = {
            {piece.solidTop, floors_, world_.horizontalSegmentCount},
            {piece.solidLeft, leftWalls_, world_.verticalSegmentCount},
            {piece.solidRight, rightWalls_, world_.verticalSegmentCount},
            {piece.solidBottom, ceilings_, world_.horizontalSegmentCount},
        };
        for (const auto& edge : edges) {
            if (!edge.solid) continue;
            edge.list.push_back(tile.get());
            ++edge.count;
        }
    }
}

vorn::RefPtr<vorn::Sprite> LevelBuilder::terrainTile(const Piece& piece) {
    if (vorn::SpriteFrameCache::get().spriteFrameByName(piece.frameName))
        return spriteAt(piece.frameName, piece);
    if (missingTerrainFrames_.insert(piece.frameName).second)
        vorn::log(
            "level %d_%d: no terrain frame \"%s\" in the art; its tiles show nothing and keep %g x %g "
            "for their edges",
            worldNumber_, levelNumber_, piece.frameName.c_str(), double(kTerrainTileSize),
            double(kTerrainTileSize));
    auto tile = vorn::Sprite::create();
    tile->setContentSize({kTerrainTileSize, kTerrainTileSize});
    tile->setPosition(piece.position());
    return tile;
}

void LevelBuilder::placeStart(const Piece& piece) {
    world_.startPosition = piece.position();
}

void LevelBuilder::placeEndDoor(const Piece& piece) {
    auto door = spriteAt(piece.frameName, piece);
    Utilities::runAnimationOnNode(door.get(), "end_door", true);
    const float h = door->contentSize().height;
    world_.endDoorLeft = world_.endDoorRight = float(piece.x);
    world_.endDoorTop = piece.y + h / 2;
    world_.endDoorBottom = piece.y - h / 2;
    world_.objectBatch->addChild(door.get(), kDoorZ, piece.tag);
    world_.endDoor = door.get();
}

void LevelBuilder::placeSpawnPoint(const Piece& piece) {
    auto spawn = spriteAt(piece.frameName, piece);
    spawn->setVisible(false);
    world_.objectBatch->addChild(spawn.get(), kSpawnPointZ, piece.tag);
    world_.enemySpawnPoints.push_back(spawn);
}

void LevelBuilder::placeDragonBody(const Piece& piece) {
    auto body = spriteAt(piece.frameName, piece);
    body->setVisible(false);
    world_.objectBatch->addChild(body.get());
    world_.bossExtraSprite = body.get();
}

void LevelBuilder::placeSpiderRemains(const Piece& piece) {
    auto remains = spriteAt(piece.frameName, piece);
    remains->setVisible(false);
    world_.objectBatch->addChild(remains.get());
    (world_.bossExtraSprite ? world_.bossExtraSprite2 : world_.bossExtraSprite) = remains.get();
}

void LevelBuilder::placeBossHole(const Piece& piece) {
    auto hole = spriteAt(piece.frameName, piece);
    hole->setVisible(false);
    world_.objectBatch->addChild(hole.get(), kBossHoleZ);
    world_.bossHoles.push_back(hole);

    // The hole's upper rim sits flush with the hole's outer side, right for the
    // first kind, left for the second.
    const bool first = piece.has("boss_1_hole_1");
    auto top = vorn::Sprite::create(first ? "boss_1_hole_1_U.png" : "boss_1_hole_2_U.png");
    const float holeHalf = hole->contentSize().width / 2;
    const float topHalf = top->contentSize().width / 2;
    top->setPosition(first ? piece.x + holeHalf - topHalf : piece.x - holeHalf + topHalf, float(piece.y));
    top->setVisible(false);
    world_.objectBatch->addChild(top.get(), kBossHoleTopZ);
    hole->setUserObject(top.get());
}

void LevelBuilder::placeDecoration(const Piece& piece) {
    world_.decorBatch->addChild(spriteAt(piece.frameName, piece).get(), kDecorationZ, piece.tag);
}

void LevelBuilder::buildSegments() {
    std::vector<Segment> horizontal;
    std::vector<Segment> vertical;
    horizontal.reserve(size_t(world_.horizontalSegmentCount) + 1);
    vertical.reserve(size_t(world_.verticalSegmentCount));

    horizontal.push_back(kGroundLine);
    ++world_.horizontalSegmentCount;

    struct Box {
        float left, right, top, bottom, x, y;
    };
    auto box = [](const vorn::Sprite* s) {
        const vorn::Vec2 p = s->position();
        const vorn::Size c = s->contentSize();
        return Box{p.x - c.width / 2, p.x + c.width / 2, p.y + c.height / 2, p.y - c.height / 2, p.x, p.y};
    };
    auto lay = [&box](std::vector<Segment>& out, const std::vector<vorn::Sprite*>& sprites,
                      Segment (*edge)(const Box&)) {
        for (const vorn::Sprite* s : sprites) out.push_back(edge(box(s)));
    };
    lay(horizontal, switchTops_, [](const Box& b) {
        return Segment{b.left + 12, b.y - 4, b.right - 12, b.y - 4};
    });
    lay(horizontal, floors_, [](const Box& b) { return Segment{b.left, b.top, b.right, b.top}; });
    lay(horizontal, ceilings_, [](const Box& b) { return Segment{b.left, b.bottom, b.right, b.bottom}; });
    lay(vertical, leftWalls_, [](const Box& b) { return Segment{b.left, b.top, b.left, b.bottom}; });
    lay(vertical, rightWalls_, [](const Box& b) { return Segment{b.right, b.top, b.right, b.bottom}; });
    GameLayer::physicHoritontal = std::move(horizontal);
    GameLayer::physicVertical = std::move(vertical);
}

void LevelBuilder::restoreBloodStains() {
    vorn::Store& store = vorn::Store::shared();
    int pointer = store.getInt(SavedKeys::bloodPointer(worldNumber_, levelNumber_));
    const int slots = int(world_.bloodStains.size());
    if (pointer < 0 || pointer >= slots) {
        // Only another program writes such a value; the stains themselves are kept.
        vorn::log(
            "level %d_%d: stored stain pointer %d is outside 0..%d, starting "
            "the ring at 0",
            worldNumber_, levelNumber_, pointer, slots - 1);
        pointer = 0;
    }
    world_.bloodStainIndex = pointer;
    for (int i = 0; i < slots; ++i) {
        const vorn::Vec2 stain(float(store.getInt(SavedKeys::bloodX(worldNumber_, levelNumber_, i))),
                               float(store.getInt(SavedKeys::bloodY(worldNumber_, levelNumber_, i))));
        world_.bloodStains[i] = stain;
        if (stain.x != 0) world_.splashBloodAt(stain);
    }
}
