#pragma once
// A menu item of images by name: each "x.png" is a sprite frame of the frame cache if there is one,
// else an image file of the asset pack. A missing image gives a log line and shows nothing.

#include <string>

#include "engine/scene/MenuItemSprite.h"

namespace vorn {

class MenuItemImage : public MenuItemSprite {
  public:
    // An empty `disabled` name means no disabled image (the normal one shows while disabled).
    static RefPtr<MenuItemImage> create(const std::string& normal, const std::string& selected,
                                        Callback callback);
    static RefPtr<MenuItemImage> create(const std::string& normal, const std::string& selected,
                                        const std::string& disabled, Callback callback);
};

}  // namespace vorn
