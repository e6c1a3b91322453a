#include "game/core/GameLayer.h"

#include <cmath>

#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/store/Store.h"
#include "game/app/SavedKeys.h"
#include "game/bosses/Boss_3_3.h"
#include "game/core/GameScene.h"
#include "game/core/PhysicObject.h"
#include "game/core/ShakeAction.h"
#include "game/menus/MenuLevel.h"
#include "game/menus/MenuSubLevel.h"
#include "game/objects/Datapad.h"
#include "game/objects/Item.h"
#include "game/objects/LaserBase.h"
#include "game/objects/LaserTurret.h"
#include "game/util/Utilities.h"

GameLayer* GameLayer::layer = nullptr;
bool GameLayer::isDev = false;
std::vector<Segment> GameLayer::physicHoritontal;
std::vector<Segment> GameLayer::physicVertical;

namespace {

// The world layer and the HUD both register at this priority; the HUD,
// registered later, sees a touch first.
constexpr int kTouchPriority = 1;

constexpr float kBaseBeamWidth = 6;
constexpr float kTurretBeamWidth = 10;
constexpr float kCloneBeamWidth = 10;

#define GAME_LAYER_LIST_ENTRY(name, resetTurn) GameLayer::ObjectList{#name, &GameLayer::name, resetTurn},
constexpr GameLayer::ObjectList kObjectLists[] = {GAME_LAYER_OBJECT_LISTS(GAME_LAYER_LIST_ENTRY)};
#undef GAME_LAYER_LIST_ENTRY

constexpr size_t countResetLists() {
    size_t n = 0;
    for (const auto& entry : kObjectLists) n += entry.resetTurn > 0;
    return n;
}

// The lists with a turn, in turn order (a list's turn is its place, so two lists never share one).
constexpr std::array<NodeList GameLayer::*, countResetLists()> sortResetLists() {
    std::array<NodeList GameLayer::*, countResetLists()> order{};
    for (const auto& entry : kObjectLists)
        if (entry.resetTurn > 0) order[size_t(entry.resetTurn - 1)] = entry.list;
    return order;
}
constexpr auto kResetOrder = sortResetLists();
static_assert(
    [] {
        for (auto list : kResetOrder)
            if (!list) return false;
        return true;
    }(),
    "the restart turns of the object lists must run 1, 2, 3, ... without a gap");

void resetItem(Item* item) {
    if (item) item->reset();
}

}  // namespace

std::span<const GameLayer::ObjectList> GameLayer::objectLists() {
    return kObjectLists;
}

NodeList GameLayer::*GameLayer::objectList(std::string_view name) {
    for (const ObjectList& entry : kObjectLists)
        if (name == entry.name) return entry.list;
    return nullptr;
}

std::span<NodeList GameLayer::*const> GameLayer::resetOrder() {
    return kResetOrder;
}

vorn::RefPtr<GameLayer> GameLayer::create() {
    auto created = vorn::make<GameLayer>();
    if (!created->init()) return nullptr;
    return created;
}

GameScene* GameLayer::gameScene() const {
    return dynamic_cast<GameScene*>(parent());
}

bool GameLayer::init() {
    vorn::Store::shared().setBool(SavedKeys::isInGame, true);

    // Terrain draws over decoration: both at z 200, terrain added later.
    auto objects = vorn::SpriteBatchNode::create("blocks01.png");
    auto decor = vorn::SpriteBatchNode::create("blocks02.png");
    auto terrain = vorn::SpriteBatchNode::create("blocks01.png");
    objectBatch = objects.get();
    decorBatch = decor.get();
    terrainBatch = terrain.get();
    addChild(objectBatch, 500);
    addChild(decorBatch, 200);
    addChild(terrainBatch, 200);

    scheduleUpdate();
    // Scheduled here, before any object or the character exists: the star check runs ahead of all
    // their callbacks in every frame.
    schedule(&GameLayer::checkBullets);
    registerForTouches(kTouchPriority, true);
    return true;
}

void GameLayer::onEnter() {
    vorn::Layer::onEnter();
    const int world = MenuLevel::level;
    const int level = MenuSubLevel::sublevel;

    GameScene* scene = gameScene();
    if (scene && world == 1 && level == 30 && scene->numberOfRunningActions() == 0) {
        scene->runAction(ShakeAction::actionWithDuration(2.0f, 25).get());
    }

    auto far = vorn::Layer::create();
    auto clouds = vorn::Layer::create();
    auto village = vorn::Layer::create();
    farBackground = far.get();
    cloudLayer = clouds.get();
    villageLayer = village.get();
    addChild(farBackground, -3);
    addChild(cloudLayer, -4);
    addChild(villageLayer, -2);

    buildBackgrounds(world, level);

    layer = this;
    createCharacter();
    vorn::Director::get().purgeCachedData();
}

void GameLayer::onExit() {
    // Fast or slow time ends with the level: the menus and the next level run at normal speed.
    vorn::Director::get().scheduler().setTimeScale(1.0f);
    for (const ObjectList& entry : kObjectLists) (this->*entry.list).clear();
    if (touchRegistered) unregisterForTouches();
    if (layer == this) layer = nullptr;
    vorn::Layer::onExit();
}

void GameLayer::createCharacter() {
    auto body = PhysicObject::create("it_character.png");
    character = body.get();
    if (vorn::Texture* texture = character->texture()) texture->setFilter(vorn::TextureFilter::Nearest);
    character->setPosition(startPosition);
    objectBatch->addChild(character, 255);
    Utilities::runAnimationOnNode(character, "korvath_idle", true);
}

void GameLayer::restartLevel() {
    vorn::Store::shared().setBool(SavedKeys::isInGame, true);
    character->setVisible(true);
    wasOnGround = wasAgainstLeftWall = wasAgainstRightWall = wasAgainstCeiling = false;

    character->setPosition(startPosition);
    character->updateRect();
    velocity = vorn::Vec2();

    jumpPower = 0;
    canWallJump = false;
    damage = 0;
    bossDestroyed = false;
    forceThrow = false;
    levelTime = 0;
    canShoot = true;
    inWeb = false;
    forcedLeft = false;
    levelFinished = false;

    if (GameScene* scene = gameScene()) scene->stopAllActions();

    if (deathMark) {
        deathMark->removeFromParent();
        deathMark = nullptr;
    }

    // The clone boss, then the lists in their turns; an enemy that is also
    // resettable is reset twice, which every reset() bears.
    resetItem(cloneBoss);
    for (NodeList GameLayer::*list : kResetOrder) {
        for (const auto& node : this->*list) resetItem(dynamic_cast<Item*>(node.get()));
    }

    character->reset();
    character->setScaleX(1.0f);
    fallSpeed = 0;

    resetItem(boss);
    // A body or remains due to appear after a boss's death must not show beside the revived boss.
    for (vorn::Sprite* extra : {bossExtraSprite, bossExtraSprite2}) {
        if (!extra) continue;
        extra->stopAllActions();
        extra->setVisible(false);
    }
    resetItem(datapad);
}

void GameLayer::removeSpriteFromParent(vorn::Node* node) {
    if (!node) return;
    node->stopAllActions();
    node->removeFromParent(true);
}

void GameLayer::drawAfterChildren(vorn::Renderer& renderer, const vorn::AffineTransform& nodeToWorld) {
    // One colour for every line of the frame; the draws are taken in this order
    // so that the random sequence, shared with the rest of the game, stays the
    // same.
    const float alpha = Utilities::rdm(30, 70) / 100.0f;
    const float green = Utilities::rdm(2, 40) / 100.0f;
    const float blue = Utilities::rdm(2, 40) / 100.0f;
    lineColor_ = {1.0f, green, blue, alpha};

    // Lines are given in the layer's points; the target is in the window's, after the layer's fit.
    const float scale = std::sqrt(std::abs(nodeToWorld.a * nodeToWorld.d - nodeToWorld.b * nodeToWorld.c));
    auto draw = [&](const Segment& line, float width) {
        renderer.drawLine(nodeToWorld.apply(vorn::Vec2(line.x1, line.y1)),
                          nodeToWorld.apply(vorn::Vec2(line.x2, line.y2)), width * scale, lineColor_);
    };
    for (const auto& node : laserBases) {
        auto* base = dynamic_cast<LaserBase*>(node.get());
        if (!base || !base->on || base->disabled) continue;
        const Segment line = base->getDrawnLine();
        if (line.x1 == 0 && line.x2 == 0) continue;
        draw(line, kBaseBeamWidth);
    }
    for (const auto& node : laserTurrets)
        if (const auto* turret = dynamic_cast<const LaserTurret*>(node.get()))
            draw(turret->getDrawnLine(), kTurretBeamWidth);
    if (const auto* clone = dynamic_cast<const Boss_3_3*>(cloneBoss)) {
        const Segment line = clone->getDrawnLine();
        if (line.x1 != 0 || line.x2 != 0) draw(line, kCloneBeamWidth);
    }
}
