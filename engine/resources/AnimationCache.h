#pragma once
// Animations by name, registered once at launch and played by name. Clearing cached data leaves
// them alone.

#include <string>
#include <unordered_map>

#include "engine/resources/Animation.h"

namespace vorn {

class AnimationCache {
  public:
    static AnimationCache& get();

    // Registering a name again replaces the earlier animation (actions already made from it keep
    // playing the one they were made from).
    void addAnimation(RefPtr<Animation> animation, const std::string& name);
    // Null, with a log line, for a name never registered.
    Animation* animationByName(const std::string& name) const;
    bool hasAnimation(const std::string& name) const { return animations_.count(name) > 0; }
    void removeAnimation(const std::string& name);
    void removeAllAnimations();
    size_t animationCount() const { return animations_.size(); }

  private:
    AnimationCache() = default;
    std::unordered_map<std::string, RefPtr<Animation>> animations_;
};

}  // namespace vorn
