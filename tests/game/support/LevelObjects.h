#pragma once
// Level objects in scenario tests: the objects a fixture level placed, an object put straight into the
// running level's world the way the level builder puts it there (position, batch, z-order, node tag,
// world list) for what no level file can hold, and the sound effects heard since the history was last
// cleared.

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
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

// How often the effect `file` was played since the audio history was cleared.
inline int timesPlayed(const std::string& file) {
    int times = 0;
    for (const auto& entry : vorn::Audio::get().history())
        if (entry.kind == vorn::Audio::Kind::Effect && entry.name == file) ++times;
    return times;
}
