/*
 * Tracks which item each finger holds and turns touches into selecting, unselecting and activating
 * items. The touch handlers find the item under the finger with itemAt() and pass it to hold(),
 * which alone changes held_ and the items' selected state during touches. Disabling the menu or
 * leaving the stage releases every held item without activating it.
 */
#include "engine/scene/Menu.h"

#include "engine/director/Director.h"

namespace vorn {

Menu::Menu() {
    setPosition(0, 0);
    registerForTouches(kMenuTouchPriority, true);
}

RefPtr<Menu> Menu::create() {
    return make<Menu>();
}

RefPtr<Menu> Menu::create(std::initializer_list<MenuItem*> items) {
    auto menu = make<Menu>();
    for (MenuItem* item : items) menu->addChild(item);
    return menu;
}

void Menu::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) {
        while (!held_.empty()) letGo(held_.begin()->first);
    }
}

bool Menu::takesTouches() const {
    if (!enabled_ || !isRunning()) return false;
    for (const Node* n = this; n; n = n->parent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

MenuItem* Menu::itemAt(Vec2 worldPoint) const {
    // Items report rect() in their parent's space, which is this menu's node space.
    Vec2 p = convertToNodeSpace(worldPoint);
    const auto& kids = children();
    // From the top of the drawing order down: the item drawn over the others wins.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (item && item->isVisible() && item->isEnabled() && item->rect().containsPoint(p)) return item;
    }
    return nullptr;
}

void Menu::hold(int touchId, MenuItem* item) {
    // Keeps the old item alive after its map entry is replaced or erased, as unselected() may
    // still be called on it.
    RefPtr<MenuItem> previous;
    if (auto it = held_.find(touchId); it != held_.end()) previous = it->second;
    if (previous.get() == item) return;
    if (item) {
        held_[touchId] = item;
    } else {
        held_.erase(touchId);
    }
    // An item stays selected while any finger still holds it.
    auto stillHeld = [this](MenuItem* i) {
        // With fingers 1 and 2 on item A, moving finger 1 to B leaves A held by 2, so A stays
        // selected and B is selected too.
        for (auto& [id, held] : held_)
            if (held.get() == i) return true;
        return false;
    };
    if (previous && !stillHeld(previous.get())) previous->unselected();
    if (item && !item->isSelected()) item->selected();
}

void Menu::letGo(int touchId) {
    hold(touchId, nullptr);
}

bool Menu::onTouchBegan(const Touch& touch) {
    if (!takesTouches()) return false;
    MenuItem* item = itemAt(touch.location());
    if (!item) return false;
    hold(touch.id(), item);
    return true;
}

void Menu::onTouchMoved(const Touch& touch) {
    if (!held_.count(touch.id())) {
        // The finger slid off earlier; it may come back onto an item.
        if (takesTouches()) {
            if (MenuItem* item = itemAt(touch.location())) hold(touch.id(), item);
        }
        return;
    }
    // Off all items, or once the menu takes no touches, this passes null, which releases the held
    // item.
    hold(touch.id(), takesTouches() ? itemAt(touch.location()) : nullptr);
}

void Menu::onTouchEnded(const Touch& touch) {
    auto it = held_.find(touch.id());
    if (it == held_.end()) return;
    // The callback may drop the last other reference to the menu. The item is copied too, since
    // letGo() erases the entry that `it` points to.
    RefPtr<Menu> self(this);
    RefPtr<MenuItem> item = it->second;
    // Released before activation, so this finger no longer holds the item when the callback runs.
    letGo(touch.id());
    // Lifting over the held item taps it, unless the menu was hidden or disabled meanwhile.
    if (takesTouches() && item->isEnabled() && itemAt(touch.location()) == item.get()) item->activate();
}

void Menu::onTouchCancelled(const Touch& touch) {
    letGo(touch.id());
}

void Menu::onExit() {
    while (!held_.empty()) letGo(held_.begin()->first);
    Layer::onExit();
}

}  // namespace vorn
