// The character's body: its collision box per world, footsteps on the 0.4 s
// beat while running, and the three death kinds.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/director/Director.h"
#include "engine/scene/SpriteBatchNode.h"
#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/core/PhysicObject.h"
#include "game/menus/MenuLevel.h"
#include "game/support/GameScenario.h"
#include "game/util/Utilities.h"

namespace {

struct BoxCase {
    int world;
    vorn::Rect box;
};

TEST(PhysicObjectTest, TheCollisionBoxIsShorterInWorldTwoAroundTheSameMiddle) {
    GameScenario game;
    auto body = PhysicObject::create("it_character.png");
    body->setPosition(100, 200);
    for (const BoxCase& c : {BoxCase{0, {62, 152, 76, 96}}, BoxCase{1, {62, 152, 76, 96}},
                             BoxCase{2, {62, 155, 76, 90}}, BoxCase{3, {62, 152, 76, 96}}}) {
        SCOPED_TRACE(c.world);
        MenuLevel::level = c.world;
        body->updateRect();
        EXPECT_EQ(body->collisionRect, c.box);
        EXPECT_EQ(body->getMiddlePosition(), vorn::Vec2(100, 200));
    }
}

TEST(PhysicObjectTest, TheBoxFollowsTheSpriteEveryFrame) {
    GameScenario game;
    GameScene* scene = game.startLevel(GameScenario::fixture("fixture_flat.vornlevel"));
    ASSERT_TRUE(scene);
    PhysicObject* hero = scene->gameLayer->character;
    hero->setPosition(1234, 567);
    game.step(1);
    // The world layer's own update may move the character in the same frame; the
    // box follows the sprite wherever it is.
    EXPECT_EQ(hero->getMiddlePosition(), hero->position());
}

int footsteps() {
    const auto& history = vorn::Audio::get().history();
    const std::string name = Utilities::soundFileName(PhysicObject::kFootstepSound);
    return int(std::count_if(history.begin(), history.end(), [&](const vorn::Audio::Played& p) {
        return p.kind == vorn::Audio::Kind::Effect && p.name.rfind(name.substr(0, name.find('.')), 0) == 0;
    }));
}

TEST(PhysicObjectTest, FootstepsSoundEveryPointFourSecondsOnlyWhileRunning) {
    GameScenario game;
    vorn::Audio::get().setEffectsVolume(1);
    auto body = PhysicObject::create("it_character.png");
    auto holder = vorn::Scene::create();
    holder->addChild(body.get());
    vorn::Director::get().runWithScene(holder.get());
    game.step(1);

    vorn::Audio::get().clearHistory();
    body->state = PhysicObject::kRunning;
    game.stepSeconds(2.0f);
    EXPECT_EQ(footsteps(), 5);

    vorn::Audio::get().clearHistory();
    body->state = PhysicObject::kIdle;
    game.stepSeconds(2.0f);
    EXPECT_EQ(footsteps(), 0);

    // A reset starts the beat again from then.
    body->state = PhysicObject::kRunning;
    game.stepSeconds(0.3f);
    body->reset();
    game.stepSeconds(0.3f);
    EXPECT_EQ(footsteps(), 0);
    game.stepSeconds(0.15f);
    EXPECT_EQ(footsteps(), 1);
}

TEST(PhysicObjectTest, DeathKindsShowTheirEffects) {
    GameScenario game;
    GameScene* scene = game.startLevel(GameScenario::fixture("fixture_flat.vornlevel"));
    ASSERT_TRUE(scene);
    GameLayer* world = scene->gameLayer;
    PhysicObject* hero = world->character;
    hero->setPosition(500, 300);
    auto children = [&] { return world->objectBatch->children().size(); };

    // Plain deaths leave the effect to the caller.
    size_t before = children();
    hero->killCharacter(PhysicObject::kDeathPlain);
    EXPECT_EQ(children(), before);
    EXPECT_EQ(world->deathMark, nullptr);

    // Shot on the ground: the mark under the feet, at the character's z-order.
    hero->onGround = true;
    hero->killCharacter(PhysicObject::kDeathShot);
    ASSERT_TRUE(world->deathMark);
    EXPECT_EQ(world->deathMark->parent(), world->objectBatch);
    EXPECT_EQ(world->deathMark->zOrder(), hero->zOrder());
    EXPECT_EQ(world->deathMark->anchorPoint(), vorn::Vec2(0.5f, 0));
    EXPECT_EQ(world->deathMark->position(), vorn::Vec2(500, 300 - hero->contentSize().height / 2));
    world->restartLevel();

    // Shot in the air: the body bursts instead, and the burst is removed when its
    // animation ends (bursts thrown every step in lava must not pile up).
    hero->setPosition(500, 300);
    hero->onGround = false;
    before = children();
    hero->killCharacter(PhysicObject::kDeathShot);
    EXPECT_EQ(world->deathMark, nullptr);
    ASSERT_EQ(children(), before + 1);
    vorn::Node* burst = nullptr;
    for (const auto& child : world->objectBatch->children())
        if (child->zOrder() == 255 && child.get() != hero && child->position() == vorn::Vec2(500, 300))
            burst = child.get();
    ASSERT_TRUE(burst);
    EXPECT_TRUE(burst->isVisible());
    const vorn::RefPtr<vorn::Node> held(burst);
    game.stepSeconds(3.0f);
    EXPECT_EQ(held->parent(), nullptr);
    EXPECT_EQ(children(), before);
}

}  // namespace
