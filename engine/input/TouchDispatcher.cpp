/*
 * Offers a new touch down the sorted handler list, records who claimed it, and sends its later
 * events to those claimants alone. handlers_, the records in active_ and the copies walked during
 * a dispatch share the same entries, so the alive flag cleared on removal is seen by them all.
 * Handlers are called from copies, because a call may change either list.
 */
#include "engine/input/TouchDispatcher.h"

#include <algorithm>

#include "engine/base/ScopedRetain.h"
#include "engine/input/TouchHandler.h"

namespace vorn {

TouchDispatcher::TouchDispatcher() = default;
TouchDispatcher::~TouchDispatcher() = default;

void TouchDispatcher::addTargetedHandler(TouchHandler* handler, int priority, bool swallows) {
    if (!handler) return;
    auto it = std::find_if(handlers_.begin(), handlers_.end(),
                           [handler](auto& e) { return e->handler == handler; });
    if (it != handlers_.end()) {
        // Updated in place: the touches it holds stay its own.
        (*it)->priority = priority;
        (*it)->swallows = swallows;
        (*it)->order = nextOrder_++;
        sortHandlers();
        return;
    }
    auto entry = std::make_shared<Entry>(
        Entry{handler, dynamic_cast<Ref*>(handler), priority, swallows, nextOrder_++});
    handlers_.push_back(std::move(entry));
    sortHandlers();
}

void TouchDispatcher::removeHandler(TouchHandler* handler) {
    auto it = std::find_if(handlers_.begin(), handlers_.end(),
                           [handler](auto& e) { return e->handler == handler; });
    if (it == handlers_.end()) return;
    (*it)->alive = false;
    handlers_.erase(it);
    // Claimant lists hold their own shares of the entry. A touch that loses its last claimant
    // stays in the table and still counts as down.
    for (auto& a : active_) std::erase_if(a.claimants, [](auto& e) { return !e->alive; });
}

void TouchDispatcher::removeAllHandlers() {
    for (auto& e : handlers_) e->alive = false;
    handlers_.clear();
    for (auto& a : active_) a.claimants.clear();
}

bool TouchDispatcher::hasHandler(const TouchHandler* handler) const {
    return std::any_of(handlers_.begin(), handlers_.end(),
                       [handler](auto& e) { return e->handler == handler; });
}

void TouchDispatcher::sortHandlers() {
    std::sort(handlers_.begin(), handlers_.end(), [](auto& a, auto& b) {
        if (a->priority != b->priority) return a->priority < b->priority;
        // Each registration takes a new order number, so no two entries tie. With priority/order
        // pairs 0/1, 0/2 and -128/0 the result is -128/0, 0/2, 0/1.
        return a->order > b->order;  // the later registration first
    });
}

TouchDispatcher::Active* TouchDispatcher::find(int id) {
    auto it =
        std::find_if(active_.begin(), active_.end(), [id](const Active& a) { return a.touch.id() == id; });
    return it == active_.end() ? nullptr : &*it;
}

void TouchDispatcher::touchBegan(int id, Vec2 location) {
    // The old touch is cancelled at the new location, and its record goes before the new one is
    // added.
    if (find(id)) deliver(id, location, Phase::Cancelled);
    // Recorded even while disabled: the finger counts as down, but with no claimants its moves and
    // end reach nobody.
    active_.push_back(Active{Touch(id, location), {}});
    if (!enabled_) return;
    Touch touch(id, location);
    // The list as it stands now: a handler registered by a began hears the next touch, not this one.
    auto offered = handlers_;
    // Gathered in a local list, since a handler may start or end touches and so shift the records
    // in active_.
    std::vector<std::shared_ptr<Entry>> claimants;
    for (auto& entry : offered) {
        if (!entry->alive) continue;
        bool claimed;
        {
            ScopedRetain hold(entry->ref);
            claimed = entry->handler->onTouchBegan(touch);
        }
        if (!claimed) continue;
        if (entry->alive) claimants.push_back(entry);
        // A handler that claims the touch and unregisters itself in the same call is not kept as a
        // claimant, yet its swallowing still ends the offer.
        if (entry->swallows) break;
    }
    // The handlers may have ended or cancelled this very touch meanwhile.
    if (Active* a = find(id)) {
        // A later handler may have removed an earlier claimant, and removeHandler cannot reach
        // this local list.
        std::erase_if(claimants, [](auto& e) { return !e->alive; });
        a->claimants = std::move(claimants);
    }
}

void TouchDispatcher::touchMoved(int id, Vec2 location) {
    deliver(id, location, Phase::Moved);
}
void TouchDispatcher::touchEnded(int id, Vec2 location) {
    deliver(id, location, Phase::Ended);
}
void TouchDispatcher::touchCancelled(int id, Vec2 location) {
    deliver(id, location, Phase::Cancelled);
}

void TouchDispatcher::deliver(int id, Vec2 location, Phase phase) {
    Active* a = find(id);
    if (!a) return;
    a->touch.moveTo(location);
    // Copies again: a may dangle as soon as the record is erased or a handler begins another
    // touch.
    Touch touch = a->touch;
    auto claimants = a->claimants;
    // A finished touch leaves the table before anyone hears of it, so a handler that reacts by
    // starting a new touch with the same id starts afresh.
    if (phase != Phase::Moved) active_.erase(active_.begin() + (a - active_.data()));
    for (auto& entry : claimants) {
        if (!entry->alive) continue;
        ScopedRetain hold(entry->ref);
        switch (phase) {
            case Phase::Moved:
                entry->handler->onTouchMoved(touch);
                break;
            case Phase::Ended:
                entry->handler->onTouchEnded(touch);
                break;
            case Phase::Cancelled:
                entry->handler->onTouchCancelled(touch);
                break;
        }
    }
}

void TouchDispatcher::cancelAllTouches() {
    // deliver takes the record out before calling anyone, so the front is a different touch each
    // round. A touch begun by a handler meanwhile is cancelled too.
    while (!active_.empty()) {
        const Touch& t = active_.front().touch;
        deliver(t.id(), t.location(), Phase::Cancelled);
    }
}

int TouchDispatcher::activeTouchCount() const {
    return static_cast<int>(active_.size());
}

}  // namespace vorn
