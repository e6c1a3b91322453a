/*
 * Turns progress into a frame index of the animation and hands the sprite a new frame only when
 * that index changes. startWithTarget looks up the sprite and forgets the last index, so the first
 * update of a run sets its frame again.
 */
#include "engine/actions/Animate.h"

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

namespace vorn {

RefPtr<Animate> Animate::create(Animation* animation) {
    if (!animation) log("Animate: no animation; the action does nothing");
    return make<Animate>(animation);
}

Animate::Animate(Animation* animation)
    : FiniteTimeAction(animation ? animation->duration() : 0), animation_(animation) {}

void Animate::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    shown_ = kNone;
    if (!sprite_ && animation_ && animation_->frameCount() > 0)
        log("Animate: the target is not a sprite; no frame is shown");
}

void Animate::restart() {
    // Read before stop(), because the restart below still needs the target afterwards.
    Node* target = target_;
    if (!target) return;
    stop();
    startWithTarget(target);
}

void Animate::update(float progress) {
    if (!sprite_ || !animation_ || animation_->frameCount() == 0) return;
    // Progress of 1 or more asks for the frame at the full duration.
    size_t index = animation_->frameIndexAt(progress >= 1 ? duration_ : progress * duration_);
    if (index == shown_) return;
    shown_ = index;
    if (SpriteFrame* frame = animation_->frames()[index].frame.get()) sprite_->setSpriteFrame(frame);
}

}  // namespace vorn
