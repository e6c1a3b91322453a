#include "engine/scheduler/Scheduler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "support/StageTest.h"

using namespace vorn;

namespace {

// A node whose per-frame update writes into a shared journal.
class Recorder : public Node {
  public:
    Recorder(std::string name, std::vector<std::string>& journal)
        : name_(std::move(name)), journal_(journal) {}
    void update(float) override { journal_.push_back("update " + name_); }

  private:
    std::string name_;
    std::vector<std::string>& journal_;
};

class SchedulerTest : public vorn::testing::StageTest {
  protected:
    Scheduler& scheduler() { return Director::get().scheduler(); }

    // A callback that journals `entry` every time it fires.
    std::function<void(float)> note(const std::string& entry) {
        return [this, entry](float) { journal.push_back(entry); };
    }

    std::vector<std::string> journal;
};

TEST_F(SchedulerTest, FrameRunsActionsThenUpdatesInScheduleOrderThenCallbacksInFirstScheduledOrder) {
    auto a = onStage<Recorder>("a", journal);
    auto b = onStage<Recorder>("b", journal);
    // Updates run in scheduling order, not in tree order.
    b->scheduleUpdate();
    a->scheduleUpdate();
    a->schedule("a1", note("a1"));
    b->schedule("b1", note("b1"));
    a->schedule("a2", note("a2"));
    a->runAction(RepeatForever::create(CallFunc::create([this](Node*) { journal.push_back("action a"); })));
    b->runAction(RepeatForever::create(CallFunc::create([this](Node*) { journal.push_back("action b"); })));

    frames(1);
    std::vector<std::string> oneFrame = {"action a", "action b", "update b", "update a", "a1", "b1", "a2"};
    EXPECT_EQ(journal, oneFrame);

    // Re-scheduling keeps the place; unscheduling and scheduling again goes to the back.
    journal.clear();
    a->schedule("a1", note("ignored"), 0.0f);
    b->unschedule("b1");
    b->schedule("b1", note("b1 again"));
    a->unscheduleUpdate();
    a->scheduleUpdate();
    frames(1);
    std::vector<std::string> reordered = {"action a", "action b", "update b", "update a",
                                          "a1",       "a2",       "b1 again"};
    EXPECT_EQ(journal, reordered);
}

// How often an interval callback fires, and with what time, at a given time scale.
struct IntervalCase {
    float timeScale;
    float interval;
    int frames;
};

class IntervalTest : public SchedulerTest, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(IntervalTest, FiresOncePerIntervalOfScaledTimeKeepingTheRemainder) {
    const IntervalCase c = GetParam();
    scheduler().setTimeScale(c.timeScale);
    auto node = onStage<Node>();
    std::vector<int> firedAt;
    std::vector<float> passed;
    int frame = 0;
    node->schedule(
        "tick",
        [&](float dt) {
            firedAt.push_back(frame);
            passed.push_back(dt);
        },
        c.interval);
    for (frame = 1; frame <= c.frames; ++frame) frames(1);

    // The k-th firing comes in the first frame whose scaled time reaches k intervals, never twice in
    // one frame; each is passed the scaled time since the one before.
    const double step = double(kFrame) * c.timeScale;
    std::vector<int> expected;
    double due = c.interval;
    for (int f = 1; f <= c.frames; ++f) {
        if (f * step + 1e-6 < due) continue;
        expected.push_back(f);
        due = std::max(due + c.interval, f * step - std::fmod(f * step, double(c.interval)) + c.interval);
    }
    ASSERT_EQ(firedAt, expected);
    for (size_t i = 0; i < firedAt.size(); ++i) {
        int since = firedAt[i] - (i ? firedAt[i - 1] : 0);
        EXPECT_NEAR(passed[i], since * step, 1e-5) << "firing " << i;
    }
}

// 0.65 at 0.1 s: 65 firings in 6.5 s, not the 60 that resetting to zero at each firing would give; 1.5
// at 0.06 s: 250 in 15 s, not 200; an interval shorter than a frame fires once per frame.
INSTANTIATE_TEST_SUITE_P(TimeScales, IntervalTest,
                         ::testing::Values(IntervalCase{1.0f, 0.1f, 600}, IntervalCase{0.65f, 0.1f, 600},
                                           IntervalCase{1.5f, 0.06f, 600}, IntervalCase{1.5f, 0.01f, 60},
                                           IntervalCase{0.65f, 0.25f, 300}));

TEST_F(SchedulerTest, IntervalCountsMatchTheScaledTime) {
    // The same facts as plain numbers, as the game reasons about them.
    struct Expect {
        float scale, interval;
        int frames;
        size_t firings;
    };
    for (Expect e :
         {Expect{0.65f, 0.1f, 600, 65}, Expect{1.5f, 0.06f, 600, 250}, Expect{1.5f, 0.01f, 60, 60}}) {
        scheduler().setTimeScale(e.scale);
        auto node = onStage<Node>();
        size_t count = 0;
        node->schedule(
            "tick", [&](float) { ++count; }, e.interval);
        frames(e.frames);
        EXPECT_EQ(count, e.firings) << "scale " << e.scale << " interval " << e.interval;
        node->removeFromParent();
    }
}

TEST_F(SchedulerTest, ReschedulingChangesOnlyTheInterval) {
    auto node = onStage<Node>();
    std::vector<float> passed;
    bool replacementCalled = false;
    node->schedule(
        "tick", [&](float dt) { passed.push_back(dt); }, 0.5f);
    frames(20);
    node->schedule(
        "tick", [&](float) { replacementCalled = true; }, 0.25f);
    EXPECT_TRUE(node->isScheduled("tick"));
    // The 20 frames already elapsed count toward the new interval: due at once, and the 6 frames
    // past it are kept toward the next firing.
    frames(1);
    ASSERT_EQ(passed.size(), 1u);
    EXPECT_NEAR(passed[0], 21 * kFrame, 1e-5);
    frames(9);
    ASSERT_EQ(passed.size(), 2u);
    EXPECT_NEAR(passed[1], 9 * kFrame, 1e-5);
    frames(15);
    ASSERT_EQ(passed.size(), 3u);
    EXPECT_NEAR(passed[2], 15 * kFrame, 1e-5);
    EXPECT_FALSE(replacementCalled);
}

TEST_F(SchedulerTest, UnscheduleAllStopsUpdateAndCallbacksButNotActions) {
    auto node = onStage<Recorder>("n", journal);
    node->scheduleUpdate();
    node->schedule("cb", note("cb"));
    node->runAction(MoveBy::create(1, 60, 0));
    frames(10);
    journal.clear();
    node->unscheduleAllCallbacks();
    EXPECT_FALSE(node->isScheduled("cb"));
    frames(10);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(node->numberOfRunningActions(), 1);
    EXPECT_NEAR(node->position().x, 20, 1e-3);
}

TEST_F(SchedulerTest, OnceAfterDelayFiresOnceAndRepeatCountsFiringsAfterTheFirst) {
    auto node = onStage<Node>();
    std::vector<int> once, thrice, delayed;
    int frame = 0;
    node->scheduleOnce(
        "once",
        [&](float dt) {
            once.push_back(frame);
            EXPECT_NEAR(dt, 0.5f, 1e-5);
        },
        0.5f);
    node->schedule(
        "thrice", [&](float) { thrice.push_back(frame); }, 0.1f, 2);
    // With a delay the first firing waits for it, then the interval applies.
    node->schedule(
        "delayed", [&](float) { delayed.push_back(frame); }, 0.25f, Node::kRepeatForever, 0.5f);
    for (frame = 1; frame <= 90; ++frame) frames(1);
    EXPECT_EQ(once, std::vector<int>{30});
    EXPECT_FALSE(node->isScheduled("once"));
    EXPECT_EQ(thrice, (std::vector<int>{6, 12, 18}));
    EXPECT_FALSE(node->isScheduled("thrice"));
    EXPECT_EQ(delayed, (std::vector<int>{30, 45, 60, 75, 90}));
}

TEST_F(SchedulerTest, OneShotMayScheduleItsOwnKeyAgain) {
    // The last firing is gone before the call, so scheduling the same key inside makes a new entry.
    auto node = onStage<Node>();
    std::vector<int> firedAt;
    int frame = 0;
    std::function<void(float)> again = [&](float) {
        firedAt.push_back(frame);
        if (firedAt.size() < 3) node->scheduleOnce("again", again, 0.25f);
    };
    node->scheduleOnce("again", again, 0.25f);
    for (frame = 1; frame <= 120; ++frame) frames(1);
    EXPECT_EQ(firedAt, (std::vector<int>{15, 30, 45}));
}

TEST_F(SchedulerTest, PausedDirectorRunsNoUpdateCallbackOrAction) {
    auto node = onStage<Recorder>("n", journal);
    node->scheduleUpdate();
    node->schedule("cb", note("cb"));
    node->scheduleOnce("once", note("once"), 0.1f);
    node->runAction(MoveBy::create(1, 60, 0));
    Director::get().pause();
    frames(30);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(node->position().x, 0);
    Director::get().resume();
    frames(6);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "once"), 1);
    EXPECT_NEAR(node->position().x, 6, 1e-3);
}

TEST_F(SchedulerTest, OffStageTargetKeepsItsEntriesAndItsTimeStandsStill) {
    auto node = onStage<Node>();
    int fired = 0;
    node->scheduleOnce(
        "once", [&](float) { ++fired; }, 0.5f);
    frames(15);
    node->removeFromParent(false);
    frames(100);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(node->isScheduled("once"));
    scene->addChild(node.get());
    frames(14);
    EXPECT_EQ(fired, 0);
    frames(1);
    EXPECT_EQ(fired, 1);
}

TEST_F(SchedulerTest, TimeScaleMultipliesUpdatesAndActions) {
    scheduler().setTimeScale(2);
    struct Timed : Node {
        float total = 0;
        void update(float dt) override { total += dt; }
    };
    auto node = onStage<Timed>();
    node->scheduleUpdate();
    node->runAction(MoveBy::create(1, 100, 0));
    frames(29);
    EXPECT_EQ(node->numberOfRunningActions(), 1);
    frames(1);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
    EXPECT_FLOAT_EQ(node->position().x, 100);
    EXPECT_NEAR(node->total, 1.0f, 1e-5);
}

// Callbacks that change the schedule while it runs: nothing is skipped or run twice, and nothing is
// used after it is freed (the suite runs under AddressSanitizer).
TEST_F(SchedulerTest, CallbacksMayRemoveThemselvesOthersAndTheirNodesDuringTheFrame) {
    // Each node is owned by the scene alone, so removing one from its parent frees it.
    Node* a = onStage<Node>().get();
    Node* b = onStage<Node>().get();
    a->schedule("first", note("first"));
    a->schedule("self", [this, a](float) {
        journal.push_back("self");
        a->unschedule("self");
    });
    a->schedule("earlier", [this, a, b](float) {
        journal.push_back("earlier");
        a->unschedule("first");  // already ran this frame
        b->unschedule("later");  // not yet: must not run
    });
    b->schedule("later", note("later"));
    b->schedule("last", note("last"));

    frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "self", "earlier", "last"}));
    journal.clear();
    frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"earlier", "last"}));

    // A callback that frees the other node and its own.
    journal.clear();
    a->schedule("remove", [this, a, b](float) {
        journal.push_back("remove");
        b->removeFromParent();
        a->removeFromParent();
    });
    frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"earlier", "last", "remove"}));
    EXPECT_TRUE(scene->children().empty());
    journal.clear();
    frames(2);
    EXPECT_TRUE(journal.empty());
}

TEST_F(SchedulerTest, NodeFreedEarlierInTheFrameRunsNothingMore) {
    // An action frees a node (the scene was its only owner) before the updates and callbacks run.
    auto killer = onStage<Node>();
    Node* doomed = nullptr;
    {
        auto d = make<Recorder>("doomed", journal);
        scene->addChild(d.get());
        doomed = d.get();
    }
    doomed->scheduleUpdate();
    doomed->schedule("cb", note("doomed cb"));
    killer->runAction(CallFunc::create([&](Node*) { doomed->removeFromParent(); }));
    frames(3);
    EXPECT_TRUE(journal.empty());
}

}  // namespace
