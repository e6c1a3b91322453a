#pragma once
// The whole of a level in one picture, for design review: the world layer scaled to fit the window, the
// backgrounds, the HUD and the start's flash out of the way, and coloured frames around the start
// (green), the exit (blue) and the datapad (yellow), so that they stand out at any scale.

#include <string>

#include "engine/base/Geometry.h"

class GameLayer;
class GameScene;

class LevelOverview {
  public:
    // Frames the level of `scene`, which is built, with `caption` in the top left corner. The caller
    // pauses the director, so that the camera leaves the world where this puts it.
    static void show(GameScene& scene, const std::string& caption);
    // What the level covers in world points: every terrain tile, object and decoration, the start, and
    // the ground strip from x = 0.
    static vorn::Rect levelBounds(const GameLayer& world);
};
