#pragma once
// Level objects in scenario tests: the objects a fixture level placed, an object put straight into the
// running level's world the way the level builder puts it there (position, batch, z-order, node tag,
// world list) for what no level file can hold, the sprites showing among a node's children, and the
// sound effects heard since the history was last cleared.

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "game/core/GameLayer.h"

template <typename T>
T* placeObject(vorn::SpriteBatchNode* batch, const vorn::RefPtr<T>& object, vorn::Vec2 at, int z, int tag,
               NodeList* list = nullptr) {
    object->setPosition(at);
    batch->addChild(object.get(), z, tag);
    if (list) list->push_back(object);
    return object.get();
}

// The level's objects of class T in `batch`, in the order the level placed them.
template <typename T>
std::vector<T*> objectsOf(const vorn::SpriteBatchNode* batch) {
    std::vector<T*> found;
    for (const auto& child : batch->children())
        if (auto* object = dynamic_cast<T*>(child.get())) found.push_back(object);
    return found;
}

// The visible sprites among the children of `parent` whose frame name starts with `framePrefix` (effect
// sprites, remains).
inline int spritesShowing(const vorn::Node& parent, const std::string& framePrefix) {
    int n = 0;
    for (const auto& child : parent.children()) {
        const auto* sprite = dynamic_cast<const vorn::Sprite*>(child.get());
        n += sprite && sprite->isVisible() && sprite->spriteFrame() &&
             sprite->spriteFrame()->name().starts_with(framePrefix);
    }
    return n;
}

// How often the effect `file` was played since the audio history was cleared.
inline int timesPlayed(const std::string& file) {
    int times = 0;
    for (const auto& entry : vorn::Audio::get().history())
        if (entry.kind == vorn::Audio::Kind::Effect && entry.name == file) ++times;
    return times;
}
