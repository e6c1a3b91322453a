/*
 * Keeps the scene tree, turns each node's position, anchor, scale and rotation into matrices, and
 * walks the tree to enter, leave, resize and draw it. Adding or reordering a child only marks the
 * list dirty; the sort waits until the list is next entered, read through children() or drawn. A
 * parent holds counted references to its children, while a child points back with a raw pointer,
 * so the code that detaches a child also clears that pointer. Actions and callbacks are kept by
 * the director's services under the node's address, and the node merely forwards to them.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scheduler/Scheduler.h"

namespace vorn {
namespace {
// Insertion order across the whole tree: it breaks ties between equal z so that drawing order never
// depends on how the sort happens to shuffle equal elements.
uint32_t nextArrival = 0;

// Enter, exit and clean-up walk a copy of the child list: the handlers they call may add or remove
// children of the node being walked.
using ChildList = std::vector<RefPtr<Node>>;
}  // namespace

Node::Node() = default;

Node::~Node() {
    // A child referenced elsewhere outlives this node, so its raw back pointer is cleared before
    // it can dangle.
    for (auto& child : children_) child->parent_ = nullptr;
    // A node dropped without clean-up must not leave the services pointing at freed memory.
    Director& director = Director::get();
    director.scheduler().unscheduleAll(this);
    director.actionManager().removeAllActionsFromTarget(this);
}

RefPtr<Node> Node::create() {
    return make<Node>();
}

// ---- tree ----

void Node::addChild(Node* child) {
    // A child keeps the z and tag it already has; a null one is passed on so that the last
    // overload reports it.
    addChild(child, child ? child->zOrder_ : 0, child ? child->tag_ : kNoTag);
}

void Node::addChild(Node* child, int z) {
    addChild(child, z, child ? child->tag_ : kNoTag);
}

void Node::addChild(Node* child, int z, int tag) {
    if (!child) {
        log("node: addChild with a null child ignored");
        return;
    }
    if (child->parent_) {
        log("node: addChild of a node that already has a parent ignored (tag %d)", child->tag_);
        return;
    }
    if (child == this) {
        log("node: a node cannot be its own child");
        return;
    }
    if (!acceptsChild(child)) return;
    child->parent_ = this;
    child->zOrder_ = z;
    child->tag_ = tag;
    child->orderOfArrival_ = nextArrival++;
    children_.emplace_back(child);
    childrenDirty_ = true;
    // Entering comes last, so the handler already sees its parent, z and tag. If this node is off
    // stage, the child enters later through onEnter().
    if (running_ && !child->running_) child->onEnter();
}

void Node::removeFromParent(bool doCleanup) {
    if (parent_) parent_->removeChild(this, doCleanup);
}

void Node::removeChild(Node* child, bool doCleanup) {
    if (!child || child->parent_ != this) return;
    // Held here so that the child survives its own exit handler and the list erase below.
    RefPtr<Node> keep(child);
    // Exit and clean-up run while the parent link still stands, so a handler can still reach its
    // parent.
    if (child->running_) child->onExit();
    if (doCleanup) child->cleanup();
    // The exit handler may itself have detached the child.
    if (child->parent_ != this) return;
    child->parent_ = nullptr;
    // Looked up only now, because the handlers above may have changed the list and moved the child
    // within it.
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const RefPtr<Node>& c) { return c == child; });
    if (it != children_.end()) children_.erase(it);
}

void Node::removeChildByTag(int tag, bool doCleanup) {
    Node* child = getChildByTag(tag);
    if (!child) {
        log("node: removeChildByTag: no child with tag %d", tag);
        return;
    }
    removeChild(child, doCleanup);
}

void Node::removeAllChildren(bool doCleanup) {
    std::vector<RefPtr<Node>> gone;
    // Swapping first gives the handlers an empty list to work on: a child they add lands in
    // children_ and stays, and this loop is not disturbed.
    gone.swap(children_);
    for (auto& child : gone) {
        if (child->running_) child->onExit();
        if (doCleanup) child->cleanup();
        child->parent_ = nullptr;
    }
}

// Neither detaches anything nor changes the running state; it only silences this node and then,
// recursively, those below.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    for (auto& child : ChildList(children_)) child->cleanup();
}

Node* Node::getChildByTag(int tag) const {
    // With duplicate tags the first in drawing order wins: of two children tagged 7 with z 5 and z
    // 1, the one with z 1 is returned, whichever was added first.
    for (const auto& child : children())
        if (child->tag_ == tag) return child.get();
    return nullptr;
}

const std::vector<RefPtr<Node>>& Node::children() const {
    sortChildrenIfNeeded();
    // This is the live list, not a copy; adding or removing children while iterating over it
    // invalidates the iterators.
    return children_;
}

void Node::reorderChild(Node* child, int z) {
    if (!child || child->parent_ != this) return;
    // A reordered child goes behind the others of its new z, as if added now.
    child->zOrder_ = z;
    child->orderOfArrival_ = nextArrival++;
    childrenDirty_ = true;
}

void Node::sortChildrenIfNeeded() const {
    if (!childrenDirty_) return;
    // Given as (z, arrival), the list (1,0) (0,1) (0,2) becomes (0,1) (0,2) (1,0).
    std::stable_sort(children_.begin(), children_.end(), [](const RefPtr<Node>& a, const RefPtr<Node>& b) {
        if (a->zOrder_ != b->zOrder_) return a->zOrder_ < b->zOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    childrenDirty_ = false;
}

// ---- transform ----

void Node::setPosition(Vec2 p) {
    position_ = p;
}
void Node::setAnchorPoint(Vec2 a) {
    anchor_ = a;
}
void Node::setScale(float s) {
    scaleX_ = scaleY_ = s;
}
void Node::setScaleX(float s) {
    scaleX_ = s;
}
void Node::setScaleY(float s) {
    scaleY_ = s;
}
void Node::setRotation(float degrees) {
    rotation_ = degrees;
}
void Node::setContentSize(Size s) {
    contentSize_ = s;
}
void Node::setIgnoresAnchorForPosition(bool v) {
    ignoreAnchor_ = v;
}

AffineTransform Node::nodeToParentTransform() const {
    // parent = position + R·S·(p − anchor), R turning clockwise on screen (y up).
    float radians = rotation_ * std::numbers::pi_v<float> / 180.0f;
    float cs = std::cos(radians), sn = std::sin(radians);
    // The first pair is where the x axis goes, the second where the y axis goes: at 90 degrees and
    // scale 1, (1,0) maps to (0,-1), a clockwise turn with y up.
    AffineTransform t{cs * scaleX_, -sn * scaleX_, sn * scaleY_, cs * scaleY_, 0, 0};
    Vec2 anchorPts(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
    // Ignoring the anchor puts the unturned lower-left corner at the position; turning and scaling
    // still pivot about the anchor.
    Vec2 origin = ignoreAnchor_ ? position_ + anchorPts : position_;
    // Chosen so that the anchor lands on origin. Size 100x50, anchor (0.5,0.5), scale 2, position
    // (200,100) and no rotation give anchorPts (50,25) and a translation of (100,50).
    t.tx = origin.x - (t.a * anchorPts.x + t.c * anchorPts.y);
    t.ty = origin.y - (t.b * anchorPts.x + t.d * anchorPts.y);
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Goes from the node outwards: its own transform applies first, then that of each ancestor up
    // to the root.
    for (const Node* p = parent_; p; p = p->parent_) t = t.concat(p->nodeToParentTransform());
    return t;
}

AffineTransform Node::worldToNodeTransform() const {
    return nodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return worldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().apply(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// ---- stage ----

void Node::onEnter() {
    // Set before the children are walked, so that a child added by one of their handlers is
    // entered by addChild(). The running_ test below then keeps a child from entering twice.
    running_ = true;
    sortChildrenIfNeeded();
    for (auto& child : ChildList(children_))
        if (child->parent_ == this && !child->running_) child->onEnter();
}

void Node::onExit() {
    for (auto& child : ChildList(children_))
        if (child->parent_ == this && child->running_) child->onExit();
    // Cleared only after the children have left, the reverse of onEnter().
    running_ = false;
}

void Node::windowResized(Size previous) {
    onWindowResized(previous);
    // Copied after the node's own handler, so children that it adds while laying itself out are
    // told as well.
    for (auto& child : ChildList(children_))
        if (child->parent_ == this) child->windowResized(previous);
}

// ---- actions ----

Action* Node::runAction(Action* action) {
    if (!action) {
        log("node: runAction with a null action ignored");
        return nullptr;
    }
    Director::get().actionManager().addAction(action, this);
    return action;
}

void Node::stopAllActions() {
    Director::get().actionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    if (action) Director::get().actionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    Director::get().actionManager().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return Director::get().actionManager().getActionByTag(tag, this);
}

int Node::numberOfRunningActions() const {
    return Director::get().actionManager().numberOfRunningActions(this);
}

// ---- scheduling ----

void Node::scheduleUpdate() {
    Director::get().scheduler().scheduleUpdate(this);
}

void Node::unscheduleUpdate() {
    Director::get().scheduler().unscheduleUpdate(this);
}

void Node::schedule(const std::string& key, std::function<void(float)> callback, float interval,
                    unsigned repeat, float delay) {
    Director::get().scheduler().schedule(this, key, std::move(callback), interval, repeat, delay);
}

void Node::scheduleOnce(const std::string& key, std::function<void(float)> callback, float delay) {
    // Repeat 0 means no further calls after the first, so the interval of 0 has no part to play.
    schedule(key, std::move(callback), 0, 0, delay);
}

void Node::unschedule(const std::string& key) {
    Director::get().scheduler().unschedule(this, key);
}

bool Node::isScheduled(const std::string& key) const {
    return Director::get().scheduler().isScheduled(this, key);
}

void Node::unscheduleAllCallbacks() {
    Director::get().scheduler().unscheduleAll(this);
}

// ---- drawing ----

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!visible_) return;
    AffineTransform toWorld = nodeToParentTransform().concat(parentToWorld);
    sortChildrenIfNeeded();
    // Indexed, not iterated: a draw that changes the tree must not invalidate the walk.
    size_t i = 0;
    // The sort has put negative z first, so one index serves both loops: with z -1, 0 and 2, the
    // first child is drawn, then this node, then the other two.
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) {
        RefPtr<Node> child = children_[i];
        child->visit(renderer, toWorld);
    }
    draw(renderer, toWorld);
    for (; i < children_.size(); ++i) {
        // The local reference keeps the child alive should its own visit remove it from the tree.
        RefPtr<Node> child = children_[i];
        child->visit(renderer, toWorld);
    }
    drawAfterChildren(renderer, toWorld);
}

}  // namespace vorn
