// The restart puts the objects back in the order the world's lists declare: the clone boss, the lists
// in their turns (an object in two of them twice), then, after the character, the boss and the datapad;
// each only if present. Lists that are not reset keep their objects untouched, and leaving the stage
// empties every list.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/objects/Datapad.h"
#include "game/objects/Item.h"
#include "game/support/GameScenario.h"

namespace {

std::vector<std::string> resets;

// An object that writes down its restarts.
class Recorder : public Item {
  public:
    static vorn::RefPtr<Recorder> named(const std::string& name) {
        auto made = create<Recorder>("it_datapad.png");
        made->name_ = name;
        return made;
    }
    void reset() override { resets.push_back(name_); }

  private:
    std::string name_;
};

TEST(WorldRestart, ResetsTheCloneBossTheListsInTheirTurnsThenTheBossAndTheDatapadOnly) {
    GameScenario game;
    GameScene* scene = game.startLevel(game.writeFile("datapad.vornlevel", R"({"pieces": [
[1, 0, 0, 0, "it_character.png", 100, 130, 0, 0, 0, 0, []],
[2, 0, 0, 0, "it_datapad.png", 900, 130, 0, 0, 0, 0, []]]})"));
    ASSERT_TRUE(scene);
    GameLayer& world = *scene->gameLayer;

    // Two of each list, so that a list is seen to be reset whole before the next one.
    std::vector<vorn::RefPtr<Recorder>> kept;
    for (const GameLayer::ObjectList& entry : GameLayer::objectLists()) {
        for (int i = 1; i <= 2; ++i) {
            kept.push_back(Recorder::named(std::string(entry.name) + std::to_string(i)));
            (world.*entry.list).push_back(kept.back());
        }
    }
    // An enemy is in both of its lists.
    auto enemy = Recorder::named("enemy");
    world.enemies.push_back(enemy);
    world.resettables.push_back(enemy);
    auto clone = Recorder::named("cloneBoss");
    auto boss = Recorder::named("boss");
    world.cloneBoss = clone.get();
    world.boss = boss.get();

    ASSERT_TRUE(world.datapad);
    world.datapad->setVisible(false);  // taken

    resets.clear();
    world.restartLevel();
    EXPECT_TRUE(world.datapad->isVisible()) << "the datapad is reset too";
    const std::vector<std::string> expected = {
        "cloneBoss",    "tunnels1",      "tunnels2",        "enemies1",        "enemies2",
        "enemy",        "laserTurrets1", "laserTurrets2",   "laserBases1",     "laserBases2",
        "mines1",       "mines2",        "laserBatteries1", "laserBatteries2", "resettables1",
        "resettables2", "enemy",         "turrets1",        "turrets2",        "boss"};
    EXPECT_EQ(resets, expected);

    // Without a clone boss or a boss nothing stands in for them.
    world.cloneBoss = nullptr;
    world.boss = nullptr;
    resets.clear();
    world.restartLevel();
    EXPECT_EQ(resets.front(), "tunnels1");
    EXPECT_EQ(resets.back(), "turrets2");

    // Leaving the stage empties every list, the ones never reset included.
    const vorn::RefPtr<GameLayer> held(&world);
    world.removeFromParent();
    for (const GameLayer::ObjectList& entry : GameLayer::objectLists())
        EXPECT_TRUE((world.*entry.list).empty()) << entry.name;
}

TEST(WorldRestart, TheOrderComesFromTheListDeclaration) {
    std::vector<std::string> order;
    for (NodeList GameLayer::*list : GameLayer::resetOrder())
        for (const GameLayer::ObjectList& entry : GameLayer::objectLists())
            if (entry.list == list) order.push_back(entry.name);
    EXPECT_EQ(order, (std::vector<std::string>{"tunnels", "enemies", "laserTurrets", "laserBases", "mines",
                                               "laserBatteries", "resettables", "turrets"}));
    EXPECT_EQ(GameLayer::objectLists().size(), 20u);
    EXPECT_EQ(GameLayer::objectList("platforms"), &GameLayer::platforms);
    EXPECT_EQ(GameLayer::objectList("platform"), nullptr);
}

}  // namespace
