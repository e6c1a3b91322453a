/*
 * Offers a key event to the registered handlers from newest to oldest until one answers true.
 * Dispatch walks a copy of the list whose entries are shared with handlers_; removal marks an
 * entry dead as well as erasing it, so a walk already under way skips it.
 */
#include "engine/input/KeyDispatcher.h"

#include <algorithm>

#include "engine/base/ScopedRetain.h"
#include "engine/input/KeyHandler.h"

namespace vorn {

KeyDispatcher::KeyDispatcher() = default;
KeyDispatcher::~KeyDispatcher() = default;

void KeyDispatcher::addHandler(KeyHandler* handler, Channel channel) {
    if (!handler) return;
    // Dropping the old entry first leaves one per handler and channel, and puts a re-added handler
    // at the back, where dispatch starts.
    removeHandler(handler, channel);
    handlers_.push_back(std::make_shared<Entry>(Entry{handler, dynamic_cast<Ref*>(handler), channel}));
}

void KeyDispatcher::removeHandler(KeyHandler* handler, Channel channel) {
    std::erase_if(handlers_, [&](auto& e) {
        bool match = e->handler == handler && e->channel == channel;
        if (match) e->alive = false;
        return match;
    });
}

void KeyDispatcher::removeAllHandlers() {
    for (auto& e : handlers_) e->alive = false;
    handlers_.clear();
}

bool KeyDispatcher::hasHandler(const KeyHandler* handler, Channel channel) const {
    return std::any_of(handlers_.begin(), handlers_.end(),
                       [&](auto& e) { return e->handler == handler && e->channel == channel; });
}

template <typename Call>
bool KeyDispatcher::dispatch(Channel channel, Call call) {
    auto offered = handlers_;
    for (auto it = offered.rbegin(); it != offered.rend(); ++it) {
        Entry& e = **it;
        if (!e.alive || e.channel != channel) continue;
        // The copy's share keeps e valid even if the handler removes itself during the call, and
        // hold does the same for a handler that is a Ref.
        ScopedRetain hold(e.ref);
        if (call(*e.handler)) return true;
    }
    return false;
}

bool KeyDispatcher::keyDown(int key) {
    return dispatch(Channel::Keys, [key](KeyHandler& h) { return h.onKeyDown(key); });
}

bool KeyDispatcher::keyUp(int key) {
    return dispatch(Channel::Keys, [key](KeyHandler& h) { return h.onKeyUp(key); });
}

bool KeyDispatcher::backKey() {
    return dispatch(Channel::BackKey, [](KeyHandler& h) { return h.onBackKey(); });
}

}  // namespace vorn
