#pragma once
// The small notice of an achievement earned for the first time: in the top-left corner over the
// running screen for a few seconds, under any that are still showing (the results put their times on
// the right, the save notice takes the middle).

#include <string>
#include <string_view>

#include "game/app/Banner.h"

class AchievementToast : public Banner {
  public:
    static vorn::RefPtr<AchievementToast> create(std::string_view title);
    // Over the running scene; nothing without one.
    static void show(std::string_view title);
    // "Achievement unlocked: <title>"
    static std::string text(std::string_view title);

    static constexpr float kShownSeconds = 3;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kFontSize = 16;
    // Over everything a screen puts in its scene.
    static constexpr int kZOrder = 10000;
};
