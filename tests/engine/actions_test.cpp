/*
 * Drives actions on staged nodes frame by frame and checks positions, counts of running actions
 * and a journal of what ran when. A test starts actions, steps with run, which counts frames at 60
 * to the second, and compares the state just before and just after a boundary. Callbacks made by
 * mark and the Probe action write to one shared journal, so the order of its entries is the order
 * of events. The ease and tween tests run one body over a table of cases. Durations here are
 * chosen to end on whole frames unless a test is about leftover time.
 */
#include "engine/actions/Actions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scheduler/Scheduler.h"
#include "support/StageTest.h"

using namespace vorn;

namespace {

// Journals its start, its updates and its stop, so tests can see how composites drive children.
class Probe : public FiniteTimeAction {
  public:
    // The journal is held by reference and has to outlive the probe and its copies.
    Probe(std::string name, float duration, std::vector<std::string>& journal)
        : FiniteTimeAction(duration), name_(std::move(name)), journal_(journal) {}
    // Composites run copies of their parts, so a copy must write to the same journal under the
    // same name; otherwise nothing inside a sequence would be seen.
    RefPtr<Action> clone() const override { return make<Probe>(name_, duration_, journal_); }
    void startWithTarget(Node* target) override {
        FiniteTimeAction::startWithTarget(target);
        journal_.push_back("start " + name_);
    }
    // Left empty because the probe changes nothing on its target; its duration and the calls
    // around it are what count.
    void update(float) override {}
    void stop() override {
        // Asked before the base class stops the action, while the elapsed time still tells whether
        // it ran out or was cut short.
        journal_.push_back(std::string(isDone() ? "finish " : "interrupt ") + name_);
        FiniteTimeAction::stop();
    }

  private:
    std::string name_;
    std::vector<std::string>& journal_;
};

// Adds the journal and the frame counter to the stage; the ease and tween fixtures derive from it.
class ActionsTest : public vorn::testing::StageTest {
  protected:
    // A call-function that journals the frame it runs in.
    RefPtr<CallFunc> mark(const std::string& what) {
        // The frame is read when the call runs, not when the action is made. Capturing the fixture
        // means the action must not run after the test has ended.
        return CallFunc::create(
            [this, what](Node*) { journal.push_back(what + " @" + std::to_string(frame)); });
    }
    // Steps `n` frames, counting them.
    void run(int n) {
        for (int i = 0; i < n; ++i) {
            // Raised before the step, so whatever runs in the first step is journalled as frame 1.
            ++frame;
            frames(1);
        }
    }

    std::vector<std::string> journal;
    // Not reset when a test clears the journal, so frame numbers keep growing through the whole
    // test.
    int frame = 0;
};

TEST_F(ActionsTest, SequenceRunsEachInTurnAndCallsInTheStepWhereItsTimeHasElapsed) {
    auto node = onStage<Node>();
    // The two calls add no time: 1 + 0.5 + 0.25 gives the 1.75 seconds expected below.
    auto seq = Sequence::create(MoveBy::create(1, 60, 0), mark("after move"), DelayTime::create(0.5f),
                                mark("after delay"), MoveBy::create(0.25f, 0, 30));
    EXPECT_FLOAT_EQ(seq->duration(), 1.75f);
    node->runAction(seq);
    // One frame short of the first move's second: nothing called yet, and x has gained 1 per
    // frame.
    run(59);
    EXPECT_TRUE(journal.empty());
    EXPECT_NEAR(node->position().x, 59, 1e-3);
    // Frame 60 both ends the move and runs the call after it; the call does not wait for frame 61.
    // The position must then be exact, with no rounding left over.
    run(1);
    EXPECT_EQ(journal, std::vector<std::string>{"after move @60"});
    EXPECT_EQ(node->position(), Vec2(60, 0));
    run(30);
    EXPECT_EQ(journal.back(), "after delay @90");
    // The last move takes 0.25 seconds, 15 frames, so after 14 the sequence must still count as
    // running.
    run(14);
    EXPECT_EQ(node->numberOfRunningActions(), 1);
    run(1);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
    EXPECT_EQ(node->position(), Vec2(60, 30));
}

TEST_F(ActionsTest, SequenceCarriesLeftoverTimeIntoTheNextAction) {
    // A large step crosses a boundary: the second move gets what the first did not use.
    auto node = onStage<Node>();
    node->runAction(Sequence::create(MoveBy::create(0.1f, 10, 0), MoveBy::create(0.1f, 0, 10)));
    // Ticks the scheduler directly with one step of 0.15 seconds. The first move uses 0.1 and the
    // second gets 0.05, half its time, so y is 5.
    Director::get().scheduler().tick(0.15f);
    EXPECT_NEAR(node->position().x, 10, 1e-4);
    EXPECT_NEAR(node->position().y, 5, 1e-3);
}

TEST_F(ActionsTest, SequenceStartsEachActionWhenItsTurnComes) {
    auto node = onStage<Node>();
    // The move-to starts from where the move-by left the node, not from where the sequence began.
    node->runAction(Sequence::create(MoveBy::create(0.5f, 100, 0), MoveTo::create(0.5f, 100, 100)));
    // 45 frames are 0.75 seconds, halfway through the second move. Had that move started from the
    // sequence's beginning at (0, 0), x would be 50 here instead of 100.
    run(45);
    EXPECT_NEAR(node->position().x, 100, 1e-3);
    EXPECT_NEAR(node->position().y, 50, 1e-3);
}

TEST_F(ActionsTest, CompositesKeepTheirOwnCopies) {
    auto node = onStage<Node>();
    auto step = MoveBy::create(0.25f, 10, 0);
    // The same object three times. Each turn needs its own starting point and elapsed time, which
    // works because the sequence copies its parts; 45 frames are three turns of 15, ending at 30.
    node->runAction(Sequence::create(step, step, step));
    run(45);
    EXPECT_EQ(node->position(), Vec2(30, 0));
    // The original was never started and can run on its own.
    auto other = onStage<Node>();
    other->runAction(step);
    run(15);
    EXPECT_EQ(other->position(), Vec2(10, 0));
}

TEST_F(ActionsTest, SpawnRunsSideBySideAndLastsAsLongAsTheLongest) {
    auto node = onStage<Node>();
    // Children of 1, 0.5 and 0.25 seconds: the spawn lasts 1, and the call placed after it in the
    // sequence shows the frame in which it ends.
    auto spawn = Spawn::create(MoveBy::create(1, 60, 0), RotateBy::create(0.5f, 90),
                               Sequence::create(DelayTime::create(0.25f), mark("quarter")));
    EXPECT_FLOAT_EQ(spawn->duration(), 1);
    node->runAction(Sequence::create(spawn, mark("spawn done")));
    run(15);
    EXPECT_EQ(journal, std::vector<std::string>{"quarter @15"});
    // At frame 30 the rotation is complete while the move is only halfway.
    run(15);
    EXPECT_FLOAT_EQ(node->rotation(), 90);
    EXPECT_NEAR(node->position().x, 30, 1e-3);
    run(30);
    EXPECT_EQ(journal.back(), "spawn done @60");
    EXPECT_EQ(node->position(), Vec2(60, 0));
    // The rotation ended half a second earlier and must not have been driven past its goal while
    // the move went on.
    EXPECT_FLOAT_EQ(node->rotation(), 90);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(ActionsTest, RepeatAndRepeatForeverReplayFromTheCurrentState) {
    auto node = onStage<Node>();
    auto counted = onStage<Node>();
    int rounds = 0;
    node->runAction(Repeat::create(MoveBy::create(0.1f, 1, 0), 3));
    counted->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(0.25f, 10, 0), CallFunc::create([&](Node*) { ++rounds; }))));
    // Three rounds of 0.1 seconds are 18 frames, so after 17 the repeat is still running and one
    // more ends it.
    run(17);
    EXPECT_EQ(node->numberOfRunningActions(), 1);
    run(1);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
    // 3 rather than 1: each round moves on from where the last one ended.
    EXPECT_EQ(node->position(), Vec2(3, 0));

    // Brings the total to 600 frames, 10 seconds, which is 40 rounds of 0.25 seconds at 10 points
    // each.
    run(600 - 18);
    EXPECT_EQ(rounds, 40);
    // The tolerance is wider here because rounding adds up over 40 rounds.
    EXPECT_NEAR(counted->position().x, 400, 1e-2);
    EXPECT_EQ(counted->numberOfRunningActions(), 1);
}

TEST_F(ActionsTest, RepeatForeverOfAnInstantRunsOncePerStep) {
    auto node = onStage<Node>();
    int calls = 0;
    // The repeated action takes no time, so repeating until the step's time is used up would never
    // end. One call per step is the rule checked.
    node->runAction(RepeatForever::create(CallFunc::create([&](Node*) { ++calls; })));
    run(10);
    EXPECT_EQ(calls, 10);
}

// Eases at rate 2 on a one-second move along x from 0 to 1: x is the eased progress.
struct EaseCase {
    const char* name;
    // Puts the curve under test around the move it is given, or returns an eased action of its
    // own.
    std::function<RefPtr<FiniteTimeAction>(RefPtr<FiniteTimeAction>)> wrap;
    float at25, at50, at75;
};

class EaseTest : public ActionsTest, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(EaseTest, PowerCurvesAtRateTwo) {
    // The expected values follow from the progress t. In is t squared, so 0.25 gives 0.0625. Out
    // is the square root, so 0.25 gives 0.5. InOut squares each half separately: 0.25 gives 0.125
    // and 0.75 gives 0.875.
    const EaseCase& c = GetParam();
    auto node = onStage<Node>();
    node->runAction(c.wrap(MoveTo::create(1, 1, 0)));
    run(15);
    EXPECT_NEAR(node->position().x, c.at25, 1e-4);
    run(15);
    EXPECT_NEAR(node->position().x, c.at50, 1e-4);
    run(15);
    EXPECT_NEAR(node->position().x, c.at75, 1e-4);
    run(15);
    // Compared exactly: the curve must end on the goal itself, not close to it.
    EXPECT_EQ(node->position().x, 1);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rates, EaseTest,
    ::testing::Values(EaseCase{"In", [](auto a) { return EaseIn::create(a, 2); }, 0.0625f, 0.25f, 0.5625f},
                      EaseCase{"Out", [](auto a) { return EaseOut::create(a, 2); }, 0.5f, 0.70710678f,
                               0.8660254f},
                      EaseCase{"InOut", [](auto a) { return EaseInOut::create(a, 2); }, 0.125f, 0.5f, 0.875f},
                      // An eased sequence: the curve applies across the whole of it.
                      EaseCase{"InOverSequence",
                               [](auto a) {
                                   (void)a;
                                   // Ignores the given move and eases two of its own. At 0.75 the
                                   // eased progress is 0.5625, which is 0.0625 into the second
                                   // half: 0.25 + 0.125 * 0.75 = 0.34375.
                                   return EaseIn::create(Sequence::create(MoveTo::create(0.5f, 0.25f, 0),
                                                                          MoveTo::create(0.5f, 1, 0)),
                                                         2);
                               },
                               0.03125f, 0.125f, 0.34375f}),
    [](const ::testing::TestParamInfo<EaseCase>& p) { return p.param.name; });

TEST_F(ActionsTest, RunsNoActionFromTheVeryStepThatFinishesTheLast) {
    auto node = onStage<Node>();
    // The move ends at frame 15 and the fade at frame 30; the count is read one frame before and
    // at each of these ends.
    node->runAction(MoveBy::create(0.25f, 10, 0));
    node->runAction(FadeOut::create(0.5f));
    EXPECT_EQ(node->numberOfRunningActions(), 2);
    run(14);
    EXPECT_EQ(node->numberOfRunningActions(), 2);
    run(1);
    EXPECT_EQ(node->numberOfRunningActions(), 1);
    run(14);
    EXPECT_EQ(node->numberOfRunningActions(), 1);
    run(1);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
    EXPECT_EQ(node->opacity(), 0);
}

TEST_F(ActionsTest, CallbackSeesRunsNoActionInTheFrameTheActionFinished) {
    // The game's "shake unless one is running" check: callbacks run after actions, so a new shake
    // starts in the very frame the old one ended, never stacked on it.
    auto node = onStage<Node>();
    std::vector<int> started;
    // The callback starts a delay in frame 1, after that frame's actions were stepped. The delay
    // is stepped in frames 2 to 16, 15 steps, so the callback of frame 16 already finds the node
    // idle and starts the next one, and so on to 31.
    node->schedule("shake", [&](float) {
        if (node->numberOfRunningActions() == 0) {
            started.push_back(frame);
            node->runAction(DelayTime::create(0.25f));
        }
    });
    run(40);
    EXPECT_EQ(started, (std::vector<int>{1, 16, 31}));
}

TEST_F(ActionsTest, StoppingActionsByPointerTagOrAll) {
    auto node = onStage<Node>();
    // Held here: the manager releases an action when it leaves, and `c` is used after it finished.
    auto a = make<Probe>("a", 1, journal), b = make<Probe>("b", 1, journal),
         c = make<Probe>("c", 0.1f, journal);
    for (auto& p : {a, b, c}) node->runAction(p);
    // Set after the action has started, which shows that the lookup reads the tag as it is now.
    b->setTag(7);
    EXPECT_EQ(node->getActionByTag(7), b.get());
    EXPECT_EQ(node->getActionByTag(8), nullptr);
    run(6);  // c finishes and is stopped as finished
    EXPECT_EQ(node->numberOfRunningActions(), 2);
    node->stopActionByTag(7);
    EXPECT_EQ(node->numberOfRunningActions(), 1);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    node->stopAction(c.get());  // already gone: nothing happens
    node->stopAction(a.get());
    EXPECT_EQ(node->numberOfRunningActions(), 0);
    // Starts come in the order of the run calls. c ended by itself, while b and a were cut short,
    // in the order in which they were stopped.
    EXPECT_EQ(journal, (std::vector<std::string>{"start a", "start b", "start c", "finish c", "interrupt b",
                                                 "interrupt a"}));

    journal.clear();
    node->runAction(make<Probe>("d", 1, journal));
    node->runAction(Sequence::create(make<Probe>("e1", 0.1f, journal), make<Probe>("e2", 1, journal)));
    // e1 ends after 6 frames, so by the seventh e2 is the running part of the sequence.
    run(7);
    node->stopAllActions();
    EXPECT_EQ(node->numberOfRunningActions(), 0);
    // Stopping the sequence reaches the part that is running: e2 is interrupted, and e1, already
    // finished, is not stopped a second time.
    EXPECT_EQ(journal, (std::vector<std::string>{"start d", "start e1", "finish e1", "start e2",
                                                 "interrupt d", "interrupt e2"}));
}

TEST_F(ActionsTest, RunningAnActionThatIsAlreadyRunningIsRefused) {
    auto node = onStage<Node>();
    auto other = onStage<Node>();
    auto move = MoveBy::create(1, 60, 0);
    node->runAction(move);
    // The refusals are expected, so their lines are not echoed; logContains still finds them
    // below.
    setLogEcho(false);
    // Tried on another node and then on the same one; both have to be refused.
    other->runAction(move);
    node->runAction(move);
    setLogEcho(true);
    EXPECT_TRUE(logContains("already running"));
    EXPECT_EQ(node->numberOfRunningActions(), 1);
    EXPECT_EQ(other->numberOfRunningActions(), 0);
    run(60);
    // Exactly one second's move: the refused calls neither restarted the action nor sped it up,
    // and its target is still the first node.
    EXPECT_EQ(node->position(), Vec2(60, 0));
    EXPECT_EQ(other->position(), Vec2(0, 0));
}

TEST_F(ActionsTest, NodeRemovingItselfFromACallInsideASequence) {
    // The scene is the node's only owner: the removal frees it once the step is over, and the rest of
    // the sequence never runs (clean under AddressSanitizer).
    Node* node = onStage<Node>().get();
    node->runAction(Sequence::create(MoveBy::create(0.1f, 10, 0),
                                     CallFunc::create([](Node* n) { n->removeFromParent(); }),
                                     mark("after removal"), MoveBy::create(0.1f, 10, 0)));
    // The move ends in frame 6 and the removal runs in that same step. The raw pointer must not be
    // used after this.
    run(6);
    EXPECT_TRUE(scene->children().empty());
    // Time enough for the second move and the call before it to show up if the sequence had gone
    // on.
    run(10);
    EXPECT_TRUE(journal.empty());
}

TEST_F(ActionsTest, CallThatStopsOrRestartsItsOwnSequence) {
    auto node = onStage<Node>();
    // Stopping all from inside: the rest of the sequence does not run.
    node->runAction(Sequence::create(mark("one"), CallFunc::create([](Node* n) { n->stopAllActions(); }),
                                     mark("never"), MoveBy::create(1, 10, 0)));
    // The first call and the stop both run in frame 1; the second frame would expose a sequence
    // that went on.
    run(2);
    EXPECT_EQ(journal, std::vector<std::string>{"one @1"});
    EXPECT_EQ(node->numberOfRunningActions(), 0);

    // Stopping all and running something new from inside: the new action runs from the next frame.
    journal.clear();
    node->runAction(Sequence::create(CallFunc::create([this](Node* n) {
                                         n->stopAllActions();
                                         n->runAction(mark("replacement"));
                                     }),
                                     mark("never")));
    // Two frames have already passed, so the call runs in frame 3 and the replacement in frame 4;
    // frame 5 shows that neither runs again.
    run(3);
    EXPECT_EQ(journal, std::vector<std::string>{"replacement @4"});
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(ActionsTest, CallThatStopsOrFreesOtherNodesActionsDuringTheStep) {
    // Each node is owned by the scene alone. The first node's call stops the second node's actions
    // before their turn and frees the third node (whose actions came earlier in the step).
    Node* freed = onStage<Node>().get();
    // The order in which the nodes get their first actions, freed, caller, stopped, is their order
    // within a step, and the expectations below depend on it.
    Node* caller = onStage<Node>().get();
    Node* stopped = onStage<Node>().get();
    freed->runAction(RepeatForever::create(MoveBy::create(0.1f, 1, 0)));
    freed->runAction(RepeatForever::create(mark("freed")));
    // 0.05 seconds are three frames, so the call falls in the third, when the other two nodes'
    // repeats are well under way.
    caller->runAction(Sequence::create(DelayTime::create(0.05f), CallFunc::create([freed, stopped](Node*) {
                                           stopped->stopAllActions();
                                           freed->removeFromParent();
                                       })));
    stopped->runAction(RepeatForever::create(mark("stopped")));
    run(2);
    // Drops the entries of the first two frames so that the check covers the third alone.
    journal.clear();
    run(1);
    // The stopped node's entry for frame 3 is missing because its turn would have come after the
    // call.
    EXPECT_EQ(journal, std::vector<std::string>{"freed @3"});  // its turn came before the call
    EXPECT_EQ(stopped->numberOfRunningActions(), 0);
    EXPECT_EQ(scene->children().size(), 2u);
    journal.clear();
    // Five more frames would bring new entries if either repeat had survived.
    run(5);
    EXPECT_TRUE(journal.empty());
}

TEST_F(ActionsTest, AnActionStartedByACallRunsFromTheNextFrameWhereverItsNodeIs) {
    // Where the target sits in the manager's order (after the caller with actions of its own, before
    // it, without actions, the caller itself) must not decide whether it is stepped at once.
    enum class Target { AfterWithActions, BeforeWithActions, WithoutActions, Caller };
    for (Target where :
         {Target::AfterWithActions, Target::BeforeWithActions, Target::WithoutActions, Target::Caller}) {
        // The rounds share one fixture, so each starts with an empty journal, and the nodes are
        // removed at the end of the round.
        journal.clear();
        auto caller = onStage<Node>();
        auto other = onStage<Node>();
        Node* target = where == Target::Caller ? caller.get() : other.get();
        // Gives the other node its place ahead of the caller; the matching line further down gives
        // it one after the caller. Ten seconds outlast the three frames of a round, so the place
        // is kept.
        if (where == Target::BeforeWithActions) other->runAction(DelayTime::create(10));
        caller->runAction(
            Sequence::create(DelayTime::create(0.5f / 60), CallFunc::create([this, target](Node*) {
                                 // The delay of half a frame is over within the first step, so the
                                 // call comes in the first frame of the round.
                                 journal.push_back("call @" + std::to_string(frame));
                                 target->runAction(mark("started"));
                             })));
        if (where == Target::AfterWithActions) other->runAction(DelayTime::create(10));
        // The frame counter runs on across rounds: they begin at frames 1, 4, 7 and 10.
        int first = frame + 1;
        // The third frame is there to catch a started action that runs twice.
        run(3);
        EXPECT_EQ(journal, (std::vector<std::string>{"call @" + std::to_string(first),
                                                     "started @" + std::to_string(first + 1)}))
            << "target " << int(where);
        caller->removeFromParent();
        other->removeFromParent();
    }
}

TEST_F(ActionsTest, InstantActionsTakeEffectInTheFirstStep) {
    auto sprite = onStage<Sprite>();
    sprite->runAction(Hide::create());
    sprite->runAction(FlipX::create(true));
    sprite->runAction(FlipY::create(true));
    // Handing over an instant action changes nothing yet; it takes effect when the actions are
    // next stepped.
    EXPECT_TRUE(sprite->isVisible());
    EXPECT_FALSE(sprite->isFlipX());
    run(1);
    EXPECT_FALSE(sprite->isVisible());
    EXPECT_TRUE(sprite->isFlipX());
    EXPECT_TRUE(sprite->isFlipY());
    // The three actions have also left in the step that ran them.
    EXPECT_EQ(sprite->numberOfRunningActions(), 0);
    // Two instants in a sequence need no time, so both take effect in one step.
    sprite->runAction(Sequence::create(Show::create(), FlipX::create(false)));
    run(1);
    EXPECT_TRUE(sprite->isVisible());
    EXPECT_FALSE(sprite->isFlipX());

    // A flip on a plain node is refused with a log line, not a crash.
    auto node = onStage<Node>();
    setLogEcho(false);
    node->runAction(FlipY::create(true));
    run(1);
    setLogEcho(true);
    EXPECT_TRUE(logContains("not a sprite"));
}

// Property tweens of one second: the value halfway and at the end.
struct TweenCase {
    const char* name;
    // Puts the node in the state the tween starts from, before the action is handed over.
    std::function<void(Node&)> setUp;
    // A factory rather than an action: the case table exists before the fixture, and the test gets
    // a fresh action when it runs.
    std::function<RefPtr<FiniteTimeAction>()> make;
    // Returns the property as a list of one to three numbers, so one test body serves positions,
    // scales, colours and single values.
    std::function<std::vector<float>(const Node&)> read;
    std::vector<float> half, end;
};

class TweenTest : public ActionsTest, public ::testing::WithParamInterface<TweenCase> {};

TEST_P(TweenTest, HalfwayAndExactlyOnTheGoal) {
    const TweenCase& c = GetParam();
    auto node = onStage<Node>();
    c.setUp(*node);
    node->runAction(c.make());
    // 30 of the 60 frames, half of each tween's one second.
    run(30);
    std::vector<float> half = c.read(*node);
    // Must stop the test on a mismatch, since the loop below indexes both lists by the same
    // counter.
    ASSERT_EQ(half.size(), c.half.size());
    for (size_t i = 0; i < half.size(); ++i) EXPECT_NEAR(half[i], c.half[i], 1e-3) << "value " << i;
    run(30);
    // Exact, unlike the halfway check: a tween has to set its goal without rounding left over.
    EXPECT_EQ(c.read(*node), c.end);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

std::vector<float> position(const Node& n) {
    // Halfway through a single jump of height 50 towards (100, 20), the node is at the peak plus
    // half the rise: 50 + 10 = 60. With three hops the halfway point is the peak of the second,
    // which is why JumpTo expects its full 30.
    return {n.position().x, n.position().y};
}
std::vector<float> rotation(const Node& n) {
    // Angles are not reduced to one turn: -360 from 10 reads -350. Turning from 350 to 10 the
    // short way reads 0 halfway, as if it had started at -10.
    return {n.rotation()};
}
std::vector<float> scale(const Node& n) {
    // ScaleBy multiplies what is there: from 2, the factors 2 and 0.5 lead to 4 and 1, passing 3
    // and 1.5 halfway.
    return {n.scaleX(), n.scaleY()};
}
std::vector<float> opacity(const Node& n) {
    return {float(n.opacity())};
}
std::vector<float> color(const Node& n) {
    // TintTo moves each channel separately: from 255, the goals 55 and 101 pass 155 and 178.
    return {float(n.color().r), float(n.color().g), float(n.color().b)};
}
void at(Node& n, float x, float y) {
    n.setPosition(x, y);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Properties, TweenTest, ::testing::Values(
    TweenCase{"MoveTo", [](Node& n) { at(n, 10, 10); }, [] { return MoveTo::create(1, 30, -10); },
              position, {20, 0}, {30, -10}},
    TweenCase{"MoveBy", [](Node& n) { at(n, 10, 10); }, [] { return MoveBy::create(1, Vec2(30, -10)); },
              position, {25, 5}, {40, 0}},
    TweenCase{"JumpBy", [](Node& n) { at(n, 0, 0); }, [] { return JumpBy::create(1, Vec2(100, 20), 50, 1); },
              position, {50, 60}, {100, 20}},
    // Two hops: halfway the node is back on the line between start and end.
    TweenCase{"JumpByTwice", [](Node& n) { at(n, 0, 0); }, [] { return JumpBy::create(1, Vec2(100, 0), 50, 2); },
              position, {50, 0}, {100, 0}},
    TweenCase{"JumpTo", [](Node& n) { at(n, 20, 0); }, [] { return JumpTo::create(1, Vec2(120, 0), 30, 3); },
              position, {70, 30}, {120, 0}},
    TweenCase{"RotateBy", [](Node& n) { n.setRotation(10); }, [] { return RotateBy::create(1, -360); },
              rotation, {-170}, {-350}},
    // The shorter way round: from 350 to 10 turns 20 degrees forward, through 360.
    TweenCase{"RotateToShortWay", [](Node& n) { n.setRotation(350); }, [] { return RotateTo::create(1, 10); },
              rotation, {0}, {10}},
    TweenCase{"RotateTo", [](Node& n) { n.setRotation(30); }, [] { return RotateTo::create(1, 150); },
              rotation, {90}, {150}},
    TweenCase{"ScaleTo", [](Node& n) { n.setScale(1); }, [] { return ScaleTo::create(1, 3); },
              scale, {2, 2}, {3, 3}},
    TweenCase{"ScaleToXY", [](Node& n) { n.setScale(1); }, [] { return ScaleTo::create(1, 3, 0.5f); },
              scale, {2, 0.75f}, {3, 0.5f}},
    TweenCase{"ScaleBy", [](Node& n) { n.setScale(2); }, [] { return ScaleBy::create(1, 2, 0.5f); },
              scale, {3, 1.5f}, {4, 1}},
    TweenCase{"FadeTo", [](Node& n) { n.setOpacity(0); }, [] { return FadeTo::create(1, 200); },
              opacity, {100}, {200}},
    TweenCase{"FadeInFromCurrent", [](Node& n) { n.setOpacity(55); }, [] { return FadeIn::create(1); },
              opacity, {155}, {255}},
    TweenCase{"FadeOut", [](Node& n) { n.setOpacity(254); }, [] { return FadeOut::create(1); },
              opacity, {127}, {0}},
    TweenCase{"TintTo", [](Node& n) { n.setColor(Color3B::white()); }, [] { return TintTo::create(1, 255, 55, 101); },
              color, {255, 155, 178}, {255, 55, 101}}),
    [](const ::testing::TestParamInfo<TweenCase>& p) { return p.param.name; });
// clang-format on

TEST_F(ActionsTest, ActionsOfAnOffStageNodeWaitAndResume) {
    auto node = onStage<Node>();
    node->runAction(MoveBy::create(1, 60, 0));
    run(30);
    // Passing false keeps the actions, and the reference held in this test keeps the node alive
    // while it has no parent.
    node->removeFromParent(false);
    // Half a second off stage, which must not count towards the move: the action stays and x
    // remains at 30.
    run(30);
    EXPECT_EQ(node->numberOfRunningActions(), 1);
    EXPECT_NEAR(node->position().x, 30, 1e-3);
    scene->addChild(node.get());
    // The 30 frames still missing; on stage the move has then had its full 60.
    run(30);
    EXPECT_EQ(node->position(), Vec2(60, 0));
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(ActionsTest, NullPartsAreLeftOutWithALogLine) {
    auto node = onStage<Node>();
    setLogEcho(false);
    // A typed null is used so that it passes as one of the sequence's parts; the remaining move
    // alone makes up the duration of 0.5.
    auto seq = Sequence::create(RefPtr<FiniteTimeAction>(), MoveBy::create(0.5f, 10, 0));
    auto forever = RepeatForever::create(nullptr);
    // Easing nothing gives an action of zero length that can still be run, and it has ended by the
    // final check.
    auto eased = EaseOut::create(nullptr, 2);
    setLogEcho(true);
    EXPECT_TRUE(logContains("Sequence: a null action left out"));
    EXPECT_FLOAT_EQ(seq->duration(), 0.5f);
    EXPECT_FLOAT_EQ(eased->duration(), 0);
    node->runAction(seq);
    node->runAction(forever);
    node->runAction(eased);
    // Long enough for the half-second move to finish although the null part stood in front of it.
    run(30);
    EXPECT_EQ(node->position(), Vec2(10, 0));
    EXPECT_EQ(node->numberOfRunningActions(), 1);  // the empty repeat-forever
}

}  // namespace
