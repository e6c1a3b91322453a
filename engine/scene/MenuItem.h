#pragma once
// One tappable entry of a Menu. The menu selects it while a finger rests on it and activates it when
// the finger lifts over it; activation calls the callback with the item as sender.

#include <functional>

#include "engine/scene/Node.h"

namespace vorn {

class MenuItem : public Node {
  public:
    using Callback = std::function<void(Node* sender)>;

    MenuItem();
    void setCallback(Callback callback) { callback_ = std::move(callback); }

    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);
    // Held by a finger now: the state the game polls for buttons that act while held.
    bool isSelected() const { return selected_; }
    virtual void selected();
    virtual void unselected();
    // Calls the callback (when enabled); the item and its menu stay alive until it returns.
    virtual void activate();

    // Where the item can be touched, in its parent's space.
    Rect rect() const { return boundingBox(); }

  private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace vorn
