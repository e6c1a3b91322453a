#pragma once
// Targeted touch dispatch. Handlers are offered a new touch in order of priority (lower first; among
// equal priorities the one registered later goes first, so a HUD created after the world sees touches
// before it). A handler claims the touch by answering true to its began; a swallowing claimant hides
// that touch from the handlers after it. Moves and the end go only to the claimants.
//
// Handlers may register and unregister while a touch is being dispatched: one added then first hears
// the next touch, one removed hears nothing more. A handler that is also a Ref is kept alive while it
// is being called.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/input/Touch.h"

namespace vorn {

class Ref;
class TouchHandler;

class TouchDispatcher {
  public:
    TouchDispatcher();
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    // Registering a handler again changes its priority and flag and counts as a new registration.
    void addTargetedHandler(TouchHandler* handler, int priority, bool swallows);
    void removeHandler(TouchHandler* handler);
    void removeAllHandlers();
    bool hasHandler(const TouchHandler* handler) const;

    // Events from the platform, locations in scene points. A began for an id that is still down first
    // cancels the old touch; moves and ends of unknown ids are ignored.
    void touchBegan(int id, Vec2 location);
    void touchMoved(int id, Vec2 location);
    void touchEnded(int id, Vec2 location);
    void touchCancelled(int id, Vec2 location);
    // Cancels every touch that is down (the app going to the background).
    void cancelAllTouches();
    int activeTouchCount() const;

    // While disabled (a scene transition), new touches are offered to nobody; touches already claimed
    // still get their moves and end so that no handler is left holding a finger that lifted.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

  private:
    struct Entry {
        TouchHandler* handler;
        Ref* ref;
        int priority;
        bool swallows;
        uint64_t order;
        bool alive = true;
    };
    struct Active {
        Touch touch;
        std::vector<std::shared_ptr<Entry>> claimants;
    };
    enum class Phase { Moved, Ended, Cancelled };

    void sortHandlers();
    void deliver(int id, Vec2 location, Phase phase);
    Active* find(int id);

    std::vector<std::shared_ptr<Entry>> handlers_;
    std::vector<Active> active_;
    uint64_t nextOrder_ = 0;
    bool enabled_ = true;
};

}  // namespace vorn
