#pragma once
// The first scene of a launch: blank, handing over to the intro almost at once.

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

class PreIntro : public vorn::Layer {
  public:
    static constexpr float kSwitchDelay = 0.05f;

    // A scene whose only child is a new PreIntro layer.
    static vorn::RefPtr<vorn::Scene> scene();
    static vorn::RefPtr<PreIntro> create();

    void onEnter() override;
    // Replaces the running scene with the intro, without a transition.
    void switchScene(float dt);
};
