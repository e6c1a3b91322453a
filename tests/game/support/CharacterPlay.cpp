/*
 * Drives the level's character frame by frame through a GameScenario. The constructor starts a
 * level and steps it until the character has landed, so that key presses and placements begin from
 * a body at rest. world_ stays null when no level started, and body() and placeAt() must not be
 * called then.
 */
#include "game/support/CharacterPlay.h"

#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/input/KeyDispatcher.h"
#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/core/PhysicObject.h"
#include "game/support/GameScenario.h"

CharacterPlay::CharacterPlay(GameScenario& game, const std::string& fixture, int worldNumber, int level)
    : game_(game) {
    const bool isPath = fixture.find('/') != std::string::npos;
    // A name with a slash is used as a path unchanged, while "fixture_flat.vornlevel" gets the
    // fixture folder in front. An empty name must stay empty to select the pack's level.
    const std::string path = fixture.empty() || isPath ? fixture : GameScenario::fixture(fixture);
    GameScene* scene = game.startLevel(path, worldNumber, level);
    if (!scene) return;
    world_ = scene->gameLayer;
    // The character drops from the origin, is put at the start and lands there.
    const int frames = stepUntil(
        [&] { return world_->character->onGround && world_->wasOnGround && world_->velocity.y == 0; }, 120);
    // stepUntil returns its limit when the condition was not seen in time, so 119 frames is the
    // longest landing that passes.
    EXPECT_LT(frames, 120) << "the character never settled at the start of " << fixture;
}

PhysicObject& CharacterPlay::body() const {
    return *world_->character;
}

void CharacterPlay::press(int key) {
    vorn::Director::get().keyDispatcher().keyDown(key);
}

void CharacterPlay::release(int key) {
    vorn::Director::get().keyDispatcher().keyUp(key);
}

void CharacterPlay::step(int frames) {
    game_.step(frames);
}

int CharacterPlay::stepUntil(const std::function<bool()>& done, int limit) {
    int frames = 0;
    while (frames < limit && !done()) {
        step();
        ++frames;
    }
    return frames;
}

void CharacterPlay::placeAt(vorn::Vec2 p) {
    body().setPosition(p);
    body().updateRect();
    // Speed left over from a fall or jump would carry the character away from `p` on the next
    // frame.
    world_->velocity = vorn::Vec2();
    world_->fallSpeed = 0;
    world_->jumpPower = 0;
    world_->horizontalSpeed = 0;
}
