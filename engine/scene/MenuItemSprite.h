#pragma once
// A menu item shown by one of three nodes: the normal one, the selected one while held, the disabled
// one while disabled. A missing selected or disabled node shows the normal one instead. The item takes
// the normal node's size.

#include "engine/scene/MenuItem.h"

namespace vorn {

class MenuItemSprite : public MenuItem {
  public:
    static RefPtr<MenuItemSprite> create(Node* normal, Node* selected, Node* disabled, Callback callback);
    static RefPtr<MenuItemSprite> create(Node* normal, Node* selected, Callback callback) {
        return create(normal, selected, nullptr, std::move(callback));
    }

    Node* normalImage() const { return normal_.get(); }
    Node* selectedImage() const { return selected_.get(); }
    Node* disabledImage() const { return disabled_.get(); }
    void setNormalImage(Node* node);
    void setSelectedImage(Node* node);
    void setDisabledImage(Node* node);

    void setEnabled(bool enabled) override;
    void selected() override;
    void unselected() override;

    // Colour and opacity reach the images, so tints and fades of the item show.
    void setColor(Color3B c) override;
    void setOpacity(uint8_t o) override;

  protected:
    void initWithImages(Node* normal, Node* selected, Node* disabled, Callback callback);

  private:
    void replace(RefPtr<Node>& slot, Node* node);
    void updateImages();

    RefPtr<Node> normal_, selected_, disabled_;
};

}  // namespace vorn
