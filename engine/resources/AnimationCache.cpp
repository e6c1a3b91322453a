/*
 * Keeps one process-wide map from names to animations, holding a reference to each until its name
 * is replaced or removed.
 */
#include "engine/resources/AnimationCache.h"

#include "engine/base/Log.h"

namespace vorn {

AnimationCache& AnimationCache::get() {
    static AnimationCache cache;
    return cache;
}

void AnimationCache::addAnimation(RefPtr<Animation> animation, const std::string& name) {
    if (!animation) {
        log("AnimationCache: null animation for \"%s\" not registered", name.c_str());
        return;
    }
    animations_[name] = std::move(animation);
}

Animation* AnimationCache::animationByName(const std::string& name) const {
    auto it = animations_.find(name);
    // The pointer is borrowed from the map's reference; a caller that keeps it past a removal or
    // replacement needs its own reference.
    if (it != animations_.end()) return it->second.get();
    log("AnimationCache: no animation named \"%s\"", name.c_str());
    return nullptr;
}

void AnimationCache::removeAnimation(const std::string& name) {
    animations_.erase(name);
}

void AnimationCache::removeAllAnimations() {
    // Moved out first: releasing an animation must not run while the map is mid-change.
    auto dropped = std::move(animations_);
    // A moved-from map is only guaranteed to be valid, not empty. `dropped` releases the
    // animations on return, after this.
    animations_.clear();
}

}  // namespace vorn
