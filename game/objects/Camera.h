#pragma once
// A security camera: its beam runs straight out in one of four directions to the nearest terrain, and
// on every frame that the beam crosses the (opaque) character it sets off the falling objects and
// enemies it is linked to; they ignore the calls after the first. The beam is not drawn: the camera's
// own art shows which way it looks.

#include "engine/base/Geometry.h"
#include "game/objects/Item.h"
#include "game/objects/LinkTable.h"

class Camera : public Item {
  public:
    enum Direction { kLeft = 0, kUp = 1, kRight = 2, kDown = 3 };
    static constexpr float kBeamReach = 10000;

    static vorn::RefPtr<Camera> createCamera(const char* frameName);

    void onEnter() override;
    // The world never resets cameras; a reset only makes sure it watches again.
    void reset() override;
    void updateCamera(float dt);
    // Whether the beam as last cast crosses the character.
    bool seesCharacter() const { return sees_; }

    // Builder fields.
    int direction = kLeft;
    LinkTable linkedTags;
    vorn::Vec2 beamEnd;

  private:
    void triggerLinked(GameLayer& game) const;

    bool sees_ = false;
};
