#pragma once
// A fixture with a clean director running an empty scene, for tests that drive frames headless.

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

namespace vorn::testing {

class StageTest : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override {
        Director::reset();
        clearLogHistory();
        scene = Scene::create();
        Director::get().runWithScene(scene.get());
    }
    void TearDown() override {
        scene = nullptr;
        Director::reset();
    }

    // Creates a node of type T on stage (a child of the scene).
    template <typename T, typename... Args>
    RefPtr<T> onStage(Args&&... args) {
        auto node = make<T>(std::forward<Args>(args)...);
        scene->addChild(node.get());
        return node;
    }
    static void frames(int n) { Director::get().step(n); }

    RefPtr<Scene> scene;
};

}  // namespace vorn::testing
