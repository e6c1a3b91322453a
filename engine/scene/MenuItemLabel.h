#pragma once
// A text menu item: a label that grows slightly while held and greys out while disabled.

#include "engine/scene/Label.h"
#include "engine/scene/MenuItem.h"

namespace vorn {

class MenuItemLabel : public MenuItem {
  public:
    static RefPtr<MenuItemLabel> create(Label* label, Callback callback);

    Label* label() const { return label_.get(); }
    void setString(const std::string& text);

    void setEnabled(bool enabled) override;
    void selected() override;
    void unselected() override;
    void setColor(Color3B c) override;

  private:
    void fitLabel();

    RefPtr<Label> label_;
    Color3B enabledColor_;
};

}  // namespace vorn
