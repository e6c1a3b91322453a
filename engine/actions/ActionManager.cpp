#include "engine/actions/ActionManager.h"

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace vorn {

// Removal empties slots. Outside a step the target's slots are compacted at once and an element left
// empty is detached, with the list of elements swept when half of it is dead (so that tearing down a
// large stage stays linear); during a step all of that waits for its end, so that the loops never see
// a vector change under them. Actions are released only where the structure is consistent, because
// releasing one can free a node (a call-function holding the last reference), whose destructor calls
// back in here.
struct ActionManager::Impl {
    struct Element {
        Node* target = nullptr;               // null once detached
        std::vector<RefPtr<Action>> actions;  // null slots are removed ones
        int running = 0;
        size_t holes = 0;
        // Slots stay put during a step, so the actions added during update number `updates` are
        // exactly those from index `addedFrom` on.
        unsigned long addedDuring = 0;
        size_t addedFrom = 0;

        size_t steppable(unsigned long update) const {
            return addedDuring == update ? addedFrom : actions.size();
        }
    };

    std::vector<std::unique_ptr<Element>> elements;  // in the order targets got their first action
    std::unordered_map<const Node*, Element*> byTarget;
    size_t detached = 0;
    bool updating = false;
    unsigned long updates = 0;  // numbers the updates, so that additions can be told apart
    bool stepRemoved = false;   // something was removed during the current step

    Element* find(const Node* target) const {
        auto it = byTarget.find(target);
        return it == byTarget.end() ? nullptr : it->second;
    }

    // Empties slot `i` of `e` and hands the action back, for the caller to stop and release.
    RefPtr<Action> take(Element& e, size_t i) {
        RefPtr<Action> a = std::move(e.actions[i]);
        e.actions[i] = nullptr;
        --e.running;
        ++e.holes;
        stepRemoved |= updating;
        return a;
    }

    void detach(Element& e) {
        if (!e.target) return;
        byTarget.erase(e.target);
        e.target = nullptr;
        ++detached;
    }

    // Compacts `e` and detaches it when empty; outside a step only.
    void settle(Element& e) {
        if (updating) return;
        if (e.holes) {
            std::erase_if(e.actions, [](const RefPtr<Action>& a) { return !a; });
            e.holes = 0;
        }
        if (e.actions.empty()) detach(e);
    }

    // Frees the detached elements once they are half of the list; outside a step only.
    void sweepIfWorthIt() {
        if (updating || detached * 2 <= elements.size()) return;
        std::erase_if(elements,
                      [](const std::unique_ptr<Element>& e) { return !e->target && e->actions.empty(); });
        detached = 0;
        for (const auto& e : elements)
            if (!e->target) ++detached;
    }
};

ActionManager::ActionManager() : impl_(new Impl) {}

ActionManager::~ActionManager() {
    // Targets may be anywhere in their own teardown now: drop without stop().
    std::vector<RefPtr<Action>> dropped;
    for (auto& e : impl_->elements)
        for (auto& a : e->actions)
            if (a) {
                a->detach();
                dropped.push_back(std::move(a));
            }
    impl_->elements.clear();
    impl_->byTarget.clear();
    dropped.clear();
    delete impl_;
}

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) {
        log("ActionManager: ignoring a null %s", action ? "target" : "action");
        return;
    }
    if (action->target()) {
        log("ActionManager: ignoring an action that is already running");
        return;
    }
    Impl::Element*& e = impl_->byTarget[target];
    if (!e) {
        impl_->elements.push_back(std::make_unique<Impl::Element>());
        e = impl_->elements.back().get();
        e->target = target;
    }
    if (impl_->updating && e->addedDuring != impl_->updates) {
        e->addedDuring = impl_->updates;
        e->addedFrom = e->actions.size();
    }
    e->actions.emplace_back(action);
    ++e->running;
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action || !action->target()) return;
    Impl::Element* e = impl_->find(action->target());
    if (!e) return;
    for (size_t i = 0; i < e->actions.size(); ++i) {
        if (e->actions[i].get() != action) continue;
        RefPtr<Action> a = impl_->take(*e, i);
        impl_->settle(*e);
        impl_->sweepIfWorthIt();
        a->stop();
        return;
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Impl::Element* e = impl_->find(target);
    if (!e) return;
    impl_->detach(*e);
    std::vector<RefPtr<Action>> removed;
    for (size_t i = 0; i < e->actions.size(); ++i)
        if (e->actions[i]) removed.push_back(impl_->take(*e, i));
    impl_->settle(*e);
    impl_->sweepIfWorthIt();
    bool dying = target->refCount() == 0;
    for (auto& a : removed) {
        if (dying)
            a->detach();
        else
            a->stop();
    }
}

void ActionManager::removeAllActions() {
    std::vector<Node*> targets;
    for (auto& e : impl_->elements)
        if (e->target) targets.push_back(e->target);
    for (Node* t : targets) removeAllActionsFromTarget(t);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (tag == Action::kNoTag) return;
    Impl::Element* e = impl_->find(target);
    if (!e) return;
    for (size_t i = 0; i < e->actions.size(); ++i) {
        if (!e->actions[i] || e->actions[i]->tag() != tag) continue;
        RefPtr<Action> a = impl_->take(*e, i);
        impl_->settle(*e);
        impl_->sweepIfWorthIt();
        a->stop();
        return;
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (tag == Action::kNoTag) return nullptr;
    Impl::Element* e = impl_->find(target);
    if (!e) return nullptr;
    for (auto& a : e->actions)
        if (a && a->tag() == tag) return a.get();
    return nullptr;
}

int ActionManager::numberOfRunningActions(const Node* target) const {
    Impl::Element* e = impl_->find(target);
    return e ? e->running : 0;
}

void ActionManager::update(float dt) {
    if (impl_->updating) {
        log("ActionManager: ignoring a nested update");
        return;
    }
    impl_->updating = true;
    const unsigned long update = ++impl_->updates;
    // Actions added during this update start stepping in the next one, whichever target they are on:
    // new targets come after `n`, new actions of known ones are cut off by steppable().
    for (size_t i = 0, n = impl_->elements.size(); i < n; ++i) {
        Impl::Element* e = impl_->elements[i].get();
        if (!e->target || e->running == 0 || !e->target->isRunning()) continue;
        RefPtr<Node> keep(e->target);
        for (size_t j = 0; j < e->steppable(update); ++j) {
            if (!e->target || !e->target->isRunning()) break;
            Action* action = e->actions[j].get();
            if (!action) continue;
            RefPtr<Action> hold(action);
            action->step(dt);
            if (e->actions[j].get() != action || !action->isDone()) continue;
            RefPtr<Action> finished = impl_->take(*e, j);
            finished->stop();
        }
    }
    impl_->updating = false;
    if (std::exchange(impl_->stepRemoved, false)) {
        for (auto& e : impl_->elements) impl_->settle(*e);
        impl_->sweepIfWorthIt();
    }
}

}  // namespace vorn
