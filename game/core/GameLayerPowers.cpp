// The powers as a level starts: the saved switches loaded for a level that has been finished, and the
// one-time changes some of them make to the level just built.

#include <algorithm>
#include <cstdint>

#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/store/Store.h"
#include "game/app/SavedKeys.h"
#include "game/core/GameLayer.h"
#include "game/core/PhysicObject.h"
#include "game/menus/MenuLevel.h"
#include "game/menus/MenuSubLevel.h"
#include "game/objects/Datapad.h"

namespace {

constexpr float kLowGravity = -300;
constexpr float kFastTime = 1.5f;
constexpr float kSlowTime = 0.65f;
constexpr uint8_t kGhostOpacity = 30;
// Where the datapad of a run with powers goes: no character ever comes near it.
constexpr vorn::Vec2 kOutOfReach(-10000, -10000);

void setTimeScale(float scale) {
    vorn::Director::get().scheduler().setTimeScale(scale);
}

// Gone for the whole scene: a restart resets only what its lists still hold.
void removeAll(NodeList& list) {
    for (const auto& node : list) node->removeFromParent(true);
    list.clear();
}

// The character starts where the exit was, and the exit waits at the start.
void swapEnds(GameLayer& world) {
    if (!world.endDoor || !world.character) return;
    const vorn::Vec2 exit = world.endDoor->position();
    world.character->setPosition(exit);
    world.character->updateRect();
    world.setEndDoorAt(world.startPosition);
    world.startPosition = exit;
}

// The changes made once as the level starts, in power order; the later of two time scales holds.
struct OneTimeEffect {
    int power;
    void (*apply)(GameLayer&);
};
constexpr OneTimeEffect kOneTimeEffects[] = {
    {Power::LowGravity, [](GameLayer& w) { w.gravity = kLowGravity; }},
    {Power::NoTurrets, [](GameLayer& w) { removeAll(w.turrets); }},
    {Power::NoBlades, [](GameLayer& w) { removeAll(w.blades); }},
    {Power::FastTime, [](GameLayer&) { setTimeScale(kFastTime); }},
    {Power::SwappedEnds, swapEnds},
    {Power::NoLasers,
     [](GameLayer& w) {
         removeAll(w.laserBases);
         removeAll(w.laserSwitches);
         removeAll(w.laserBatteries);
     }},
    {Power::SlowTime, [](GameLayer&) { setTimeScale(kSlowTime); }},
    {Power::Ghost,
     [](GameLayer& w) {
         if (w.character) w.character->setOpacity(kGhostOpacity);
     }},
};

}  // namespace

void GameLayer::applyMods() {
    // A scale left by an earlier level or a menu never carries into this one.
    setTimeScale(1.0f);
    const int world = MenuLevel::level;
    const int level = MenuSubLevel::sublevel;
    const vorn::Store& store = vorn::Store::shared();
    for (int i = 0; i < Power::Count; ++i) powers[size_t(i)] = store.getBool(SavedKeys::activeMod(i));
    // Powers are for levels already finished with a time.
    if (store.getInt(SavedKeys::timeLevel(world, level)) == 0) powers.fill(false);

    for (const OneTimeEffect& effect : kOneTimeEffects)
        if (powers[size_t(effect.power)]) effect.apply(*this);

    const bool anyPower = std::find(powers.begin(), powers.end(), true) != powers.end();
    if (anyPower && datapad) datapad->setPosition(kOutOfReach);
}

void GameLayer::setEndDoorAt(vorn::Vec2 door) {
    if (!endDoor) return;
    endDoor->setPosition(door);
    const float h = endDoor->contentSize().height;
    endDoorLeft = endDoorRight = door.x;
    endDoorTop = door.y + h / 2;
    endDoorBottom = door.y - h / 2;
}
