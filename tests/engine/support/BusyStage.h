#pragma once
// A stage as busy as a large level: every node has a per-frame update, two interval callbacks and a
// running action that never ends. Shared by the allocation test and the scheduler benchmark.

#include <vector>

#include "engine/actions/Actions.h"
#include "engine/scene/Scene.h"

namespace vorn::testing {

class BusyNode : public Node {
  public:
    void update(float dt) override { travelled += dt; }
    float travelled = 0;
    int fastTicks = 0;
    int slowTicks = 0;
    int turns = 0;
};

// Adds `count` busy nodes to `scene` (which should be running).
inline std::vector<RefPtr<BusyNode>> fillBusyStage(Scene& scene, int count) {
    std::vector<RefPtr<BusyNode>> nodes;
    nodes.reserve(count);
    for (int i = 0; i < count; ++i) {
        auto node = make<BusyNode>();
        scene.addChild(node.get());
        BusyNode* n = node.get();
        n->scheduleUpdate();
        n->schedule(
            "fast", [n](float) { ++n->fastTicks; }, 0.1f);
        n->schedule(
            "slow", [n](float) { ++n->slowTicks; }, 0.25f);
        n->runAction(
            RepeatForever::create(Sequence::create(MoveBy::create(0.5f, 10, 0), MoveBy::create(0.5f, -10, 0),
                                                   CallFunc::create([n](Node*) { ++n->turns; }))));
        nodes.push_back(node);
    }
    return nodes;
}

}  // namespace vorn::testing
