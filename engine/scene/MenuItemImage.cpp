/*
 * Builds the sprites for a menu item from image names and hands them to the base class, with null
 * for each empty name.
 */
#include "engine/scene/MenuItemImage.h"

#include "engine/scene/Sprite.h"

namespace vorn {

RefPtr<MenuItemImage> MenuItemImage::create(const std::string& normal, const std::string& selected,
                                            Callback callback) {
    return create(normal, selected, "", std::move(callback));
}

RefPtr<MenuItemImage> MenuItemImage::create(const std::string& normal, const std::string& selected,
                                            const std::string& disabled, Callback callback) {
    auto item = make<MenuItemImage>();
    auto image = [](const std::string& name) { return name.empty() ? nullptr : Sprite::create(name); };
    // The temporary sprites live until this call ends, by which time the base's slots hold their
    // own references.
    item->initWithImages(image(normal).get(), image(selected).get(), image(disabled).get(),
                         std::move(callback));
    return item;
}

}  // namespace vorn
