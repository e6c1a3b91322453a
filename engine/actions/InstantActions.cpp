/*
 * Applies its whole effect in update whatever the progress: either a call of the stored function
 * or one flag set on the target.
 */
#include "engine/actions/InstantActions.h"

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

namespace vorn {

RefPtr<CallFunc> CallFunc::create(std::function<void(Node*)> fn) {
    if (!fn) log("CallFunc: created without a function; it will do nothing");
    return make<CallFunc>(std::move(fn));
}

void CallFunc::update(float) {
    // Calling an empty std::function would throw std::bad_function_call, hence the test.
    if (fn_) fn_(target_);
}

void FlagAction::update(float) {
    if (flag_ == Flag::Visible) {
        target_->setVisible(value_);
        return;
    }
    // Visibility was handled above for any node; flips need a Sprite.
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (!sprite) {
        log("FlagAction: a flip runs on a node that is not a sprite; ignored");
        return;
    }
    if (flag_ == Flag::FlipX)
        sprite->setFlipX(value_);
    else
        sprite->setFlipY(value_);
}

}  // namespace vorn
