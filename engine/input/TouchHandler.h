#pragma once
// What a targeted touch handler answers. A handler sees moves and the end only of touches it claimed.

#include "engine/input/Touch.h"

namespace vorn {

class TouchHandler {
  public:
    virtual ~TouchHandler() = default;
    // True claims the touch: its moves and end come to this handler.
    virtual bool onTouchBegan(const Touch& touch) = 0;
    virtual void onTouchMoved(const Touch& touch) {}
    virtual void onTouchEnded(const Touch& touch) {}
    // The system took the touch away (a call, the app going to the background). Unless overridden it
    // counts as an end, so that a handler holding state for the touch (a held arrow) lets go of it.
    // A handler unregistered while holding a touch is told nothing more about it.
    virtual void onTouchCancelled(const Touch& touch) { onTouchEnded(touch); }
};

// Menus take touches before every layer.
inline constexpr int kMenuTouchPriority = -128;

}  // namespace vorn
