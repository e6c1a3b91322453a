/*
 * Drives the Director one frame at a time through step and checks how it switches, fades, pauses,
 * ends and resets scenes. Replacements are only requested by a call and take effect in a later
 * step, so most tests pair a request with an exact number of frames. Scenes write their enter and
 * exit to a journal owned by the fixture, which turns the order of a switch into a list that can
 * be compared. The Director is shared by the whole process, so the fixture resets it around every
 * test.
 */
#include "engine/director/Director.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"

using namespace vorn;

namespace {

// Holds the journal by reference, so the vector must outlive the scene. The fixture's vector does:
// the reset in TearDown makes the last exits happen while it still exists.
class JournalScene : public Scene {
  public:
    JournalScene(std::string name, std::vector<std::string>& journal)
        : name_(std::move(name)), journal_(journal) {}
    static RefPtr<JournalScene> create(std::string name, std::vector<std::string>& journal) {
        return make<JournalScene>(std::move(name), journal);
    }
    void onEnter() override {
        // Written before the base call, so the entry stands ahead of anything the base class sets
        // off.
        journal_.push_back("enter " + name_);
        Scene::onEnter();
    }
    void onExit() override {
        journal_.push_back("exit " + name_);
        Scene::onExit();
    }

  private:
    std::string name_;
    std::vector<std::string>& journal_;
};

// Returning true claims the touch. The counter therefore shows how many touches the dispatcher
// offered to the layer.
class CountingLayer : public Layer {
  public:
    bool onTouchBegan(const Touch&) override {
        ++began;
        return true;
    }
    int began = 0;
};

// Never reports itself done, so it steps on every frame in which actions run. A clone counts into
// the same int, which must stay alive as long as frames are stepped.
class Forever : public Action {
  public:
    explicit Forever(int& steps) : steps_(steps) {}
    RefPtr<Action> clone() const override { return make<Forever>(steps_); }
    void step(float) override { ++steps_; }
    bool isDone() const override { return false; }

  private:
    int& steps_;
};

class DirectorTest : public ::testing::Test {
  protected:
    void SetUp() override { Director::reset(); }
    void TearDown() override { Director::reset(); }
    // Asks for the instance on each call, so a test that resets the Director midway keeps no
    // reference from before the reset.
    Director& director() { return Director::get(); }

    std::vector<std::string> journal;
};

TEST_F(DirectorTest, ReplaceSceneAtOnceExitsTheOldBeforeTheNewEnters) {
    auto first = JournalScene::create("first", journal);
    auto second = JournalScene::create("second", journal);
    director().runWithScene(first.get());
    EXPECT_EQ(journal, (std::vector<std::string>{"enter first"}));
    int calls = 0;
    // This callback must never run: the switch comes at the start of the next step, ahead of the
    // scheduled callbacks, and takes the old scene's callbacks away.
    first->schedule("tick", [&](float) { ++calls; });

    director().replaceScene(second.get());
    EXPECT_EQ(director().runningScene(), first.get()) << "the switch waits for the next frame";
    director().step(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter first", "exit first", "enter second"}));
    EXPECT_EQ(director().runningScene(), second.get());
    EXPECT_FALSE(first->isRunning());
    EXPECT_FALSE(first->isScheduled("tick")) << "the old scene is cleaned up";
    EXPECT_EQ(calls, 0);
}

TEST_F(DirectorTest, ReplaceSceneFromInsideTheOldScenesCallbackIsSafe) {
    auto second = JournalScene::create("second", journal);
    {
        // The inner scope drops the test's own reference before any frame runs, so the scene lives
        // on only through what the engine holds. The lambda takes a raw pointer because a RefPtr
        // stored in the scene's own callback would keep the scene alive by itself.
        auto first = JournalScene::create("first", journal);
        director().runWithScene(first.get());
        Scene* raw = first.get();
        first->schedule("leave", [raw, &second](float) {
            Director::get().replaceScene(second.get());
            EXPECT_TRUE(raw->isRunning());
        });
    }
    // Enough frames for the callback, for the switch it asks for, and for showing that neither
    // scene enters or exits twice.
    director().step(3);
    EXPECT_EQ(director().runningScene(), second.get());
    EXPECT_EQ(journal, (std::vector<std::string>{"enter first", "exit first", "enter second"}));
}

TEST_F(DirectorTest, FadeSwitchesScenesAtHalfTime) {
    auto first = JournalScene::create("first", journal);
    auto second = JournalScene::create("second", journal);
    director().runWithScene(first.get());
    director().replaceScene(second.get(), 1.0f, Color3B::black());
    // Drops the entry of the first scene, so that the first new line in the journal marks the
    // switch.
    journal.clear();

    // 60 frames of 1/60 s: the switch lands on frame 30, the end on frame 60.
    std::vector<uint8_t> opacity;
    int switchFrame = -1;
    for (int frame = 1; frame <= 60; ++frame) {
        director().step(1);
        if (switchFrame < 0 && !journal.empty()) switchFrame = frame;
        // While the fade runs, the running scene is the transition itself. On frame 60 the second
        // scene takes its place and the cast fails, which leaves 59 samples, with frame n at index
        // n - 1.
        if (auto* fade = dynamic_cast<TransitionFade*>(director().runningScene()))
            opacity.push_back(fade->fadeOpacity());
    }
    EXPECT_EQ(switchFrame, 30);
    EXPECT_EQ(journal, (std::vector<std::string>{"exit first", "enter second"}));
    EXPECT_EQ(director().runningScene(), second.get());
    EXPECT_TRUE(second->isRunning());
    // Out to the colour, then back in.
    ASSERT_EQ(opacity.size(), 59u);
    EXPECT_LT(opacity.front(), 20);
    // Index 29 is frame 30, the frame of the switch: the colour covers everything, so the change
    // of scene cannot be seen.
    EXPECT_EQ(opacity[29], 255);
    EXPECT_LT(opacity.back(), 20);
    for (size_t i = 1; i < 30; ++i) EXPECT_GE(opacity[i], opacity[i - 1]);
    for (size_t i = 30; i < opacity.size(); ++i) EXPECT_LE(opacity[i], opacity[i - 1]);
}

// Frame times add up with rounding: with an exact 1/60 the sum of 30 frames falls just short of 0.5.
TEST_F(DirectorTest, FadeMidpointAndEndLandOnWholeFramesWhateverTheRounding) {
    for (double interval : {double(1.0f / 60.0f), 1.0 / 60.0, 1.0 / 30.0}) {
        SCOPED_TRACE(interval);
        // SetUp runs once per test, not once per interval, so each round has to start from a fresh
        // Director itself.
        Director::reset();
        director().setAnimationInterval(interval);
        auto first = Scene::create(), second = Scene::create();
        director().runWithScene(first.get());
        director().replaceScene(second.get(), 1.0f, Color3B::black());
        // Rounds to the nearest whole frame: 30 for 1/60 and 15 for 1/30. The float 1/60 is
        // slightly more than the exact value, so the quotient is about 29.999998 and plain
        // truncation would give 29.
        int half = int(0.5 / interval + 0.5);
        director().step(half - 1);
        // One frame before the midpoint the old scene is still running underneath the transition.
        EXPECT_TRUE(first->isRunning());
        director().step(1);
        EXPECT_FALSE(first->isRunning());
        EXPECT_TRUE(second->isRunning());
        director().step(half - 1);
        EXPECT_NE(director().runningScene(), second.get());
        director().step(1);
        EXPECT_EQ(director().runningScene(), second.get());
    }
}

TEST_F(DirectorTest, FadeDrawsTheShownSceneUnderTheColour) {
    NullRenderer renderer;
    director().setRenderer(&renderer);
    auto first = Scene::create();
    director().runWithScene(first.get());
    // The only RefPtr to the new scene is a temporary that dies with this statement, so the
    // Director has to hold its own reference. Half a second is 30 frames, so three steps stay
    // within the fade.
    director().replaceScene(Scene::create().get(), 0.5f, Color3B::white());
    director().step(3);
    // One call after three stepped frames: the count covers the last frame, not the sum.
    EXPECT_EQ(renderer.drawCalls(), 1) << "the fade quad (the scenes themselves draw nothing)";
}

TEST_F(DirectorTest, ReplacementMidFadeCutsTheFadeShort) {
    auto first = JournalScene::create("first", journal);
    auto second = JournalScene::create("second", journal);
    auto third = JournalScene::create("third", journal);
    director().runWithScene(first.get());
    director().replaceScene(second.get(), 1.0f, Color3B::black());
    // Five frames are well short of the midpoint at frame 30, so the second scene has not entered
    // yet. Cutting the fade short still lets it enter and exit before the third one enters, which
    // keeps the calls paired.
    director().step(5);
    director().replaceScene(third.get());
    director().step(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter first", "exit first", "enter second", "exit second",
                                                 "enter third"}));
    EXPECT_EQ(director().runningScene(), third.get());
    // A fade turns the dispatcher off, so ending one early must turn it on again as well.
    EXPECT_TRUE(director().touchDispatcher().isEnabled());
}

TEST_F(DirectorTest, NoNewTouchIsOfferedDuringAFade) {
    auto scene = Scene::create();
    auto layer = make<CountingLayer>();
    layer->registerForTouches(0, true);
    scene->addChild(layer.get());
    director().runWithScene(scene.get());
    // Shows that the layer does receive touches outside a fade; without this the unchanged count
    // below would prove nothing. The touch is ended so that none is held when the fade starts.
    director().touchDispatcher().touchBegan(1, {10, 10});
    director().touchDispatcher().touchEnded(1, {10, 10});
    EXPECT_EQ(layer->began, 1);

    director().replaceScene(Scene::create().get(), 1.0f, Color3B::black());
    director().step(2);
    director().touchDispatcher().touchBegan(2, {10, 10});
    director().touchDispatcher().touchEnded(2, {10, 10});
    EXPECT_EQ(layer->began, 1);
    // With the two frames above this makes 62, past the 60 that a fade of one second takes.
    director().step(60);
    EXPECT_TRUE(director().touchDispatcher().isEnabled());
}

TEST_F(DirectorTest, StepCountsFramesAndTicksOnePerFrame) {
    auto scene = Scene::create();
    director().runWithScene(scene.get());
    std::vector<float> dts;
    scene->schedule("tick", [&](float dt) { dts.push_back(dt); });
    director().step(5);
    EXPECT_EQ(director().frameCount(), 5u);
    ASSERT_EQ(dts.size(), 5u);
    for (float dt : dts) EXPECT_FLOAT_EQ(dt, 1.0f / 60.0f);
    // The default interval is the float 1/60 widened to double. It differs from the double 1.0 /
    // 60.0 by more than this comparison allows.
    EXPECT_DOUBLE_EQ(director().animationInterval(), double(1.0f / 60.0f));
}

TEST_F(DirectorTest, PauseStopsCallbacksAndActionsButNotTouches) {
    auto scene = Scene::create();
    auto layer = make<CountingLayer>();
    layer->registerForTouches(1, true);
    scene->addChild(layer.get());
    director().runWithScene(scene.get());
    int calls = 0, steps = 0;
    scene->schedule("tick", [&](float) { ++calls; });
    scene->runAction(make<Forever>(steps).get());

    director().pause();
    EXPECT_TRUE(director().isPaused());
    director().step(4);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(director().frameCount(), 4u) << "frames are still drawn";
    director().touchDispatcher().touchBegan(1, {5, 5});
    EXPECT_EQ(layer->began, 1);

    director().resume();
    director().step(2);
    // Two calls for two frames: the four paused frames are not made up for.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(steps, 2);
}

TEST_F(DirectorTest, StoppedAnimationRunsNoFrames) {
    auto scene = Scene::create();
    director().runWithScene(scene.get());
    int calls = 0;
    scene->schedule("tick", [&](float) { ++calls; });
    // Stronger than a pause: step does nothing at all, so even the frame count stays at zero.
    director().stopAnimation();
    director().step(3);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(director().frameCount(), 0u);
    director().startAnimation();
    director().step(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(DirectorTest, EndTakesEverySceneOffTheStageAfterTheFrame) {
    auto scene = JournalScene::create("only", journal);
    director().runWithScene(scene.get());
    // A delay of 0 fires within the first frame. The end it asks for waits until that frame is
    // over, so the frame is still counted, and the later steps add none.
    scene->scheduleOnce(
        "quit", [](float) { Director::get().end(); }, 0);
    director().step(1);
    EXPECT_TRUE(director().hasEnded());
    EXPECT_EQ(journal, (std::vector<std::string>{"enter only", "exit only"}));
    EXPECT_EQ(director().runningScene(), nullptr);
    director().step(2);
    EXPECT_EQ(director().frameCount(), 1u);
}

TEST_F(DirectorTest, ResetExitsTheSceneAndForgetsServices) {
    auto scene = JournalScene::create("only", journal);
    director().runWithScene(scene.get());
    int calls = 0;
    scene->schedule("tick", [&](float) { ++calls; });
    Director::reset();
    EXPECT_EQ(journal, (std::vector<std::string>{"enter only", "exit only"}));
    EXPECT_EQ(director().runningScene(), nullptr);
    // The local RefPtr keeps the scene alive past the reset, so the missing callback shows that
    // the scene was cleaned up, not merely let go.
    EXPECT_FALSE(scene->isScheduled("tick"));
    EXPECT_EQ(director().frameCount(), 0u);
}

TEST_F(DirectorTest, ScreenGeometry) {
    EXPECT_EQ(director().windowSize(), Size(960, 640));
    director().setWindowSize({480, 320});
    // The y axis is flipped within the window height: 320 - 20 = 300, while x stays as it is.
    EXPECT_EQ(director().convertToGL({10, 20}), Vec2(10, 300));
    director().setWindowSize({0, 10});
    EXPECT_EQ(director().windowSize(), Size(480, 320)) << "a degenerate size is refused";
    director().setContentScale(2);
    EXPECT_FLOAT_EQ(director().contentScale(), 2);
    // A new scene takes the window size as it stands; the content scale of 2 does not enter into
    // it.
    EXPECT_EQ(Scene::create()->contentSize(), Size(480, 320));
}

}  // namespace
