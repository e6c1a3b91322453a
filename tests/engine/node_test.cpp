/*
 * Checks a node's life on and off the stage: entering and leaving, child order, transforms,
 * visiting, and the callbacks and actions that run while it is in a running scene. Probe journals
 * what happens to it, StepCounter counts action steps, and the fixture supplies a scene that is
 * already running, so adding a node to it enters the node at once. Time moves when a test steps
 * the director. Many tests drop their own references on purpose, so that the tree, the scheduler
 * or a running action decides how long a node lives.
 */
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/director/Director.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Scene.h"

using namespace vorn;

namespace {

// A node that writes what happens to it into a shared journal.
class Probe : public Node {
  public:
    Probe(std::string name, std::vector<std::string>& journal) : name_(std::move(name)), journal_(journal) {}
    static RefPtr<Probe> create(std::string name, std::vector<std::string>& journal) {
        return make<Probe>(std::move(name), journal);
    }
    // The entry is written before the base call, because the base call enters the children; that
    // is why a parent appears ahead of them in the journal. onExit follows the same order.
    void onEnter() override {
        journal_.push_back("enter " + name_);
        Node::onEnter();
    }
    void onExit() override {
        journal_.push_back("exit " + name_);
        Node::onExit();
    }
    void draw(Renderer&, const AffineTransform&) override { journal_.push_back("draw " + name_); }

  private:
    std::string name_;
    std::vector<std::string>& journal_;
};

// Counts its steps and, when asked, removes its own target on the first one.
class StepCounter : public FiniteTimeAction {
  public:
    // The duration of 10 seconds keeps the action from finishing during the few frames a test
    // runs. The counter is borrowed and must outlive the action.
    explicit StepCounter(int& steps, bool removeTarget = false)
        : FiniteTimeAction(10), steps_(steps), removeTarget_(removeTarget) {}
    RefPtr<Action> clone() const override { return make<StepCounter>(steps_, removeTarget_); }
    void update(float) override {
        ++steps_;
        // The step is counted before the removal, and no member is touched after it, as the
        // removal may drop what keeps the node and its actions.
        if (removeTarget_ && target()) target()->removeFromParent();
    }

  private:
    int& steps_;
    bool removeTarget_;
};

class NodeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Director::reset();
        scene = Scene::create();
        Director::get().runWithScene(scene.get());
    }
    void TearDown() override { Director::reset(); }

    RefPtr<Scene> scene;
    std::vector<std::string> journal;
};

TEST_F(NodeTest, ChildAddedToRunningParentEntersAtOnceRecursively) {
    auto child = Probe::create("child", journal);
    auto grandchild = Probe::create("grandchild", journal);
    // The grandchild is attached while the child is still off stage, so its later entry can come
    // only through the parent.
    child->addChild(grandchild.get());
    EXPECT_TRUE(journal.empty()) << "off stage nothing enters";

    scene->addChild(child.get());
    EXPECT_EQ(journal, (std::vector<std::string>{"enter child", "enter grandchild"}));
    EXPECT_TRUE(child->isRunning());
    EXPECT_TRUE(grandchild->isRunning());

    journal.clear();
    child->removeFromParent();
    EXPECT_EQ(journal, (std::vector<std::string>{"exit child", "exit grandchild"}));
    EXPECT_FALSE(grandchild->isRunning());
    EXPECT_EQ(child->parent(), nullptr);
}

// A layer's enter handler typically builds its children: they must enter too, once each.
TEST_F(NodeTest, ChildrenAddedByAnEnterHandlerEnterOnce) {
    class Builder : public Probe {
      public:
        using Probe::Probe;
        // The child is added once the base call has marked the builder as running, so it enters on
        // being added; the pass over existing children must not enter it again.
        void onEnter() override {
            Probe::onEnter();
            addChild(Probe::create("built", journal()).get());
        }
        std::vector<std::string>& journal() { return log_; }
        // A log of its own keeps the built child's entries apart from the builder's, so a second
        // entry would show up here.
        std::vector<std::string> log_;
    };
    auto builder = make<Builder>("builder", journal);
    scene->addChild(builder.get());
    EXPECT_EQ(journal, (std::vector<std::string>{"enter builder"}));
    EXPECT_EQ(builder->log_, (std::vector<std::string>{"enter built"}));
    ASSERT_EQ(builder->children().size(), 1u);
    EXPECT_TRUE(builder->children()[0]->isRunning());
}

TEST_F(NodeTest, ZOrderIsStableAmongEqualZ) {
    // Children are sorted by z, and equal z keeps the order of adding. For {5, -1, 5, 0} that is
    // child 1 (z -1), child 3 (z 0), then children 0 and 2, both z 5.
    struct Case {
        std::vector<int> zs;            // z of each child, in the order added
        std::vector<int> drawingOrder;  // indices of the children, as drawn
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, {0, 1, 2, 3}},
        {{5, -1, 5, 0}, {1, 3, 0, 2}},
        {{2, 1, 2, 1, 2}, {1, 3, 0, 2, 4}},
        {{-3, -3, 7, -3}, {0, 1, 3, 2}},
    };
    for (const Case& c : cases) {
        auto parent = Node::create();
        std::vector<Node*> added;
        for (int z : c.zs) {
            auto child = Node::create();
            parent->addChild(child.get(), z);
            added.push_back(child.get());
        }
        std::vector<int> order;
        for (const auto& child : parent->children())
            order.push_back(int(std::find(added.begin(), added.end(), child.get()) - added.begin()));
        EXPECT_EQ(order, c.drawingOrder);
    }
}

TEST_F(NodeTest, ReorderedChildGoesBehindItsNewZGroup) {
    auto parent = Node::create();
    auto a = Node::create(), b = Node::create(), c = Node::create();
    parent->addChild(a.get(), 1);
    parent->addChild(b.get(), 1);
    parent->addChild(c.get(), 0);
    // c was drawn first with z 0; moved to z 1 it joins a and b as the newcomer and goes last, not
    // back to where it was.
    parent->reorderChild(c.get(), 1);
    const auto& kids = parent->children();
    ASSERT_EQ(kids.size(), 3u);
    EXPECT_EQ(kids[0], a.get());
    EXPECT_EQ(kids[1], b.get());
    EXPECT_EQ(kids[2], c.get());
    EXPECT_EQ(c->zOrder(), 1);
}

TEST_F(NodeTest, ChildByTagAndRemovalByTag) {
    auto parent = Node::create();
    auto a = Node::create(), b = Node::create();
    parent->addChild(a.get(), 0, 7);
    parent->addChild(b.get(), 0, 9);
    EXPECT_EQ(parent->getChildByTag(9), b.get());
    EXPECT_EQ(parent->getChildByTag(8), nullptr);
    parent->removeChildByTag(7);
    // Looking the tag up again shows that the child left the list, and its cleared parent shows
    // that the link back was cut too.
    EXPECT_EQ(parent->getChildByTag(7), nullptr);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(parent->children().size(), 1u);
}

TEST_F(NodeTest, AddingANodeThatHasAParentIsRefused) {
    auto p1 = Node::create(), p2 = Node::create(), child = Node::create();
    p1->addChild(child.get());
    p2->addChild(child.get());
    EXPECT_EQ(child->parent(), p1.get());
    EXPECT_TRUE(p2->children().empty());
    // A node is refused as its own child as well; p1 has no parent, so the check for an existing
    // parent alone would let this through.
    p1->addChild(p1.get());
    EXPECT_EQ(p1->children().size(), 1u);
}

TEST_F(NodeTest, BoundingBoxInParentSpace) {
    // Expected boxes are axis-aligned and in the parent's space. A 10 by 20 node turned by 90
    // degrees about its centre (100, 50) becomes 20 by 10, with its corner at (90, 45). A negative
    // scale mirrors the node, but the box keeps a positive size.
    struct Case {
        Vec2 position, anchor;
        Size size;
        float scaleX, scaleY, rotation;
        bool ignoreAnchor;
        Rect expected;
    };
    const Case cases[] = {
        {{0, 0}, {0, 0}, {10, 20}, 1, 1, 0, false, {0, 0, 10, 20}},
        {{100, 50}, {0.5f, 0.5f}, {10, 20}, 1, 1, 0, false, {95, 40, 10, 20}},
        {{100, 50}, {0.5f, 0.5f}, {10, 20}, 2, 1, 0, false, {90, 40, 20, 20}},
        {{100, 50}, {0.5f, 0.5f}, {10, 20}, -1, 1, 0, false, {95, 40, 10, 20}},
        {{100, 50}, {0.5f, 0.5f}, {10, 20}, 1, 1, 90, false, {90, 45, 20, 10}},
        {{0, 0}, {0, 0}, {10, 20}, 1, 1, 90, false, {0, -10, 20, 10}},  // clockwise on screen: +x goes down
        {{100, 50}, {1, 0}, {10, 20}, 1, 3, 0, false, {90, 50, 10, 60}},
        {{100, 50}, {0.5f, 0.5f}, {10, 20}, 1, 1, 0, true, {100, 50, 10, 20}},
        {{100, 50}, {0.5f, 0.5f}, {10, 20}, 2, 2, 0, true, {95, 40, 20, 40}},  // scales about the anchor
    };
    for (const Case& c : cases) {
        auto n = Node::create();
        n->setPosition(c.position);
        n->setAnchorPoint(c.anchor);
        n->setContentSize(c.size);
        n->setScaleX(c.scaleX);
        n->setScaleY(c.scaleY);
        n->setRotation(c.rotation);
        n->setIgnoresAnchorForPosition(c.ignoreAnchor);
        Rect b = n->boundingBox();
        SCOPED_TRACE(testing::Message()
                     << "rotation " << c.rotation << " scale " << c.scaleX << "," << c.scaleY);
        // The sine and cosine of 90 degrees are not exact in floating point, hence the tolerance.
        EXPECT_NEAR(b.origin.x, c.expected.origin.x, 1e-4);
        EXPECT_NEAR(b.origin.y, c.expected.origin.y, 1e-4);
        EXPECT_NEAR(b.size.width, c.expected.size.width, 1e-4);
        EXPECT_NEAR(b.size.height, c.expected.size.height, 1e-4);
    }
}

TEST_F(NodeTest, WorldAndNodeSpaceRoundTrip) {
    auto outer = Node::create();
    outer->setPosition(100, 200);
    outer->setScale(2);
    auto inner = Node::create();
    inner->setPosition(10, 5);
    inner->setRotation(90);
    outer->addChild(inner.get());
    Vec2 world = inner->convertToWorldSpace(Vec2(1, 0));
    // (1,0) turned clockwise is (0,-1); then + (10,5), then ×2 + (100,200).
    EXPECT_NEAR(world.x, 120, 1e-4);
    EXPECT_NEAR(world.y, 208, 1e-4);
    // Goes back through the inverse of the whole chain, so an error in the order of the transforms
    // would show here.
    Vec2 back = inner->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 1, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
}

TEST_F(NodeTest, VisitDrawsNegativeZFirstAndSkipsInvisibleSubtrees) {
    auto root = Probe::create("root", journal);
    auto back = Probe::create("back", journal);
    auto front = Probe::create("front", journal);
    auto zero = Probe::create("zero", journal);
    auto hidden = Probe::create("hidden", journal);
    // The child is itself visible; its absence from the journal shows that hiding a node cuts off
    // everything below it.
    hidden->addChild(Probe::create("under-hidden", journal).get());
    root->addChild(front.get(), 3);
    root->addChild(zero.get(), 0);
    // Children with negative z are drawn before their parent, so this one precedes root although
    // it was added third.
    root->addChild(back.get(), -2);
    root->addChild(hidden.get(), 1);
    hidden->setVisible(false);
    NullRenderer renderer;
    // The tree is visited directly and is not part of the scene: drawing does not depend on a node
    // being on stage.
    root->visit(renderer, AffineTransform::identity());
    EXPECT_EQ(journal, (std::vector<std::string>{"draw back", "draw root", "draw zero", "draw front"}));
}

TEST_F(NodeTest, NodeOffStageRunsNoCallbacksOrActions) {
    int calls = 0, steps = 0;
    auto node = Node::create();
    // Scheduling and starting an action off stage are accepted and wait until the node enters.
    node->schedule("tick", [&](float) { ++calls; });
    node->runAction(make<StepCounter>(steps).get());
    Director::get().step(3);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(steps, 0);

    scene->addChild(node.get());
    Director::get().step(3);
    EXPECT_GT(calls, 0);
    EXPECT_GT(steps, 0);

    // Off stage again without clean-up: nothing runs, but nothing is forgotten either.
    int callsBefore = calls, stepsBefore = steps;
    // Without clean-up the node is merely paused, and the local reference keeps it alive for the
    // checks below.
    node->removeFromParent(false);
    Director::get().step(3);
    EXPECT_EQ(calls, callsBefore);
    EXPECT_EQ(steps, stepsBefore);
    EXPECT_EQ(node->numberOfRunningActions(), 1);
    EXPECT_TRUE(node->isScheduled("tick"));
}

TEST_F(NodeTest, RemovalWithCleanupStopsTheSubtreesActionsAndCallbacks) {
    int steps = 0, calls = 0;
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child.get());
    scene->addChild(parent.get());
    child->runAction(make<StepCounter>(steps).get());
    child->schedule("tick", [&](float) { ++calls; });
    child->scheduleUpdate();
    // Clean-up is asked of the parent, yet the timers and the action belong to the child, so it
    // has to go down the subtree.
    parent->removeFromParent(true);
    EXPECT_EQ(child->numberOfRunningActions(), 0);
    EXPECT_FALSE(child->isScheduled("tick"));
    // Back on stage, paused work would resume; the zero counts show that it was discarded instead.
    scene->addChild(parent.get());
    Director::get().step(3);
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(calls, 0);
}

TEST_F(NodeTest, NodeRemovingItselfInsideItsOwnCallbackSurvivesTheCall) {
    int after = 0;
    {
        auto node = Node::create();
        Node* raw = node.get();
        // Captures a plain pointer, because a counted one stored in the node's own callback would
        // keep the node alive for good.
        node->schedule("suicide", [raw, &after](float) {
            raw->removeFromParent();
            // Still alive here: the scheduler holds it until the callback returns.
            after += raw->isRunning() ? 100 : 1;
        });
        scene->addChild(node.get());
    }
    Director::get().step(3);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(scene->children().empty());
}

TEST_F(NodeTest, NodeRemovingItselfInsideItsOwnActionSurvivesTheStep) {
    int steps = 0;
    {
        auto node = Node::create();
        scene->addChild(node.get());
        // The local reference ends with the block, so the action removes a node that just the
        // scene still holds, in the middle of its own step.
        node->runAction(make<StepCounter>(steps, true).get());
    }
    Director::get().step(3);
    // Three frames pass, but the removal in the first one ends the action.
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(scene->children().empty());
}

// A node dropped without clean-up takes its callbacks and actions with it.
TEST_F(NodeTest, DestroyedNodeLeavesNothingBehind) {
    int calls = 0, steps = 0;
    {
        auto node = Node::create();
        scene->addChild(node.get());
        node->schedule("tick", [&](float) { ++calls; });
        node->runAction(make<StepCounter>(steps).get());
        // The scene lets go here and the local reference at the end of the block, so the node dies
        // with its timer and action still registered.
        node->removeFromParent(false);
    }
    Director::get().step(3);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(steps, 0);
}

TEST_F(NodeTest, RemovingASiblingFromAnEnterHandlerIsSafe) {
    auto victim = Node::create();
    class Remover : public Node {
      public:
        explicit Remover(Node* v) : victim_(v) {}
        void onEnter() override {
            Node::onEnter();
            victim_->removeFromParent();
        }
        Node* victim_;
    };
    auto holder = Node::create();
    // The remover is added first, so it enters before the victim and takes it out while the holder
    // is still walking its children.
    holder->addChild(make<Remover>(victim.get()).get());
    holder->addChild(victim.get());
    scene->addChild(holder.get());
    // The victim must not be entered from a stale copy of the child list once it has been removed.
    EXPECT_FALSE(victim->isRunning());
    EXPECT_EQ(holder->children().size(), 1u);
}

TEST_F(NodeTest, UserObjectIsKeptAlive) {
    auto node = Node::create();
    Node* other = nullptr;
    {
        auto o = Node::create();
        other = o.get();
        node->setUserObject(o.get());
    }
    EXPECT_EQ(node->userObject(), other);
    // The local reference is gone, so the one that remains is the node's own.
    EXPECT_EQ(other->refCount(), 1);
}

}  // namespace
