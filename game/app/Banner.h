#pragma once
// A line of text on a dark backing that stays a few seconds and then fades away: the base of the
// notices the game puts over its screens (progress not being saved, an achievement unlocked).

#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace vorn {
class Label;
}

class Banner : public vorn::Node {
  public:
    const std::string& message() const;

  protected:
    // The text on its backing, the banner as large as the backing. After `shownSeconds` both fade over
    // `fadeSeconds`; then `gone` is called with the banner, to take it away.
    void build(const std::string& text, float fontSize, float shownSeconds, float fadeSeconds,
               std::function<void(vorn::Node*)> gone);

  private:
    vorn::Label* label_ = nullptr;
};
