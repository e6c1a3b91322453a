/*
 * Feeds touches by hand into a dispatcher and checks which handlers hear them, and in what order.
 * Recorder handlers write each event into a Journal, and comparing the whole of it catches an
 * extra call as well as a missing one. The tests of plain handlers use a dispatcher of their own.
 * The two layer tests at the end go through the Director's, where layers register once their scene
 * runs, and reset the Director before and after because it is shared.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/input/TouchHandler.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

using namespace vorn;

namespace {

// Answers began as told and writes every event it hears into a shared journal.
class Recorder : public TouchHandler {
  public:
    // The journal is kept by reference, so it must outlive the recorder; several recorders share
    // one to show their relative order.
    Recorder(std::string name, std::vector<std::string>& journal, bool claims = true)
        : name_(std::move(name)), journal_(journal), claims_(claims) {}
    bool onTouchBegan(const Touch& t) override {
        note("began", t);
        // Runs after the entry is written, so the journal shows this call before anything the
        // callback causes.
        if (onBegan) onBegan();
        return claims_;
    }
    void onTouchMoved(const Touch& t) override { note("moved", t); }
    void onTouchEnded(const Touch& t) override {
        note("ended", t);
        if (onEnded) onEnded();
    }
    void onTouchCancelled(const Touch& t) override { note("cancelled", t); }

    std::function<void()> onBegan, onEnded;
    Touch last{-1, {}};

  private:
    // Writes entries such as "hud began 1" and keeps a copy of the touch, so a test can check its
    // locations after the dispatch.
    void note(const char* what, const Touch& t) {
        journal_.push_back(name_ + " " + what + " " + std::to_string(t.id()));
        last = t;
    }
    std::string name_;
    std::vector<std::string>& journal_;
    bool claims_;
};

using Journal = std::vector<std::string>;

// The handlers are registered out of priority order, so the expected journal can only come from
// sorting. The two that refuse the touch let it travel on to `late`.
TEST(TouchDispatcher, LowerPriorityFirstAndSwallowingStopsTheRest) {
    Journal j;
    TouchDispatcher d;
    Recorder late("late", j), early("early", j, false), menu("menu", j, false);
    d.addTargetedHandler(&late, 5, true);
    d.addTargetedHandler(&early, 0, true);
    d.addTargetedHandler(&menu, kMenuTouchPriority, true);
    Recorder after("after", j);
    d.addTargetedHandler(&after, 9, false);

    d.touchBegan(1, {1, 1});
    // Nobody before `late` claimed; `late` claims and swallows, so `after` never hears it.
    EXPECT_EQ(j, (Journal{"menu began 1", "early began 1", "late began 1"}));
}

// Both handlers would claim and swallow, so the single entry shows which one was asked first.
TEST(TouchDispatcher, EqualPriorityTieGoesToTheLaterRegistration) {
    Journal j;
    TouchDispatcher d;
    Recorder world("world", j), hud("hud", j);
    d.addTargetedHandler(&world, 1, true);
    d.addTargetedHandler(&hud, 1, true);
    d.touchBegan(1, {0, 0});
    EXPECT_EQ(j, (Journal{"hud began 1"}));
}

// Hearing a began is not enough to get the rest of the touch: `watcher` refuses it and drops out.
// `below` hears nothing, because `owner` swallows the touch before its turn.
TEST(TouchDispatcher, MovesAndEndGoOnlyToTheClaimants) {
    Journal j;
    TouchDispatcher d;
    Recorder watcher("watcher", j, false), sharer("sharer", j), owner("owner", j), below("below", j);
    d.addTargetedHandler(&watcher, 0, false);
    d.addTargetedHandler(&sharer, 1, false);  // claims without swallowing: the next one still hears it
    d.addTargetedHandler(&owner, 2, true);
    d.addTargetedHandler(&below, 3, true);
    d.touchBegan(4, {0, 0});
    d.touchMoved(4, {3, 4});
    d.touchEnded(4, {6, 8});
    d.touchMoved(4, {9, 9});  // after the end: nobody
    EXPECT_EQ(j, (Journal{"watcher began 4", "sharer began 4", "owner began 4", "sharer moved 4",
                          "owner moved 4", "sharer ended 4", "owner ended 4"}));
    // The touch went from (0, 0) over (3, 4) to (6, 8). Were the late move to (9, 9) delivered, it
    // would overwrite `last` and fail these checks.
    EXPECT_EQ(owner.last.startLocation(), Vec2(0, 0));
    EXPECT_EQ(owner.last.previousLocation(), Vec2(3, 4));
    EXPECT_EQ(owner.last.location(), Vec2(6, 8));
    EXPECT_EQ(d.activeTouchCount(), 0);
}

TEST(TouchDispatcher, TwoTouchesAtOnceKeepTheirOwnClaimants) {
    Journal j;
    TouchDispatcher d;
    // Each claims only touches on its half of the screen.
    struct Half : Recorder {
        Half(std::string n, Journal& j, bool leftSide) : Recorder(std::move(n), j), leftSide_(leftSide) {}
        bool onTouchBegan(const Touch& t) override {
            Recorder::onTouchBegan(t);
            // At x = 10 the left half compares true with true and claims, while the right compares
            // true with false and refuses. At x = 150 it is the other way round. The base call
            // only writes the journal; its answer is dropped.
            return (t.location().x < 100) == leftSide_;
        }
        bool leftSide_;
    };
    Half l("left", j, true), r("right", j, false);
    d.addTargetedHandler(&l, 0, true);
    // Registered later at the same priority, `r` is asked first. It passes touch 1 on to `l`, but
    // claims and swallows touch 2.
    d.addTargetedHandler(&r, 0, true);
    d.touchBegan(1, {10, 0});
    d.touchBegan(2, {150, 0});
    EXPECT_EQ(d.activeTouchCount(), 2);
    // Drops the began entries, so that the comparison below covers only where moves and ends go.
    j.clear();
    d.touchMoved(2, {160, 0});
    d.touchMoved(1, {20, 0});
    d.touchEnded(1, {20, 0});
    d.touchEnded(2, {160, 0});
    EXPECT_EQ(j, (Journal{"right moved 2", "left moved 1", "left ended 1", "right ended 2"}));
}

// A move or end without a began is ignored. A second began with an id still held replaces the old
// touch, so the count stays at 1 instead of reaching 2.
TEST(TouchDispatcher, UnknownIdsAndRepeatedBeganAreHandled) {
    Journal j;
    TouchDispatcher d;
    Recorder h("h", j);
    d.addTargetedHandler(&h, 0, true);
    d.touchMoved(7, {0, 0});
    d.touchEnded(7, {0, 0});
    EXPECT_TRUE(j.empty());
    d.touchBegan(7, {0, 0});
    d.touchBegan(7, {1, 1});  // the platform lost the end: the old touch is cancelled first
    EXPECT_EQ(j, (Journal{"h began 7", "h cancelled 7", "h began 7"}));
    EXPECT_EQ(d.activeTouchCount(), 1);
    d.cancelAllTouches();
    EXPECT_EQ(j.back(), "h cancelled 7");
    EXPECT_EQ(d.activeTouchCount(), 0);
}

// Holder does not override onTouchCancelled, so `held` can only turn false if the cancel arrives
// through onTouchEnded.
TEST(TouchDispatcher, CancelCountsAsAnEndForHandlersThatDoNotTellThemApart) {
    struct Holder : TouchHandler {
        // The assignment is also the answer: it yields true, which claims the touch.
        bool onTouchBegan(const Touch&) override { return held = true; }
        void onTouchEnded(const Touch&) override { held = false; }
        bool held = false;
    } holder;
    TouchDispatcher d;
    d.addTargetedHandler(&holder, 0, true);
    d.touchBegan(1, {0, 0});
    EXPECT_TRUE(holder.held);
    d.cancelAllTouches();
    EXPECT_FALSE(holder.held);
}

// A change made during a dispatch works in two ways: the removed handler is skipped at once, while
// the added one has to wait for the next touch. `first` refuses the touch, so it would otherwise
// have gone on to `second`.
TEST(TouchDispatcher, HandlersAddedOrRemovedDuringDispatch) {
    Journal j;
    TouchDispatcher d;
    Recorder first("first", j, false), second("second", j), added("added", j);
    d.addTargetedHandler(&first, 0, true);
    d.addTargetedHandler(&second, 1, true);
    // The first handler removes the second and registers a new one while the began is on its way.
    first.onBegan = [&] {
        d.removeHandler(&second);
        d.addTargetedHandler(&added, 2, true);
    };
    d.touchBegan(1, {0, 0});
    EXPECT_EQ(j, (Journal{"first began 1"}));
    // Otherwise the second began would run the removal and the registration again.
    first.onBegan = nullptr;
    d.touchEnded(1, {0, 0});
    d.touchBegan(2, {0, 0});
    EXPECT_EQ(j.back(), "added began 2");
}

// Removing a handler also drops its claim on a touch in progress, and it gets no cancel for it
// either.
TEST(TouchDispatcher, ClaimantRemovedMidTouchHearsNothingMore) {
    Journal j;
    TouchDispatcher d;
    Recorder h("h", j);
    d.addTargetedHandler(&h, 0, true);
    d.touchBegan(1, {0, 0});
    d.removeHandler(&h);
    d.touchMoved(1, {1, 1});
    d.touchEnded(1, {1, 1});
    EXPECT_EQ(j, (Journal{"h began 1"}));
}

TEST(TouchDispatcher, ReRegisteringKeepsHeldTouches) {
    Journal j;
    TouchDispatcher d;
    Recorder h("h", j);
    d.addTargetedHandler(&h, 3, true);
    d.touchBegan(1, {0, 0});
    // Registering the same handler again changes its priority and swallowing, but the claim on
    // touch 1 stays, so the end below still arrives.
    d.addTargetedHandler(&h, 0, false);
    d.touchEnded(1, {0, 0});
    EXPECT_EQ(j, (Journal{"h began 1", "h ended 1"}));
}

// Touch 1 is claimed before the switch and gets its end, so a handler is not left holding it.
// Touch 2 begins afterwards, and neither its began nor its end is heard.
TEST(TouchDispatcher, DisabledDispatcherOffersNoNewTouchButFinishesHeldOnes) {
    Journal j;
    TouchDispatcher d;
    Recorder h("h", j);
    d.addTargetedHandler(&h, 0, true);
    d.touchBegan(1, {0, 0});
    d.setEnabled(false);
    d.touchBegan(2, {0, 0});
    d.touchEnded(2, {0, 0});
    d.touchEnded(1, {0, 0});
    EXPECT_EQ(j, (Journal{"h began 1", "h ended 1"}));
}

// A layer that takes itself off the stage from its own handler, dropping its last reference.
class LeavingLayer : public Layer {
  public:
    // The flag belongs to the test, so it can still be read once the layer is gone.
    explicit LeavingLayer(bool& alive) : alive_(alive) { alive_ = true; }
    ~LeavingLayer() override { alive_ = false; }
    bool onTouchBegan(const Touch&) override { return true; }
    void onTouchEnded(const Touch&) override {
        removeFromParent();
        // Still here: the dispatcher holds the layer until this returns.
        touchedAfterRemoval = alive_;
    }
    bool touchedAfterRemoval = false;

  private:
    bool& alive_;
};

TEST(TouchDispatcher, LayerRemovingItselfInItsHandlerStaysAliveUntilItReturns) {
    Director::reset();
    auto scene = Scene::create();
    Director::get().runWithScene(scene.get());
    bool alive = false;
    LeavingLayer* raw;
    {
        // The inner scope ends this reference, leaving the layer in the scene's care, so that
        // removeFromParent() gives up the last one outside the dispatcher.
        auto layer = make<LeavingLayer>(alive);
        raw = layer.get();
        layer->registerForTouches(0, true);
        scene->addChild(layer.get());
    }
    TouchDispatcher& d = Director::get().touchDispatcher();
    EXPECT_TRUE(d.hasHandler(raw));
    d.touchBegan(1, {0, 0});
    d.touchEnded(1, {0, 0});
    // Looks at the flag and not at `raw`, which points to a destroyed layer by now.
    EXPECT_FALSE(alive) << "freed once the handler returned";
    EXPECT_EQ(d.activeTouchCount(), 0);
    Director::reset();
}

// registerForTouches() on a layer off stage is only remembered: the dispatcher learns of it when
// the scene runs. Leaving the stage takes the handler out, and coming back restores it without a
// second call.
TEST(TouchDispatcher, LayersRegisterWhileOnStageOnly) {
    Director::reset();
    TouchDispatcher& d = Director::get().touchDispatcher();
    auto scene = Scene::create();
    auto world = make<Layer>();
    auto hud = make<Layer>();
    world->registerForTouches(1, true);
    hud->registerForTouches(1, true);
    scene->addChild(world.get());
    scene->addChild(hud.get());
    EXPECT_FALSE(d.hasHandler(world.get())) << "off stage";
    Director::get().runWithScene(scene.get());
    EXPECT_TRUE(d.hasHandler(world.get()));
    EXPECT_TRUE(d.hasHandler(hud.get()));
    // `hud` still holds a reference here, so the layer survives off stage and can be added again.
    hud->removeFromParent();
    EXPECT_FALSE(d.hasHandler(hud.get()));
    scene->addChild(hud.get());
    EXPECT_TRUE(d.hasHandler(hud.get())) << "registered again when back on stage";
    // Unlike leaving the stage, this ends the registration while the layer stays in the scene.
    hud->unregisterForTouches();
    EXPECT_FALSE(d.hasHandler(hud.get()));
    Director::reset();
}

}  // namespace
