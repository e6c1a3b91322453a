#pragma once
// The application object the platform drives: the launch sequence (director, shared art, the key reset
// at every launch, the first-run defaults once per installation, the first scene) and the pause and
// resume steps of going to the background and coming back.

#include <functional>

#include "engine/base/Ref.h"

namespace vorn {
class Renderer;
class Scene;
class Store;
}  // namespace vorn

class AppDelegate {
  public:
    // Makes the scene the launch runs first.
    using SceneFactory = std::function<vorn::RefPtr<vorn::Scene>()>;

    // `surface` is attached to the director at launch (none: the director keeps what it has).
    AppDelegate(vorn::Renderer* surface, SceneFactory firstScene);

    // The launch sequence, on the store the runner made current (vorn::Store::shared()). True.
    bool applicationDidFinishLaunching();
    // Stops the frame loop, pauses music and effects and saves the store.
    void applicationDidEnterBackground();
    // Restarts the frame loop and resumes music and effects.
    void applicationWillEnterForeground();

    // Writes every first-run default in the order of the schema, without flushing.
    static void writeFirstRunDefaults(vorn::Store& store);

    // 60 frames per second: the single-precision sixtieth, as the frame interval has always been set.
    static constexpr float kFrameInterval = 1.0f / 60;

  private:
    vorn::Renderer* surface_;
    SceneFactory firstScene_;
};
