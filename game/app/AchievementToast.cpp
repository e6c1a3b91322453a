/*
 * Shows a fading line for an earned achievement as a child of the running scene. No list of toasts
 * is kept: show() finds a free place by looking through the scene's children, so a toast that has
 * removed itself no longer counts.
 */
#include "game/app/AchievementToast.h"

#include <algorithm>

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

namespace {

constexpr float kMargin = 12;
constexpr float kGap = 6;

}  // namespace

std::string AchievementToast::text(std::string_view title) {
    return "Achievement unlocked: " + std::string(title);
}

vorn::RefPtr<AchievementToast> AchievementToast::create(std::string_view title) {
    auto toast = vorn::make<AchievementToast>();
    toast->build(text(title), kFontSize, kShownSeconds, kFadeSeconds,
                 [](vorn::Node* self) { self->removeFromParent(); });
    return toast;
}

void AchievementToast::show(std::string_view title) {
    vorn::Scene* scene = vorn::Director::get().runningScene();
    if (!scene) return;
    // Below the lowest toast still showing, so that several earned at once can all be read.
    float top = vorn::Director::get().windowSize().height - kMargin;
    // A toast's y is its bottom edge. In a window 320 high the first top is 308; a toast 36 high
    // then sits at y 272, and the next one starts at 266.
    for (const auto& child : scene->children())
        if (dynamic_cast<AchievementToast*>(child.get())) top = std::min(top, child->position().y - kGap);
    auto toast = create(title);
    toast->setPosition({kMargin, top - toast->contentSize().height});
    scene->addChild(toast.get(), kZOrder);
}
