#pragma once
// Level objects in scenario tests: an object put straight into the running level's world the way the
// level builder puts it there (position, batch, z-order, node tag, world list), and the sound effects
// heard since the history was last cleared.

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

// How often the effect `file` was played since the audio history was cleared.
inline int timesPlayed(const std::string& file) {
    int times = 0;
    for (const auto& entry : vorn::Audio::get().history())
        if (entry.kind == vorn::Audio::Kind::Effect && entry.name == file) ++times;
    return times;
}
