#pragma once
// The character's body: contact flags and animation state written by the world layer's simulation,
// a collision rectangle kept in step with the sprite, footsteps while running, and the death effect.

#include <string>

#include "engine/scene/Sprite.h"

class PhysicObject : public vorn::Sprite {
  public:
    // Animation states (`state`).
    enum State {
        kIdle = 0,
        kRunning = 1,
        kJumpingStraight = 2,
        kFalling = 3,
        kJumpingSideways = 4,
        kLanding = 5,
        kAgainstWall = 6,
        kWallJump = 7,
        kThrowing = 8,
    };
    // Death kinds (`killCharacter`).
    enum DeathKind { kDeathPlain = 0, kDeathShot = 1, kDeathExploded = 2 };

    static constexpr float kFootstepInterval = 0.4f;
    static constexpr int kFootstepSound = 13;

    static vorn::RefPtr<PhysicObject> create(const std::string& frameName);

    void onEnter() override;

    void updateRect(float dt = 0);
    // The centre of the collision rectangle: the point most hit tests use.
    vorn::Vec2 getMiddlePosition() const;
    void checkFootsteps(float dt);
    void killCharacter(int kind);
    // Restarts the footstep timer.
    void reset();

    bool inWater = false;
    bool againstCeiling = false;
    bool againstLeftWall = false;
    bool againstRightWall = false;
    bool onGround = false;
    int state = kIdle;
    vorn::Rect collisionRect;

  private:
    void scheduleFootsteps();
};
