#include "engine/actions/ActionManager.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace vorn {

// Removal during a step only empties slots; the slots and empty elements are compacted after the
// step, so the loops over them never see a vector change under them. Actions are released only
// where the structure is consistent, because releasing one can destroy a node (a call-function
// holding the last reference), whose destructor calls back in here.
struct ActionManager::Impl {
    struct Element {
        Node* target = nullptr;               // null once detached (all its actions removed)
        std::vector<RefPtr<Action>> actions;  // null slots are removed ones
        int running = 0;
    };

    std::vector<std::unique_ptr<Element>> elements;  // in the order targets got their first action
    std::unordered_map<const Node*, Element*> byTarget;
    bool updating = false;
    bool dirty = false;

    Element* find(const Node* target) const {
        auto it = byTarget.find(target);
        return it == byTarget.end() ? nullptr : it->second;
    }

    // Empties slot `i` of `e` and hands the action back for stopping and releasing by the caller.
    RefPtr<Action> take(Element& e, size_t i) {
        RefPtr<Action> a = std::move(e.actions[i]);
        e.actions[i] = nullptr;
        --e.running;
        dirty = true;
        return a;
    }

    void compactIfIdle() {
        if (updating || !dirty) return;
        dirty = false;
        for (auto& e : elements) std::erase_if(e->actions, [](const RefPtr<Action>& a) { return !a; });
        std::erase_if(elements, [this](const std::unique_ptr<Element>& e) {
            if (!e->actions.empty()) return false;
            if (e->target) byTarget.erase(e->target);
            return true;
        });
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
        a->stop();
        impl_->compactIfIdle();
        return;
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Impl::Element* e = impl_->find(target);
    if (!e) return;
    impl_->byTarget.erase(target);
    e->target = nullptr;
    std::vector<RefPtr<Action>> removed;
    for (size_t i = 0; i < e->actions.size(); ++i)
        if (e->actions[i]) removed.push_back(impl_->take(*e, i));
    impl_->dirty = true;
    bool dying = target->refCount() == 0;
    for (auto& a : removed) {
        if (dying)
            a->detach();
        else
            a->stop();
    }
    impl_->compactIfIdle();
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
        a->stop();
        impl_->compactIfIdle();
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
    // Actions added during this update start stepping in the next one.
    for (size_t i = 0, n = impl_->elements.size(); i < n; ++i) {
        Impl::Element* e = impl_->elements[i].get();
        if (!e->target || e->running == 0 || !e->target->isRunning()) continue;
        RefPtr<Node> keep(e->target);
        for (size_t j = 0, m = e->actions.size(); j < m; ++j) {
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
    impl_->compactIfIdle();
}

}  // namespace vorn
