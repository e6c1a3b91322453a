/*
 * Keeps up to three nodes as children of the item and makes one of them visible according to its
 * state. Each change of image or state runs through updateImages(), after the base class has
 * updated its flags. Colour and opacity are passed on to every image present.
 */
#include "engine/scene/MenuItemSprite.h"

namespace vorn {

RefPtr<MenuItemSprite> MenuItemSprite::create(Node* normal, Node* selected, Node* disabled,
                                              Callback callback) {
    auto item = make<MenuItemSprite>();
    item->initWithImages(normal, selected, disabled, std::move(callback));
    return item;
}

void MenuItemSprite::initWithImages(Node* normal, Node* selected, Node* disabled, Callback callback) {
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    setCallback(std::move(callback));
}

void MenuItemSprite::replace(RefPtr<Node>& slot, Node* node) {
    // Setting the same node again must not remove and re-add it.
    if (slot == node) return;
    if (slot) removeChild(slot.get());
    slot = node;
    if (node) {
        // The image's bottom-left corner sits at the item's origin, so the normal image fills the
        // item's rectangle exactly.
        node->setAnchorPoint(Vec2(0, 0));
        node->setPosition(0, 0);
        addChild(node);
    }
    updateImages();
}

void MenuItemSprite::setNormalImage(Node* node) {
    replace(normal_, node);
    setContentSize(normal_ ? normal_->contentSize() : Size());
}
void MenuItemSprite::setSelectedImage(Node* node) {
    replace(selected_, node);
}
void MenuItemSprite::setDisabledImage(Node* node) {
    replace(disabled_, node);
}

void MenuItemSprite::updateImages() {
    Node* shown = normal_.get();
    // Disabled wins over selected: a disabled item without a disabled image shows the normal one,
    // even if a selected image exists.
    if (!isEnabled() && disabled_) {
        shown = disabled_.get();
    } else if (isEnabled() && isSelected() && selected_) {
        shown = selected_.get();
    }
    for (Node* n : {normal_.get(), selected_.get(), disabled_.get()}) {
        if (n) n->setVisible(n == shown);
    }
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImages();
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImages();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImages();
}

void MenuItemSprite::setColor(Color3B c) {
    MenuItem::setColor(c);
    for (Node* n : {normal_.get(), selected_.get(), disabled_.get()}) {
        if (n) n->setColor(c);
    }
}

void MenuItemSprite::setOpacity(uint8_t o) {
    MenuItem::setOpacity(o);
    for (Node* n : {normal_.get(), selected_.get(), disabled_.get()}) {
        if (n) n->setOpacity(o);
    }
}

}  // namespace vorn
