#include "game/app/SaveNotice.h"

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"

namespace {

constexpr const char* kFont = "addlg.ttf";
constexpr float kPadding = 8;
// At the top, clear of the controls along the foot of the screen.
constexpr float kMarginAbove = 12;
constexpr vorn::Color4B kBacking{0, 0, 0, 170};

}  // namespace

std::string SaveNotice::text(const std::string& problem) {
    return "Progress is not being saved: " + problem + ".";
}

vorn::RefPtr<SaveNotice> SaveNotice::create(const std::string& problem) {
    auto notice = vorn::make<SaveNotice>();
    auto label = vorn::Label::create(text(problem), kFont, kFontSize);
    const vorn::Size textSize = label->contentSize();
    auto backing =
        vorn::LayerColor::create(kBacking, textSize.width + 2 * kPadding, textSize.height + 2 * kPadding);
    label->setPosition({kPadding + textSize.width / 2, kPadding + textSize.height / 2});
    const vorn::Size window = vorn::Director::get().windowSize();
    notice->setContentSize(backing->contentSize());
    notice->setPosition({(window.width - backing->contentSize().width) / 2,
                         window.height - kMarginAbove - backing->contentSize().height});
    notice->addChild(backing.get());
    notice->addChild(label.get());
    notice->label_ = label.get();
    // The backing and the text fade together; then the notice takes itself away.
    for (vorn::Node* part : {static_cast<vorn::Node*>(backing.get()), static_cast<vorn::Node*>(label.get())})
        part->runAction(vorn::Sequence::create(vorn::DelayTime::create(kShownSeconds),
                                               vorn::FadeOut::create(kFadeSeconds))
                            .get());
    notice->runAction(vorn::Sequence::create(vorn::DelayTime::create(kShownSeconds + kFadeSeconds),
                                             vorn::CallFunc::create([](vorn::Node* self) {
                                                 vorn::Director& director = vorn::Director::get();
                                                 if (director.notificationNode() == self)
                                                     director.setNotificationNode(nullptr);
                                             }))
                          .get());
    return notice;
}

void SaveNotice::show(const std::string& problem) {
    vorn::Director::get().setNotificationNode(create(problem).get());
}

const std::string& SaveNotice::message() const {
    return label_->string();
}
