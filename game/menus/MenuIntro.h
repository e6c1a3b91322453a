#pragma once
// The studio intro: the animated logo on white with its three impacts, then a fade to the main menu.
// Every launch applies the sound setting here, so a player who turned sound off hears nothing at all.

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

class MenuIntro : public vorn::Layer {
  public:
    static constexpr float kDuration = 2.55f;
    static constexpr float kFadeDuration = 0.25f;
    // When the impacts fall after the intro enters the stage.
    static constexpr float kSound1Delay = 0.5f;
    static constexpr float kSound2Delay = 1.0f;
    static constexpr float kSound3Delay = 1.5f;

    // A scene whose only child is a new intro fitted to the design area.
    static vorn::RefPtr<vorn::Scene> scene();
    static vorn::RefPtr<MenuIntro> create();

    MenuIntro();
    void onEnter() override;
    // Fitted to the design area again, as at creation.
    void onWindowResized(vorn::Size previous) override;

    // Fades through black to the main menu.
    void changeScene(float dt);
    void sound1(float dt);
    void sound2(float dt);
    void sound3(float dt);
};
