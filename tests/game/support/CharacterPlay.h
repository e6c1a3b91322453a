#pragma once
// Playing the character in scenario tests: keys through the engine's key dispatch (as the runner and
// recorded input deliver them), and frames stepped until the character has settled at the start.

#include <functional>
#include <string>

#include "engine/base/Geometry.h"

class GameLayer;
class GameScenario;
class PhysicObject;

class CharacterPlay {
  public:
    // Starts the fixture level (a fixture's name, the path of a level file, or an empty name: the asset
    // pack's level `world`_`level`) and steps until the character stands at its start; null (with a test
    // failure) when it does not.
    CharacterPlay(GameScenario& game, const std::string& fixture, int world = 0, int level = 1);

    // Plays on in a level already running.
    CharacterPlay(GameScenario& game, GameLayer& world) : game_(game), world_(&world) {}

    GameLayer* world() const { return world_; }
    PhysicObject& body() const;
    explicit operator bool() const { return world_ != nullptr; }

    void press(int key);
    void release(int key);
    void step(int frames = 1);
    // Steps until `done` holds or `limit` frames have passed; the frames stepped.
    int stepUntil(const std::function<bool()>& done, int limit);
    // Puts the character at `p` (its middle) at rest, with its collision box there at once.
    void placeAt(vorn::Vec2 p);

  private:
    GameScenario& game_;
    GameLayer* world_ = nullptr;
};
