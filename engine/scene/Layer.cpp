/*
 * Keeps a layer's registrations with the touch and key dispatchers in step with its time on stage.
 * The enabling methods record the wish in flags and act on the dispatchers at once only if the
 * layer is running; onEnter and onExit apply or withdraw the recorded wishes through
 * syncRegistration. A subclass that overrides either of these must call the base version, or its
 * registrations no longer follow the stage.
 */
#include "engine/scene/Layer.h"

#include "engine/director/Director.h"
#include "engine/input/KeyDispatcher.h"
#include "engine/input/TouchDispatcher.h"

namespace vorn {

Layer::Layer() {
    setIgnoresAnchorForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::get().windowSize());
}

Layer::~Layer() {
    // Normally done on exit; a layer destroyed on stage (a test's stack layer) must not stay registered.
    Director& d = Director::get();
    d.touchDispatcher().removeHandler(this);
    d.keyDispatcher().removeHandler(this, KeyDispatcher::Channel::Keys);
    d.keyDispatcher().removeHandler(this, KeyDispatcher::Channel::BackKey);
}

RefPtr<Layer> Layer::create() {
    return make<Layer>();
}

void Layer::onWindowResized(Size previous) {
    // Only a layer that had exactly the old window size follows the window: if it went from
    // 800x600 to 1024x768, an 800x600 layer grows and a 300x200 one keeps its size.
    if (contentSize() == previous) setContentSize(Director::get().windowSize());
}

void Layer::registerForTouches(int priority, bool swallows) {
    touchEnabled_ = true;
    touchPriority_ = priority;
    swallowsTouches_ = swallows;
    // Off stage the values are only stored; onEnter registers with them later.
    if (isRunning()) Director::get().touchDispatcher().addTargetedHandler(this, priority, swallows);
}

void Layer::unregisterForTouches() {
    // Priority and swallowing stay stored, but onEnter ignores them while this flag is false.
    touchEnabled_ = false;
    Director::get().touchDispatcher().removeHandler(this);
}

void Layer::setKeyboardEnabled(bool enabled) {
    keyboardEnabled_ = enabled;
    KeyDispatcher& keys = Director::get().keyDispatcher();
    if (!enabled)
        keys.removeHandler(this, KeyDispatcher::Channel::Keys);
    else if (isRunning())
        keys.addHandler(this, KeyDispatcher::Channel::Keys);
}

void Layer::setKeypadEnabled(bool enabled) {
    keypadEnabled_ = enabled;
    KeyDispatcher& keys = Director::get().keyDispatcher();
    if (!enabled)
        keys.removeHandler(this, KeyDispatcher::Channel::BackKey);
    else if (isRunning())
        keys.addHandler(this, KeyDispatcher::Channel::BackKey);
}

void Layer::syncRegistration(bool onStage) {
    Director& d = Director::get();
    if (onStage) {
        if (touchEnabled_) d.touchDispatcher().addTargetedHandler(this, touchPriority_, swallowsTouches_);
        if (keyboardEnabled_) d.keyDispatcher().addHandler(this, KeyDispatcher::Channel::Keys);
        if (keypadEnabled_) d.keyDispatcher().addHandler(this, KeyDispatcher::Channel::BackKey);
    } else {
        // Removal does not consult the flags and leaves them unchanged, so the next onEnter
        // restores the same registrations.
        d.touchDispatcher().removeHandler(this);
        d.keyDispatcher().removeHandler(this, KeyDispatcher::Channel::Keys);
        d.keyDispatcher().removeHandler(this, KeyDispatcher::Channel::BackKey);
    }
}

void Layer::onEnter() {
    // Registered before the children enter, so that a layer inside this one (drawn over it) registers
    // later and therefore hears touches of equal priority first.
    syncRegistration(true);
    Node::onEnter();
}

void Layer::onExit() {
    syncRegistration(false);
    Node::onExit();
}

}  // namespace vorn
