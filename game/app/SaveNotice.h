#pragma once
// The line that tells the player that progress is not being saved, and why: over whatever scene is on,
// at the top of the screen, for a few seconds, then faded out. The store calls show() each time saving
// stops working (at open for a read-only save, at the first failed save after a good one).

#include <string>

#include "game/app/Banner.h"

class SaveNotice : public Banner {
  public:
    static vorn::RefPtr<SaveNotice> create(const std::string& problem);
    // Puts the notice for `problem` over every scene, in place of one still showing.
    static void show(const std::string& problem);
    // "Progress is not being saved: <problem>."
    static std::string text(const std::string& problem);

    static constexpr float kShownSeconds = 6;
    static constexpr float kFadeSeconds = 1;
    static constexpr float kFontSize = 16;
};
