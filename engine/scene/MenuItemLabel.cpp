/*
 * Shows a menu item's state through its label: scale for held, colour for disabled. The item
 * itself is never scaled here.
 */
#include "engine/scene/MenuItemLabel.h"

namespace vorn {

namespace {
constexpr float kHeldScale = 1.2f;
constexpr Color3B kDisabledColor{126, 126, 126};
}  // namespace

RefPtr<MenuItemLabel> MenuItemLabel::create(Label* label, Callback callback) {
    auto item = make<MenuItemLabel>();
    item->label_ = label;
    item->setCallback(std::move(callback));
    if (label) {
        // The label's own colour is remembered so that enabling the item can restore it.
        item->enabledColor_ = label->color();
        item->addChild(label);
        item->fitLabel();
    }
    return item;
}

void MenuItemLabel::fitLabel() {
    // The label grows about the item's centre; the item keeps its touch area.
    Size s = label_->contentSize();
    // The size comes from the label's content, so a new string also changes the touch area.
    setContentSize(s);
    label_->setAnchorPoint(Vec2(0.5f, 0.5f));
    label_->setPosition(s.width / 2, s.height / 2);
}

void MenuItemLabel::setString(const std::string& text) {
    if (!label_) return;
    label_->setString(text);
    fitLabel();
}

void MenuItemLabel::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    if (label_) label_->setColor(enabled ? enabledColor_ : kDisabledColor);
}

void MenuItemLabel::selected() {
    MenuItem::selected();
    if (label_) label_->setScale(kHeldScale);
}

void MenuItemLabel::unselected() {
    MenuItem::unselected();
    if (label_) label_->setScale(1);
}

void MenuItemLabel::setColor(Color3B c) {
    MenuItem::setColor(c);
    enabledColor_ = c;
    // While disabled, the new colour is only stored; setEnabled(true) applies it.
    if (label_ && isEnabled()) label_->setColor(c);
}

}  // namespace vorn
