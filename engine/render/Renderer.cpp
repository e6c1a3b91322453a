/*
 * Builds the helpers shared by the backends on their virtual calls: a line becomes one
 * drawTriangles call, and a screenshot is whatever readPixels returns.
 */
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/Log.h"

namespace vorn {

void Renderer::drawLine(Vec2 from, Vec2 to, float width, Color4F color) {
    Vec2 d = to - from;
    float len = d.length();
    // A zero length would be divided by below.
    if (len == 0 || width <= 0) return;
    // Half the width, at right angles to the line: from (0,0) to (10,0) with width 2, n is (0,1)
    // and the quad spans y from -1 to 1.
    Vec2 n = Vec2(-d.y, d.x) * (width / 2 / len);
    Color4B c = color.toBytes();
    Vertex v[4] = {{from.x + n.x, from.y + n.y, 0, 0, c},
                   {to.x + n.x, to.y + n.y, 0, 0, c},
                   {to.x - n.x, to.y - n.y, 0, 0, c},
                   {from.x - n.x, from.y - n.y, 0, 0, c}};
    const int32_t idx[6] = {0, 1, 2, 0, 2, 3};
    drawTriangles(nullptr, v, 4, idx, 6, BlendMode::Alpha);
}

Rect Renderer::visibleRect() const {
    Size px = outputPixels();
    return {0, 0, px.width / pointScale_, px.height / pointScale_};
}

bool Renderer::saveScreenshot(const std::string& pngPath) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!readPixels(rgba, w, h)) {
        log("screenshot: the %s renderer has no pixels to save", name());
        return false;
    }
    // The surface borrows the pixels of `rgba`, which must outlive it.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    bool ok = s && IMG_SavePNG(s, pngPath.c_str()) == 0;
    if (!ok) log("screenshot: cannot write %s: %s", pngPath.c_str(), SDL_GetError());
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace vorn
