/*
 * Checks how the director's key dispatcher routes key-down, key-up and back-key events to layers
 * of a running scene. KeyLayer writes the calls it receives into a Journal shared with the
 * fixture, so a test compares one ordered list to learn who heard an event and in what order.
 * Whether a layer claims an event is fixed when it is built, and the dispatcher's return value
 * reports the claim.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/input/KeyCodes.h"
#include "engine/input/KeyDispatcher.h"
#include "engine/input/KeyHandler.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

using namespace vorn;

namespace {

using Journal = std::vector<std::string>;

class KeyLayer : public Layer {
  public:
    KeyLayer(std::string name, Journal& journal, bool consumes)
        : name_(std::move(name)), j_(journal), consumes_(consumes) {}
    bool onKeyDown(int key) override {
        j_.push_back(name_ + " down " + std::to_string(key));
        return consumes_;
    }
    bool onKeyUp(int key) override {
        j_.push_back(name_ + " up " + std::to_string(key));
        return consumes_;
    }
    // The return reads a member after the layer may have left its parent, so it relies on the
    // caller holding a reference while the handler runs.
    bool onBackKey() override {
        j_.push_back(name_ + " back");
        if (leaveOnBack) removeFromParent();
        return consumes_;
    }
    bool leaveOnBack = false;

  private:
    std::string name_;
    Journal& j_;
    bool consumes_;
};

class KeyDispatcherTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Director::reset();
        scene = Scene::create();
        Director::get().runWithScene(scene.get());
    }
    void TearDown() override { Director::reset(); }
    KeyDispatcher& keys() { return Director::get().keyDispatcher(); }

    RefPtr<Scene> scene;
    Journal j;
};

TEST_F(KeyDispatcherTest, VirtualKeyCodes) {
    EXPECT_EQ(keys::kLeft, 0x25);
    EXPECT_EQ(keys::kUp, 0x26);
    EXPECT_EQ(keys::kRight, 0x27);
    EXPECT_EQ(keys::kDown, 0x28);
    EXPECT_EQ(keys::kSpace, 0x20);
    EXPECT_EQ(keys::kEscape, 0x1B);
    // Lower case folds to the key's code: 'a' is 0x61 in ASCII, but its key is 0x41.
    EXPECT_EQ(keys::letter('a'), 0x41);
    EXPECT_EQ(keys::letter('W'), 0x57);
    EXPECT_EQ(keys::kD, 'D');
}

TEST_F(KeyDispatcherTest, BackKeyGoesToTheMostRecentlyEnabledFirst) {
    auto menu = make<KeyLayer>("menu", j, false);
    auto window = make<KeyLayer>("window", j, true);
    auto silent = make<KeyLayer>("silent", j, true);  // on stage but without the keypad
    scene->addChild(menu.get());
    scene->addChild(window.get());
    scene->addChild(silent.get());
    menu->setKeypadEnabled(true);
    window->setKeypadEnabled(true);
    // The walk starts at window, enabled after menu, and stops there because window returns true.
    EXPECT_TRUE(keys().backKey());
    EXPECT_EQ(j, (Journal{"window back"})) << "the window used it; the menu does not hear it";

    j.clear();
    window->setKeypadEnabled(false);
    EXPECT_FALSE(keys().backKey());
    EXPECT_EQ(j, (Journal{"menu back"}));
}

TEST_F(KeyDispatcherTest, KeyEventsReachOnlyKeyboardLayersOnStage) {
    auto hud = make<KeyLayer>("hud", j, false);
    auto comic = make<KeyLayer>("comic", j, false);
    // Enabling the keyboard off stage is remembered and takes effect once the layer enters the
    // scene.
    hud->setKeyboardEnabled(true);
    comic->setKeyboardEnabled(true);
    scene->addChild(hud.get());
    EXPECT_FALSE(keys().keyDown(keys::kLeft));
    EXPECT_EQ(j, (Journal{"hud down 37"})) << "the comic layer is not on stage";
    // comic goes on stage after hud, so it now hears keys first.
    scene->addChild(comic.get());
    j.clear();
    keys().keyUp(keys::kSpace);
    EXPECT_EQ(j, (Journal{"comic up 32", "hud up 32"}));
    EXPECT_FALSE(keys().backKey()) << "keyboard layers do not get the back key";
    hud->removeFromParent();
    j.clear();
    keys().keyDown(keys::kRight);
    EXPECT_EQ(j, (Journal{"comic down 39"}));
}

TEST_F(KeyDispatcherTest, LayerLeavingFromItsBackHandlerIsSafe) {
    auto older = make<KeyLayer>("older", j, false);
    scene->addChild(older.get());
    older->setKeypadEnabled(true);
    {
        // When this block ends the scene holds the last reference to the layer, so removing it
        // from its own handler could destroy it.
        auto leaving = make<KeyLayer>("leaving", j, false);
        leaving->leaveOnBack = true;
        scene->addChild(leaving.get());
        leaving->setKeypadEnabled(true);
    }
    keys().backKey();
    EXPECT_EQ(j, (Journal{"leaving back", "older back"}));
    EXPECT_EQ(scene->children().size(), 1u);
}

}  // namespace
