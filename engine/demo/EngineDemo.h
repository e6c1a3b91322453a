#pragma once
// A scene that shows what the engine draws: atlas sprites (rotated, flipped, from a rotated frame) in
// a batch, a tinted sprite, a gradient, a repeat-wrapped strip, a label, a menu, particles, a line drawn
// over the children and a canvas with an erased half. The runner shows it until the game's scenes
// exist; tests take screenshots of it. Its art is small and made by writeAssets, so it needs nothing
// of the asset pack.
//
// Layout, in a 480 by 320 area (the root layer is scaled to fit the window and centred):
//   y 280: "mark.png" (24x24, red with a yellow top-left quarter) plain at x 40, rotated 90° at x 80,
//          flipped vertically at x 120; "bar.png" (32x16, blue left half, cyan right half, stored
//          rotated in the atlas) at x 170; "white.png" tinted magenta and scaled 2 at x 230.
//   y 240: a row of 40 half-size marks in the batch, x 20 to 449.
//   y 200: the label "Vorn engine" (yellow, centred on x 240); the menu button at x 400.
//   y 150: a red line 6 points wide from x 20 to x 220.
//   (380, 90): a 96x48 canvas, green on its left half, erased on its right half.
//   (240, 60): a particle fountain. y 0 to 16: a strip of a 16x16 texture, repeat-wrapped: green on the
//   left half of each repeat, dark green on the right.

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Scene.h"

namespace vorn {

class EngineDemo {
  public:
    static constexpr Size kDesignSize{480, 320};
    static constexpr Color4B kGradientTop{40, 60, 140, 255};
    static constexpr Color4B kGradientBottom{10, 10, 30, 255};
    static constexpr const char* kFontSource = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // Writes the demo's atlas, strip, particle file and font into `folder` (made if needed) and adds the
    // folder to the file search paths. False with a log line when something could not be written.
    static bool writeAssets(const std::string& folder);
    // The scene, fitted into the director's window size.
    static RefPtr<Scene> createScene();
};

}  // namespace vorn
