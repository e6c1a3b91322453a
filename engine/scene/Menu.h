#pragma once
// A layer of menu items that takes touches before every other layer (kMenuTouchPriority). A touch that
// begins on an enabled, visible item is claimed and selects it; sliding off unselects it and sliding
// onto another item selects that one; lifting over an item activates it. Each finger holds its own
// item, so two buttons of one menu can be held at once. A menu that is hidden, disabled or inside a
// hidden node takes no touch.

#include <initializer_list>
#include <map>

#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"

namespace vorn {

class Menu : public Layer {
  public:
    Menu();
    static RefPtr<Menu> create();
    static RefPtr<Menu> create(std::initializer_list<MenuItem*> items);

    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;
    void onExit() override;

  private:
    MenuItem* itemAt(Vec2 worldPoint) const;
    bool takesTouches() const;
    void hold(int touchId, MenuItem* item);
    void letGo(int touchId);

    bool enabled_ = true;
    std::map<int, RefPtr<MenuItem>> held_;
};

}  // namespace vorn
