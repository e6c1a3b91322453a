#pragma once
// A screen-sized node that can take targeted touches and key events. Registration with the input
// dispatchers follows the stage: a layer asks once (before or after entering), is registered while on
// stage and unregistered when it leaves, then registered again if it comes back.

#include "engine/input/KeyHandler.h"
#include "engine/input/TouchHandler.h"
#include "engine/scene/Node.h"

namespace vorn {

class Layer : public Node, public TouchHandler, public KeyHandler {
  public:
    Layer();
    ~Layer() override;
    static RefPtr<Layer> create();
    // A layer as large as the window stays as large as it.
    void onWindowResized(Size previous) override;

    // ---- touches ----
    // Targeted touches with `priority` (lower first) and, when `swallows`, hiding claimed touches from
    // the handlers after this one.
    void registerForTouches(int priority, bool swallows);
    void unregisterForTouches();
    bool isTouchEnabled() const { return touchEnabled_; }
    int touchPriority() const { return touchPriority_; }
    bool swallowsTouches() const { return swallowsTouches_; }
    // Claims nothing unless overridden.
    bool onTouchBegan(const Touch& touch) override { return false; }

    // ---- keys ----
    // Key down / up with desktop virtual-key codes.
    void setKeyboardEnabled(bool enabled);
    bool isKeyboardEnabled() const { return keyboardEnabled_; }
    // The back key; the most recently enabled layer hears it first.
    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }

    void onEnter() override;
    void onExit() override;

  private:
    void syncRegistration(bool onStage);

    bool touchEnabled_ = false;
    int touchPriority_ = 0;
    bool swallowsTouches_ = true;
    bool keyboardEnabled_ = false;
    bool keypadEnabled_ = false;
};

}  // namespace vorn
