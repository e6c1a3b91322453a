#pragma once
// The base of every object a level places besides terrain: a sprite with the little state all objects
// share and the three operations through which the world restarts and activates them. Every class
// follows one pattern: a static factory taking the sprite-frame name; an enter handler that runs the
// sprite's own enter step, then the object's initialisation, then schedules its callbacks; the world
// reached through GameLayer::getLayer().

#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"

class GameLayer;
class GameScene;

class Item : public vorn::Sprite {
  public:
    // Activation: a camera that sees the character, or a boss waking its enemies.
    virtual void triggerFallingObject() {}
    // Level restart; running it twice gives the same state as running it once.
    virtual void reset() {}
    // Never called by the game; kept as the third operation of every object.
    virtual void hitSword() {}

    // The level's world layer, or null when no level runs.
    static GameLayer* world();
    // The scene this object plays in, found up its parent chain (object, batch, world layer, scene).
    GameScene* gameScene() const;
    // The scene's death pause: the character is dead and the restart is pending.
    bool levelOver() const;

    bool armed = false;
    int hitPoints = 0;

  protected:
    // The shared body of the factories: a fresh object showing `frameName`. An unknown frame leaves an
    // empty sprite (logged by the sprite), and the object still works.
    template <typename T>
    static vorn::RefPtr<T> create(const char* frameName) {
        auto item = vorn::make<T>();
        item->initWithName(frameName ? frameName : "");
        return item;
    }
};
