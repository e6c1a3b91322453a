#include "engine/scheduler/Scheduler.h"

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

// Removal only marks entries; they are compacted when no frame is running, so the frame's loops
// never see a vector change under them and a callback that removes itself is not destroyed while it
// runs. Removed callbacks are destroyed last, once the structure is consistent again: destroying one
// can release a node whose destructor calls back in here.
struct Scheduler::Impl {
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
        bool update = false;
        std::vector<Timer*> timers;
    };

    std::vector<Node*> updates;                  // in scheduling order; null slots are removed ones
    std::vector<std::unique_ptr<Timer>> timers;  // in first-scheduled order
    std::unordered_map<const Node*, TargetEntries> byTarget;
    bool ticking = false;
    bool dirty = false;

    Timer* findTimer(const Node* target, const std::string& key) const {
        auto it = byTarget.find(target);
        if (it == byTarget.end()) return nullptr;
        for (Timer* t : it->second.timers)
            if (t->key == key) return t;
        return nullptr;
    }

    void dropIfEmpty(const Node* target) {
        auto it = byTarget.find(target);
        if (it != byTarget.end() && !it->second.update && it->second.timers.empty()) byTarget.erase(it);
    }

    void markUpdateRemoved(Node* target) {
        for (Node*& slot : updates)
            if (slot == target) slot = nullptr;
        dirty = true;
    }

    void compactIfIdle() {
        if (ticking || !dirty) return;
        dirty = false;
        std::erase(updates, nullptr);
        std::vector<std::unique_ptr<Timer>> removed;
        std::erase_if(timers, [&removed](std::unique_ptr<Timer>& t) {
            if (!t->removed) return false;
            removed.push_back(std::move(t));
            return true;
        });
        // `removed` dies here, after the structure is whole again.
    }
};

Scheduler::Scheduler(ActionManager& actions) : impl_(new Impl), actions_(actions) {}

Scheduler::~Scheduler() {
    clear();
    delete impl_;
}

void Scheduler::scheduleUpdate(Node* target) {
    if (!target) {
        log("Scheduler: ignoring an update for a null target");
        return;
    }
    Impl::TargetEntries& entries = impl_->byTarget[target];
    if (entries.update) return;
    entries.update = true;
    impl_->updates.push_back(target);
}

void Scheduler::unscheduleUpdate(Node* target) {
    auto it = impl_->byTarget.find(target);
    if (it == impl_->byTarget.end() || !it->second.update) return;
    it->second.update = false;
    impl_->markUpdateRemoved(target);
    impl_->dropIfEmpty(target);
    impl_->compactIfIdle();
}

bool Scheduler::isUpdateScheduled(Node* target) const {
    auto it = impl_->byTarget.find(target);
    return it != impl_->byTarget.end() && it->second.update;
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
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i]->key != key) continue;
        list[i]->removed = true;
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        impl_->dirty = true;
        impl_->dropIfEmpty(target);
        impl_->compactIfIdle();
        return;
    }
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    return impl_->findTimer(target, key) != nullptr;
}

void Scheduler::unscheduleAll(Node* target) {
    auto it = impl_->byTarget.find(target);
    if (it == impl_->byTarget.end()) return;
    for (Impl::Timer* t : it->second.timers) t->removed = true;
    if (it->second.update) impl_->markUpdateRemoved(target);
    impl_->byTarget.erase(it);
    impl_->dirty = true;
    impl_->compactIfIdle();
}

void Scheduler::clear() {
    for (Node*& slot : impl_->updates) slot = nullptr;
    for (auto& t : impl_->timers) t->removed = true;
    impl_->byTarget.clear();
    impl_->dirty = true;
    impl_->compactIfIdle();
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
    s.compactIfIdle();
}

}  // namespace vorn
