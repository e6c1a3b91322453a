#include "game/hud/PressWatcher.h"

#include "engine/input/TouchHandler.h"

vorn::RefPtr<PressWatcher> PressWatcher::create(std::function<void()> pressed) {
    auto watcher = vorn::make<PressWatcher>();
    watcher->pressed_ = std::move(pressed);
    // Ahead of every menu, a window's included; it never claims, so swallowing does not matter.
    watcher->registerForTouches(vorn::kMenuTouchPriority - 2, false);
    return watcher;
}

bool PressWatcher::onTouchBegan(const vorn::Touch&) {
    if (pressed_) pressed_();
    return false;
}
