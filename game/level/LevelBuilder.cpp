/*
 * Turns parsed level data into sprites and collision lines inside a GameLayer. Each valid piece
 * first passes through the terrain branch and is then tested against the kind table, so a single
 * piece can yield several nodes. Along the way solid edges are only noted, as sprite pointers in
 * the builder's lists and as counts in the world. Once the walk is over, these notes become
 * segments that replace GameLayer's static arrays. The lists are not cleared between builds and
 * the counts are only ever added to, so each level needs a fresh builder and a world whose counts
 * start at zero.
 */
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
#include "game/level/kinds/LevelFacts.h"
#include "game/util/Utilities.h"

using levelkinds::ObjectKind;

namespace {

// This orders liquids among the children of the object batch, while kTerrainZ orders tiles in the
// terrain batch. The two numbers are not compared with each other, because the sprites have
// different parents.
constexpr int kLiquidZ = 1000;
constexpr int kTerrainZ = 255;
constexpr uint8_t kWaterOpacity = 200;
constexpr int kLiquidVariants = 6;
// A tile whose frame is missing from the art keeps the tiles' size, so that its edges still hold the
// character.
constexpr float kTerrainTileSize = LevelFacts::kTileSize;
// The ground line under every level, wider than any level.
constexpr Segment kGroundLine{0, float(LevelFacts::kGroundY), float(LevelFacts::kGroundEndX),
                              float(LevelFacts::kGroundY)};

vorn::RefPtr<vorn::Sprite> spriteAt(const std::string& frameName, const Piece& piece) {
    auto sprite = vorn::Sprite::create(frameName);
    sprite->setPosition(piece.position());
    return sprite;
}

// Lava glows red and back, each tile at its own pace of 2 to 6 seconds a half
// cycle.
void startLavaCycle(vorn::Sprite* lava) {
    // The pace is drawn once and used for both tints, so the halves stay equal: a draw of 3 gives
    // 5 seconds to red and 5 back, a cycle of 10.
    const float d = float(Utilities::rdm(0, 5) + 2);
    auto cycle = vorn::Sequence::create(vorn::TintTo::create(d, vorn::Color3B{255, 0, 0}),
                                        vorn::TintTo::create(d, vorn::Color3B::white()));
    lava->runAction(vorn::RepeatForever::create(cycle).get());
}

}  // namespace

// There is one flag per row of the kind table, all false, because placeObject indexes them by the
// row's position.
LevelBuilder::LevelBuilder(GameLayer& world, int worldNumber, int levelNumber)
    : world_(world),
      worldNumber_(worldNumber),
      levelNumber_(levelNumber),
      reportedMissing_(levelkinds::objectKinds().size(), false) {}

// The order matters: buildSegments reads the edge lists that the walk fills, so it cannot run
// earlier. A bad piece is logged and skipped without stopping the level. The one Piece object is
// reused for every entry, so no step may keep a reference to it past its own call.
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
        // Every row is tested on its own: a name holding two patterns makes two things.
        for (const ObjectKind& kind : levelkinds::objectKinds()) {
            if (levelkinds::matches(kind, piece.frameName) && levelkinds::appliesInWorld(kind, worldNumber_))
                placeObject(kind, piece);
        }
    }
    buildSegments();
    restoreBloodStains();
}

// The lava and water patterns are tested before the plain "gr_", which their names contain as
// well; tested first, "gr_" would turn liquids into solid tiles. Liquids add no edges, whatever
// solid flags the piece carries.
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
        // A tile joins one list per solid side. One that is solid on top and on the left goes into
        // floors_ and leftWalls_ and raises both the horizontal and the vertical count by one.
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
    // The insert reports true only the first time a name is seen, which limits the log to one line
    // per missing frame however many tiles use it.
    if (missingTerrainFrames_.insert(piece.frameName).second)
        vorn::log(
            "level %d_%d: no terrain frame \"%s\" in the art; its tiles show nothing and keep %g x %g "
            "for their edges",
            worldNumber_, levelNumber_, piece.frameName.c_str(), double(kTerrainTileSize),
            double(kTerrainTileSize));
    // A sprite without a frame has no useful size of its own. It is set by hand because
    // buildSegments works out the edges from the content size.
    auto tile = vorn::Sprite::create();
    tile->setContentSize({kTerrainTileSize, kTerrainTileSize});
    tile->setPosition(piece.position());
    return tile;
}

// The row's data does the common part (node, parent, z-order, tag, animation, lists); the kind's own
// steps do the rest. Until a kind's class exists its pieces show as plain sprites of their frame, so that
// the level looks right, but join no list and get no field: the world would take them for objects.
void LevelBuilder::placeObject(const ObjectKind& kind, const Piece& piece) {
    const KindPlacement* how = placementOf(kind);
    // A kind without a parent makes no node, so its dress step receives a null one and may use
    // only the piece, as recordStart does.
    if (kind.parent == levelkinds::Parent::None) {
        if (how && how->dress) (this->*how->dress)({kind, piece, nullptr});
        return;
    }
    const bool asClass = kind.className && how && how->create;
    if (kind.className && !asClass) {
        // The row number comes from the address of the kind, so the reference must point into the
        // table itself; a copied ObjectKind would give a meaningless index.
        const size_t row = size_t(&kind - levelkinds::objectKinds().data());
        if (!reportedMissing_[row]) {
            reportedMissing_[row] = true;
            vorn::log("level %d_%d: %s pieces (\"%s\") show as plain sprites; the game has no %s yet",
                      worldNumber_, levelNumber_, kind.pattern, piece.frameName.c_str(), kind.className);
        }
    }
    const std::string frame = how && how->frame ? (this->*how->frame)(piece) : piece.frameName;
    vorn::RefPtr<vorn::Sprite> node = asClass ? how->create(frame.c_str()) : vorn::Sprite::create(frame);
    node->setPosition(piece.position());
    if (kind.animation) {
        if (kind.animationKeepsActions)
            Utilities::runAnimationOnNodeNoStop(node.get(), kind.animation, true);
        else
            Utilities::runAnimationOnNode(node.get(), kind.animation, true);
    }
    if (kind.hidden) node->setVisible(false);
    const Placing placing{kind, piece, node.get()};
    // Entering the stage can run the object's enter handler, so whatever that handler reads must
    // be set before addToParent. The dress and configure steps come afterwards and find the node
    // already in its parent and lists.
    if (asClass && how->prepare) (this->*how->prepare)(placing);
    addToParent(kind, piece, node.get());
    if (asClass || !kind.className) joinLists(kind, node.get());
    if (how && how->dress) (this->*how->dress)(placing);
    // Configure steps cast the node to its class, so they run only for nodes made by the class's
    // factory. Dress steps also run on plain sprites and must make do with what vorn::Sprite
    // offers.
    if (asClass && how->configure) (this->*how->configure)(placing);
}

void LevelBuilder::addToParent(const ObjectKind& kind, const Piece& piece, vorn::Sprite* node) {
    vorn::Node* parent = kind.parent == levelkinds::Parent::TerrainBatch ? world_.terrainBatch
                         : kind.parent == levelkinds::Parent::DecorBatch ? world_.decorBatch
                                                                         : world_.objectBatch;
    // Rows with the default z take the short form of addChild, which leaves the tag rule below
    // unused: such a node does not receive the piece's tag.
    if (kind.defaultZ) {
        parent->addChild(node);
        return;
    }
    switch (kind.tag) {
        case levelkinds::TagRule::Piece:
            parent->addChild(node, kind.z, piece.tag);
            break;
        case levelkinds::TagRule::Shared:
            parent->addChild(node, kind.z, levelkinds::kSharedTag);
            break;
        case levelkinds::TagRule::None:
            parent->addChild(node, kind.z);
            break;
    }
}

void LevelBuilder::joinLists(const ObjectKind& kind, vorn::Sprite* node) {
    for (const char* name : kind.lists) {
        if (!name) continue;
        // Every list name of the table is one of the world's (checked by the kind table test).
        if (NodeList GameLayer::*list = GameLayer::objectList(name)) (world_.*list).push_back(node);
    }
}

// The log reports the value as the piece holds it, while the caller gets the usable one: a divisor
// of 0 is logged as 0 and returned as 1.
int LevelBuilder::paramValue(const ObjectKind& kind, const Piece& piece, const char* name) {
    const levelkinds::Param* entry = levelkinds::findParam(kind, name);
    if (!entry) return 0;
    const int value = levelkinds::slotValue(*entry, piece.param1, piece.param2, piece.param3);
    bool clamped = false;
    const int usable = levelkinds::usableValue(*entry, value, clamped);
    if (clamped) {
        vorn::log("level: piece %d (%s) has %s %d, which the object divides by; 1 is used", piece.tag,
                  piece.frameName.c_str(), name, value);
    }
    return usable;
}

void LevelBuilder::buildSegments() {
    std::vector<Segment> horizontal;
    std::vector<Segment> vertical;
    // The extra place is for the ground line, which is counted only below. Switch tops are already
    // in the count, since addSwitchTop raises it.
    horizontal.reserve(size_t(world_.horizontalSegmentCount) + 1);
    vertical.reserve(size_t(world_.verticalSegmentCount));

    horizontal.push_back(kGroundLine);
    ++world_.horizontalSegmentCount;

    struct Box {
        float left, right, top, bottom, x, y;
    };
    // Positions are sprite centres and y grows upwards. A sprite 40 by 40 at (100, 200) gives left
    // 80, right 120, top 220 and bottom 180.
    auto box = [](const vorn::Sprite* s) {
        const vorn::Vec2 p = s->position();
        const vorn::Size c = s->contentSize();
        return Box{p.x - c.width / 2, p.x + c.width / 2, p.y + c.height / 2, p.y - c.height / 2, p.x, p.y};
    };
    auto lay = [&box](std::vector<Segment>& out, const std::vector<vorn::Sprite*>& sprites,
                      Segment (*edge)(const Box&)) {
        for (const vorn::Sprite* s : sprites) out.push_back(edge(box(s)));
    };
    // The line is shorter than the switch and lies just under its middle. For a switch 60 wide at
    // (100, 50) it runs from x 82 to 118 at y 46.
    lay(horizontal, switchTops_, [](const Box& b) {
        return Segment{b.left + 12, b.y - 4, b.right - 12, b.y - 4};
    });
    lay(horizontal, floors_, [](const Box& b) { return Segment{b.left, b.top, b.right, b.top}; });
    lay(horizontal, ceilings_, [](const Box& b) { return Segment{b.left, b.bottom, b.right, b.bottom}; });
    lay(vertical, leftWalls_, [](const Box& b) { return Segment{b.left, b.top, b.left, b.bottom}; });
    lay(vertical, rightWalls_, [](const Box& b) { return Segment{b.right, b.top, b.right, b.bottom}; });
    // Both arrays are static and replaced whole, so no line of an earlier level survives. The
    // segments are copies of coordinates: moving a tile later does not move its line.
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
    // Every slot is copied, the empty ones too, so that the ring in memory matches the store. An x
    // of 0 marks an empty slot and is not drawn.
    for (int i = 0; i < slots; ++i) {
        const vorn::Vec2 stain(float(store.getInt(SavedKeys::bloodX(worldNumber_, levelNumber_, i))),
                               float(store.getInt(SavedKeys::bloodY(worldNumber_, levelNumber_, i))));
        world_.bloodStains[i] = stain;
        if (stain.x != 0) world_.splashBloodAt(stain);
    }
}
