/*
 * Keeps a root node's content size equal to the director's window size, read at construction and
 * again on resizing.
 */
#include "engine/scene/Scene.h"

#include "engine/director/Director.h"

namespace vorn {

Scene::Scene() {
    setIgnoresAnchorForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::get().windowSize());
}

RefPtr<Scene> Scene::create() {
    return make<Scene>();
}

void Scene::onWindowResized(Size) {
    setContentSize(Director::get().windowSize());
}

}  // namespace vorn
