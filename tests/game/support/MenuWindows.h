#pragma once
// What a menu window shows, read off its nodes: the items of its menu and the art a sprite shows.

#include <string>
#include <vector>

#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

// The menu items of a window, in the order its menu holds them.
inline std::vector<vorn::MenuItemSprite*> itemsOf(vorn::Node* window) {
    std::vector<vorn::MenuItemSprite*> items;
    for (const auto& child : window->children())
        if (auto* menu = dynamic_cast<vorn::Menu*>(child.get()))
            for (const auto& item : menu->children())
                if (auto* sprite = dynamic_cast<vorn::MenuItemSprite*>(item.get())) items.push_back(sprite);
    return items;
}

// The image a sprite (an item's normal or selected image, a number) shows; empty for other nodes.
inline std::string shown(vorn::Node* node) {
    auto* sprite = dynamic_cast<vorn::Sprite*>(node);
    return sprite && sprite->spriteFrame() ? sprite->spriteFrame()->name() : "";
}
