/*
 * Adapts the platform's launch, background and foreground callbacks to an AppDelegate held by
 * value, which lives exactly as long as this object.
 */
#pragma once
// The game's application delegate as the desktop platform drives it.

#include "engine/platform/Application.h"
#include "game/app/AppDelegate.h"

class DesktopApplication : public vorn::Application {
  public:
    DesktopApplication(vorn::Renderer* surface, AppDelegate::SceneFactory firstScene)
        : delegate_(surface, std::move(firstScene)) {}

    // The delegate's result passes through unchanged, so a false launch reaches the caller.
    bool didFinishLaunching() override { return delegate_.applicationDidFinishLaunching(); }
    void didEnterBackground() override { delegate_.applicationDidEnterBackground(); }
    void willEnterForeground() override { delegate_.applicationWillEnterForeground(); }

  private:
    AppDelegate delegate_;
};
