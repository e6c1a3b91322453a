#pragma once
// For scenario tests that look at pixels: the launch's art loaded again for a headless renderer of the
// design size, so that frames (and stains painted into canvases) are really drawn. Made after the
// GameScenario; everything made for the renderer goes before it.

#include "engine/director/Director.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "game/util/Utilities.h"

struct DrawnArt {
    DrawnArt() {
        vorn::Director::get().setRenderer(&renderer);
        vorn::TextureCache::get().removeAllTextures();
        vorn::SpriteFrameCache::get().removeAllSpriteFrames();
        Utilities::initUtilities();
    }
    ~DrawnArt() {
        vorn::Director::reset();
        vorn::TextureCache::get().removeAllTextures();
        vorn::SpriteFrameCache::get().removeAllSpriteFrames();
    }
    DrawnArt(const DrawnArt&) = delete;
    DrawnArt& operator=(const DrawnArt&) = delete;

    vorn::HeadlessRenderer renderer{960, 640};
};
