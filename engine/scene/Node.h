#pragma once
// The scene-tree node: children ordered by z (stable among equal z), a transform (position, anchor,
// scale, rotation), display state, and the node's timed actions and scheduled callbacks, which run only
// while the node is on stage (between onEnter and onExit).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace vorn {

class Action;
class Renderer;

class Node : public Ref {
  public:
    static constexpr int kNoTag = -1;

    Node();
    ~Node() override;
    static RefPtr<Node> create();

    // ---- tree ----
    // A child added to a node on stage enters the stage at once, recursively.
    void addChild(Node* child);
    void addChild(Node* child, int z);
    void addChild(Node* child, int z, int tag);
    // `cleanup` stops the child's actions and callbacks as well; the child lives on while referenced
    // (a node removing itself inside its own callback or action stays alive until that returns).
    void removeFromParent(bool cleanup = true);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    // Stops the actions and callbacks of this node and of every node below it.
    void cleanup();
    Node* getChildByTag(int tag) const;
    // Children in drawing order (z ascending, then insertion order).
    const std::vector<RefPtr<Node>>& children() const;
    Node* parent() const { return parent_; }
    void reorderChild(Node* child, int z);

    int zOrder() const { return zOrder_; }
    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }
    void* userData() const { return userData_; }
    void setUserData(void* d) { userData_ = d; }
    // A node the user data refers to and keeps alive (for nodes paired with another node).
    Ref* userObject() const { return userObject_.get(); }
    void setUserObject(Ref* o) { userObject_ = o; }

    // ---- transform ----
    Vec2 position() const { return position_; }
    virtual void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 anchorPoint() const { return anchor_; }
    virtual void setAnchorPoint(Vec2 a);
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // The uniform scale; reads scale X (as callers only read it when both are equal).
    float scale() const { return scaleX_; }
    virtual void setScale(float s);
    virtual void setScaleX(float s);
    virtual void setScaleY(float s);
    // Degrees, clockwise on screen.
    float rotation() const { return rotation_; }
    virtual void setRotation(float degrees);
    Size contentSize() const { return contentSize_; }
    virtual void setContentSize(Size s);
    // When set, the anchor point is ignored for positioning (scenes and layers sit with their
    // lower-left corner at their position).
    bool ignoresAnchorForPosition() const { return ignoreAnchor_; }
    void setIgnoresAnchorForPosition(bool v);

    // The node's content rectangle (0, 0, width, height) in its parent's space.
    Rect boundingBox() const;
    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;

    // ---- display ----
    bool isVisible() const { return visible_; }
    virtual void setVisible(bool v) { visible_ = v; }
    uint8_t opacity() const { return opacity_; }
    virtual void setOpacity(uint8_t o) { opacity_ = o; }
    Color3B color() const { return color_; }
    virtual void setColor(Color3B c) { color_ = c; }

    // ---- stage ----
    bool isRunning() const { return running_; }
    // Overrides call the base first (enter) or last (exit).
    virtual void onEnter();
    virtual void onExit();
    // The window has changed size from `previous` to the director's windowSize(): the director tells
    // every node of the running scene, parents before their children, so that a node laid out for the
    // window lays itself out again.
    virtual void onWindowResized(Size previous) {}
    void windowResized(Size previous);

    // ---- actions (run by the director's action manager) ----
    Action* runAction(Action* action);
    // The same for an action just made: node->runAction(MoveBy::create(1, 10, 0)).
    template <typename A>
    A* runAction(const RefPtr<A>& action) {
        runAction(static_cast<Action*>(action.get()));
        return action.get();
    }
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    // Running actions of this node; 0 from the step in which the last one finished.
    int numberOfRunningActions() const;

    // ---- scheduling (the director's scheduler) ----
    // The per-frame `update(dt)`; per-frame updates run in the order they were scheduled.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) {}
    // A named callback every `interval` seconds (0: every frame), `repeat` more times after the
    // first (kRepeatForever: without end), first after `delay`. Scheduling a key that is already
    // scheduled on this node only changes its interval.
    static constexpr unsigned kRepeatForever = 0xffffffffu;
    void schedule(const std::string& key, std::function<void(float)> callback, float interval = 0,
                  unsigned repeat = kRepeatForever, float delay = 0);
    void scheduleOnce(const std::string& key, std::function<void(float)> callback, float delay);
    // Member-function forms, keyed by the member: schedule(&Blade::updateBlade) or with an interval.
    template <typename T>
    void schedule(void (T::*fn)(float), float interval = 0, unsigned repeat = kRepeatForever,
                  float delay = 0) {
        T* self = static_cast<T*>(this);
        schedule(
            memberKey(fn), [self, fn](float dt) { (self->*fn)(dt); }, interval, repeat, delay);
    }
    template <typename T>
    void scheduleOnce(void (T::*fn)(float), float delay) {
        T* self = static_cast<T*>(this);
        scheduleOnce(
            memberKey(fn), [self, fn](float dt) { (self->*fn)(dt); }, delay);
    }
    template <typename T>
    void unschedule(void (T::*fn)(float)) {
        unschedule(memberKey(fn));
    }
    template <typename T>
    bool isScheduled(void (T::*fn)(float)) const {
        return isScheduled(memberKey(fn));
    }
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // Every callback of this node, its per-frame update included; actions keep running.
    void unscheduleAllCallbacks();

    // ---- drawing ----
    // Draws the node and its children (negative z before the node itself, the rest after) when visible.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    // The node's own content; `nodeToWorld` maps its content space to the target.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld) {}
    // Content drawn over all of the node's children (a layer's lines over its sprites).
    virtual void drawAfterChildren(Renderer& renderer, const AffineTransform& nodeToWorld) {}

  protected:
    // A node that only takes children of some kind refuses the others here (with a log line of its own).
    virtual bool acceptsChild(Node* child) { return true; }
    template <typename F>
    static std::string memberKey(F fn) {
        std::string key(sizeof fn + 1, '\0');
        key[0] = '\x01';  // cannot collide with a readable name
        __builtin_memcpy(key.data() + 1, &fn, sizeof fn);
        return key;
    }
    void sortChildrenIfNeeded() const;

  private:
    friend class Scheduler;

    Node* parent_ = nullptr;
    mutable std::vector<RefPtr<Node>> children_;
    mutable bool childrenDirty_ = false;
    int zOrder_ = 0;
    uint32_t orderOfArrival_ = 0;
    int tag_ = kNoTag;
    void* userData_ = nullptr;
    RefPtr<Ref> userObject_;

    Vec2 position_;
    Vec2 anchor_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    Size contentSize_;
    bool ignoreAnchor_ = false;

    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3B color_;
    bool running_ = false;
};

}  // namespace vorn
