/*
 * Builds the backing and centred text of a notice and runs its whole life on actions. The two
 * children fade on their own timers, while a third timer on the banner itself calls back to the
 * derived class, which decides how the banner is taken away.
 */
#include "game/app/Banner.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"

namespace {

constexpr const char* kFont = "addlg.ttf";
constexpr float kPadding = 8;
constexpr vorn::Color4B kBacking{0, 0, 0, 170};

}  // namespace

void Banner::build(const std::string& text, float fontSize, float shownSeconds, float fadeSeconds,
                   std::function<void(vorn::Node*)> gone) {
    auto label = vorn::Label::create(text, kFont, fontSize);
    const vorn::Size textSize = label->contentSize();
    auto backing =
        vorn::LayerColor::create(kBacking, textSize.width + 2 * kPadding, textSize.height + 2 * kPadding);
    // The label is placed by its centre, hence padding plus half the text size.
    label->setPosition({kPadding + textSize.width / 2, kPadding + textSize.height / 2});
    setContentSize(backing->contentSize());
    // The backing goes in before the label so that the text is drawn over it.
    addChild(backing.get());
    addChild(label.get());
    // Not an owning pointer: the label lives as long as it stays a child of the banner, and
    // message() relies on that.
    label_ = label.get();
    // The backing and the text fade together; then the banner is taken away.
    for (vorn::Node* part : {static_cast<vorn::Node*>(backing.get()), static_cast<vorn::Node*>(label.get())})
        part->runAction(
            vorn::Sequence::create(vorn::DelayTime::create(shownSeconds), vorn::FadeOut::create(fadeSeconds))
                .get());
    runAction(vorn::Sequence::create(vorn::DelayTime::create(shownSeconds + fadeSeconds),
                                     vorn::CallFunc::create(std::move(gone)))
                  .get());
}

const std::string& Banner::message() const {
    return label_->string();
}
