#pragma once
// The root of what the director shows: a node the size of the window, its lower-left corner at the origin.

#include "engine/scene/Node.h"

namespace vorn {

class Scene : public Node {
  public:
    Scene();
    static RefPtr<Scene> create();
    void onWindowResized(Size previous) override;
};

}  // namespace vorn
