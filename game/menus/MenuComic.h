#pragma once
// The comic told at a story point: a strip of full-screen pages the player drags through (or turns
// with a key), chosen by the current world and level, ending on a final image and leading on to world 1
// level 1 or back to the menus. It is left once: after the turn that leaves, nothing more is taken.

#include <string>

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace vorn {
class Sprite;
}

class MenuComic : public vorn::Layer {
  public:
    // A scene holding a comic layer for the current world and level, fitted to the design area.
    static vorn::RefPtr<vorn::Scene> scene();
    static vorn::RefPtr<MenuComic> create();
    // The comic layer while it is on stage, else none.
    static MenuComic* getLayer() { return layer; }
    static MenuComic* layer;

    // The number of pages of the comic of (world, level), 0 for a level without one, and the image of
    // page `page` (from 0).
    static int pagesOf(int world, int level);
    static std::string pageName(int world, int level, int page);

    bool init();
    void onEnter() override;
    void onExit() override;
    // Fitted to the design area again, as at creation.
    void onWindowResized(vorn::Size previous) override;

    // Leaves the comic as its story point says (at most once).
    void btnTappedNext(vorn::Node* sender);
    // The end of the slide that brings in the final image.
    void skipToGame(vorn::Node* node);
    // 0.25 s after a key turned past the last page.
    void goNextMac(float dt);
    // One page forward, for a key going up.
    void tappedNext();

    bool onTouchBegan(const vorn::Touch& touch) override;
    void onTouchMoved(const vorn::Touch& touch) override;
    void onTouchEnded(const vorn::Touch& touch) override;
    bool onKeyUp(int key) override;

    // Design-area distances of the strip.
    static constexpr float kPageWidth = 960;
    // The strip never goes further left than this, whatever the comic's length.
    static constexpr float kStripLimit = -5760;

    vorn::Sprite* fingerHint = nullptr;
    bool leaving = false;
    int pageCount = 0;
    vorn::Layer* pageStrip = nullptr;
    int lastTouchX = 0;

  private:
    // A touch in the layer's design coordinates.
    vorn::Vec2 designPoint(const vorn::Touch& touch) const;
    void slideStripTo(float x, float seconds, bool thenLeave);
    void buildFingerHint();

    int world_ = 0;
    int level_ = 0;
    // The scene has been replaced: the comic never leads on twice.
    bool left_ = false;
};
