/*
 * Keeps an item's enabled and selected state and runs its callback on activation.
 */
#include "engine/scene/MenuItem.h"

namespace vorn {

MenuItem::MenuItem() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

void MenuItem::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) selected_ = false;
}

void MenuItem::selected() {
    selected_ = true;
}
void MenuItem::unselected() {
    selected_ = false;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may remove the item or its parent from the scene; these references keep both
    // alive until it returns.
    RefPtr<MenuItem> self(this);
    RefPtr<Node> parentKeep(parent());
    Callback callback = callback_;  // the callback may replace itself
    callback(this);
}

}  // namespace vorn
