/*
 * Copies the actions handed to composites, so that one action can be given to several without
 * sharing its progress.
 */
#include "engine/actions/ActionGroup.h"

#include "engine/actions/DelayTime.h"
#include "engine/base/Log.h"

namespace vorn {

// The order is kept, but the result may be shorter than the input, or empty.
ActionList copyActions(const ActionList& actions, const char* kind) {
    ActionList copies;
    copies.reserve(actions.size());
    for (const auto& a : actions) {
        if (a)
            copies.push_back(cloneAs(*a));
        else
            log("%s: a null action left out", kind);
    }
    return copies;
}

RefPtr<FiniteTimeAction> copyOrNothing(const RefPtr<FiniteTimeAction>& action, const char* kind) {
    if (action) return cloneAs(*action);
    log("%s: created with a null action; it does nothing", kind);
    return DelayTime::create(0);
}

}  // namespace vorn
