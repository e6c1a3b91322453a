/*
 * Places a banner at the top centre as the director's notification node rather than in a scene, so
 * it does not depend on which scene runs. That node is a single slot, so a new notice replaces the
 * old.
 */
#include "game/app/SaveNotice.h"

#include "engine/director/Director.h"

namespace {

// At the top, clear of the controls along the foot of the screen.
constexpr float kMarginAbove = 12;

}  // namespace

std::string SaveNotice::text(const std::string& problem) {
    return "Progress is not being saved: " + problem + ".";
}

vorn::RefPtr<SaveNotice> SaveNotice::create(const std::string& problem) {
    auto notice = vorn::make<SaveNotice>();
    notice->build(text(problem), kFontSize, kShownSeconds, kFadeSeconds, [](vorn::Node* self) {
        vorn::Director& director = vorn::Director::get();
        // Clears the slot only while this notice still holds it; otherwise an older notice could
        // take down its successor.
        if (director.notificationNode() == self) director.setNotificationNode(nullptr);
    });
    const vorn::Size window = vorn::Director::get().windowSize();
    notice->setPosition({(window.width - notice->contentSize().width) / 2,
                         window.height - kMarginAbove - notice->contentSize().height});
    return notice;
}

void SaveNotice::show(const std::string& problem) {
    vorn::Director::get().setNotificationNode(create(problem).get());
}
