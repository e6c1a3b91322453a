#include "engine/scheduler/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scheduler/Timing.h"

namespace vorn {

// Removal marks entries and compacts the vectors only now and then (when half of one is dead, and
// after a frame that removed anything), so that tearing down a large stage stays linear. The frame's
// loops index the vectors and skip dead entries; a callback that removes itself is not destroyed while
// it runs (callbacks removed during a frame are released after it). A callback is released only once
// the structure is consistent, because releasing one can free a node whose destructor calls back in.
struct Scheduler::Impl {
    static constexpr size_t kNoSlot = static_cast<size_t>(-1);

    struct Timer {
        Node* target;
        std::string key;
        std::function<void(float)> callback;
        float interval;
        float delay;
        unsigned repeatsLeft;  // firings after the next one; Node::kRepeatForever: without end
        float phase = 0;       // time toward the next firing
        float sinceLast = 0;   // time since the last firing, passed to the callback
        bool waitingForDelay;
        bool removed = false;
    };
    struct TargetEntries {
        size_t updateSlot = kNoSlot;  // index in `updates`
        std::vector<Timer*> timers;   // live ones only
    };
    using Released = std::vector<std::function<void(float)>>;

    std::vector<Node*> updates;                  // in scheduling order; null slots are dead
    std::vector<std::unique_ptr<Timer>> timers;  // in first-scheduled order
    std::unordered_map<const Node*, TargetEntries> byTarget;
    size_t deadUpdates = 0;
    size_t deadTimers = 0;
    bool ticking = false;

    Timer* findTimer(const Node* target, const std::string& key) const {
        auto it = byTarget.find(target);
        if (it == byTarget.end()) return nullptr;
        for (Timer* t : it->second.timers)
            if (t->key == key) return t;
        return nullptr;
    }

    void dropIfEmpty(const Node* target) {
        auto it = byTarget.find(target);
        if (it != byTarget.end() && it->second.updateSlot == kNoSlot && it->second.timers.empty())
            byTarget.erase(it);
    }

    void killUpdateSlot(size_t slot) {
        updates[slot] = nullptr;
        ++deadUpdates;
    }

    // Marks `t` dead; outside a frame its callback goes to `released`, for the caller to drop last.
    void retire(Timer& t, Released& released) {
        t.removed = true;
        ++deadTimers;
        if (!ticking) released.push_back(std::move(t.callback));
    }

    void compactIfWorthIt() {
        if (!ticking && (deadUpdates * 2 > updates.size() || deadTimers * 2 > timers.size())) compact();
    }

    void compact() {
        if (deadUpdates) {
            std::erase(updates, nullptr);
            for (size_t i = 0; i < updates.size(); ++i) byTarget.find(updates[i])->second.updateSlot = i;
            deadUpdates = 0;
        }
        if (deadTimers) {
            std::vector<std::unique_ptr<Timer>> dead;
            std::erase_if(timers, [&dead](std::unique_ptr<Timer>& t) {
                if (!t->removed) return false;
                dead.push_back(std::move(t));
                return true;
            });
            deadTimers = 0;
            // `dead` goes here, after the structure is whole again.
        }
    }
};

Scheduler::Scheduler(ActionManager& actions) : impl_(new Impl), actions_(actions) {}

Scheduler::~Scheduler() {
    clear();
    impl_->compact();
    delete impl_;
}

void Scheduler::scheduleUpdate(Node* target) {
    if (!target) {
        log("Scheduler: ignoring an update for a null target");
        return;
    }
    Impl::TargetEntries& entries = impl_->byTarget[target];
    if (entries.updateSlot != Impl::kNoSlot) return;
    entries.updateSlot = impl_->updates.size();
    impl_->updates.push_back(target);
}

void Scheduler::unscheduleUpdate(Node* target) {
    auto it = impl_->byTarget.find(target);
    if (it == impl_->byTarget.end() || it->second.updateSlot == Impl::kNoSlot) return;
    impl_->killUpdateSlot(std::exchange(it->second.updateSlot, Impl::kNoSlot));
    impl_->dropIfEmpty(target);
    impl_->compactIfWorthIt();
}

bool Scheduler::isUpdateScheduled(Node* target) const {
    auto it = impl_->byTarget.find(target);
    return it != impl_->byTarget.end() && it->second.updateSlot != Impl::kNoSlot;
}

void Scheduler::schedule(Node* target, const std::string& key, std::function<void(float)> callback,
                         float interval, unsigned repeat, float delay) {
    if (!target || key.empty()) {
        log("Scheduler: ignoring a callback with %s", target ? "an empty key" : "a null target");
        return;
    }
    if (Impl::Timer* existing = impl_->findTimer(target, key)) {
        existing->interval = interval;
        return;
    }
    if (!callback) {
        log("Scheduler: ignoring an empty callback");
        return;
    }
    auto timer = std::make_unique<Impl::Timer>(Impl::Timer{.target = target,
                                                           .key = key,
                                                           .callback = std::move(callback),
                                                           .interval = interval,
                                                           .delay = delay,
                                                           .repeatsLeft = repeat,
                                                           .waitingForDelay = delay > 0});
    impl_->byTarget[target].timers.push_back(timer.get());
    impl_->timers.push_back(std::move(timer));
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    auto it = impl_->byTarget.find(target);
    if (it == impl_->byTarget.end()) return;
    std::vector<Impl::Timer*>& list = it->second.timers;
    auto found =
        std::find_if(list.begin(), list.end(), [&key](const Impl::Timer* t) { return t->key == key; });
    if (found == list.end()) return;
    Impl::Released released;
    impl_->retire(**found, released);
    list.erase(found);
    impl_->dropIfEmpty(target);
    impl_->compactIfWorthIt();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    return impl_->findTimer(target, key) != nullptr;
}

void Scheduler::unscheduleAll(Node* target) {
    auto it = impl_->byTarget.find(target);
    if (it == impl_->byTarget.end()) return;
    Impl::TargetEntries entries = std::move(it->second);
    impl_->byTarget.erase(it);
    if (entries.updateSlot != Impl::kNoSlot) impl_->killUpdateSlot(entries.updateSlot);
    Impl::Released released;
    for (Impl::Timer* t : entries.timers) impl_->retire(*t, released);
    impl_->compactIfWorthIt();
}

void Scheduler::clear() {
    auto all = std::move(impl_->byTarget);
    impl_->byTarget.clear();
    Impl::Released released;
    for (auto& [target, entries] : all) {
        if (entries.updateSlot != Impl::kNoSlot) impl_->killUpdateSlot(entries.updateSlot);
        for (Impl::Timer* t : entries.timers) impl_->retire(*t, released);
    }
    impl_->compactIfWorthIt();
}

void Scheduler::tick(float dt) {
    Impl& s = *impl_;
    if (s.ticking) {
        log("Scheduler: ignoring a nested tick");
        return;
    }
    const float scaled = dt * timeScale_;
    s.ticking = true;
    actions_.update(scaled);

    for (size_t i = 0, n = s.updates.size(); i < n; ++i) {
        Node* target = s.updates[i];
        if (!target || !target->isRunning()) continue;
        RefPtr<Node> keep(target);
        target->update(scaled);
    }

    for (size_t i = 0, n = s.timers.size(); i < n; ++i) {
        Impl::Timer* t = s.timers[i].get();
        if (t->removed || !t->target->isRunning()) continue;
        t->phase += scaled;
        t->sinceLast += scaled;
        const float mark = t->waitingForDelay ? t->delay : t->interval;
        if (!timeReached(t->phase, mark)) continue;

        // Everything about this firing is settled before the call: the callback may re-schedule its
        // own key (a last firing is already gone, so that makes a fresh entry) or remove anything.
        const float passed = t->sinceLast;
        t->sinceLast = 0;
        t->phase = std::max(t->phase - mark, 0.0f);
        if (t->interval <= 0)
            t->phase = 0;
        else if (t->phase >= t->interval)
            t->phase = std::fmod(t->phase, t->interval);
        t->waitingForDelay = false;
        if (t->repeatsLeft == 0)
            unschedule(t->target, t->key);
        else if (t->repeatsLeft != Node::kRepeatForever)
            --t->repeatsLeft;

        RefPtr<Node> keep(t->target);
        t->callback(passed);
    }

    s.ticking = false;
    // Callbacks removed during the frame are released here, with the dead entries.
    if (s.deadUpdates || s.deadTimers) s.compact();
}

}  // namespace vorn
