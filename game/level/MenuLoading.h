#pragma once
// The loading screen: shows the loading image, then reads the current level's file and replaces
// itself with the level's game scene (world 1 level 1 goes through its comic first). A level file that
// cannot be used is reported to the failure handler instead.

#include <functional>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

class MenuLoading : public vorn::Layer {
  public:
    static constexpr float kStartDelay = 0.01f;
    static constexpr float kComicFadeDuration = 0.15f;
    static constexpr const char* kImage = "loading.png";

    // A scene holding one loading layer fitted to the window.
    static vorn::RefPtr<vorn::Scene> scene();
    static vorn::RefPtr<MenuLoading> create();

    void onEnter() override;
    // The loading image leaves the texture cache with the screen: the level's own purge comes while
    // this screen is still on its way out, and would leave the image taking memory through play.
    void onExit() override;
    // Fitted to the design area again, as at creation.
    void onWindowResized(vorn::Size previous) override;
    void startGame(float dt);

    // What takes over when a level file cannot be used; gets the line that was logged. Without one the
    // player goes back to the main menu with the level's world grid open; the desktop runner started
    // straight in a level quits with that line instead.
    using FailureHandler = std::function<void(const std::string& message)>;
    static void setFailureHandler(FailureHandler handler);
    static void reportFailure(const std::string& message);

    // What stands for the comic shown before world 1 level 1 (which loads the level itself when it
    // ends); without one, the comic itself.
    using SceneFactory = std::function<vorn::RefPtr<vorn::Scene>()>;
    static void setComicFactory(SceneFactory factory);
    // Off, world 1 level 1 starts as every other level does: a run started straight in a level (the
    // desktop runner's --level, its recorded runs) plays the level, not the story before it.
    static void setShowsComic(bool shows);

    // A level file of the developer's (a path on the command line) played instead of the pack's level
    // file for the current world and level; empty for the pack's.
    static void setLevelPath(std::string path);
    static const std::string& levelPath();

  private:
    // The next level's background images, decoded for an earlier level and kept through the purge:
    // decoding them again would be most of the time the level takes to start.
    std::vector<vorn::RefPtr<vorn::Texture>> keptBackgrounds_;
    static FailureHandler failureHandler_;
    static SceneFactory comicFactory_;
    static bool showsComic_;
    static std::string levelPath_;
};
