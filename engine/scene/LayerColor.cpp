/*
 * Draws a layer as one untextured quad of two triangles. The colour's alpha is stored as the
 * node's opacity, so later changes of colour or opacity show at the next draw. draw() gets its
 * vertex colours from the virtual cornerColors(), so a subclass can shade the quad without drawing
 * it itself.
 */
#include "engine/scene/LayerColor.h"

namespace vorn {

LayerColor::LayerColor(Color4B color) {
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
}

LayerColor::LayerColor(Color4B color, float width, float height) : LayerColor(color) {
    setContentSize(Size(width, height));
}

RefPtr<LayerColor> LayerColor::create(Color4B color) {
    return make<LayerColor>(color);
}

RefPtr<LayerColor> LayerColor::create(Color4B color, float width, float height) {
    return make<LayerColor>(color, width, height);
}

void LayerColor::cornerColors(Color4B out[4]) const {
    Color4B c{color().r, color().g, color().b, opacity()};
    for (int i = 0; i < 4; ++i) out[i] = c;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    Size s = contentSize();
    if (s.width <= 0 || s.height <= 0) return;
    Color4B colors[4];
    cornerColors(colors);
    // The quad is skipped only when all four corners are transparent; one visible corner still
    // blends across it.
    if (colors[0].a == 0 && colors[1].a == 0 && colors[2].a == 0 && colors[3].a == 0) return;
    // Same order as cornerColors(): index i must mean the same corner in both.
    const Vec2 corners[4] = {{0, 0}, {s.width, 0}, {s.width, s.height}, {0, s.height}};
    Vertex quad[4];
    for (int i = 0; i < 4; ++i) {
        Vec2 p = nodeToWorld.apply(corners[i]);
        quad[i] = {p.x, p.y, 0, 0, colors[i]};
    }
    // Both triangles share the diagonal from bottom-left to top-right.
    static constexpr int32_t kIndices[6] = {0, 1, 2, 0, 2, 3};
    renderer.drawTriangles(nullptr, quad, 4, kIndices, 6, blend_);
}

}  // namespace vorn
