/*
 * Supplies the corner colours that LayerColor::draw() turns into a vertical gradient. The base is
 * built opaque white so that the layer's opacity starts at 255 and leaves both alphas as given;
 * the node's own colour is not used.
 */
#include "engine/scene/LayerGradient.h"

namespace vorn {

LayerGradient::LayerGradient(Color4B start, Color4B end)
    : LayerColor(Color4B{255, 255, 255, 255}),
      start_{start.r, start.g, start.b},
      end_{end.r, end.g, end.b},
      startOpacity_(start.a),
      endOpacity_(end.a) {}

LayerGradient::LayerGradient(Color4B start, Color4B end, float width, float height)
    : LayerGradient(start, end) {
    setContentSize(Size(width, height));
}

RefPtr<LayerGradient> LayerGradient::create(Color4B start, Color4B end) {
    return make<LayerGradient>(start, end);
}

RefPtr<LayerGradient> LayerGradient::create(Color4B start, Color4B end, float width, float height) {
    return make<LayerGradient>(start, end, width, height);
}

void LayerGradient::cornerColors(Color4B out[4]) const {
    // Adding 127 rounds to nearest: 201 at opacity 128 gives 25855 / 255 = 101, where plain
    // division would give 100.
    auto scaled = [this](uint8_t a) { return uint8_t((unsigned(a) * opacity() + 127) / 255); };
    Color4B bottom{end_.r, end_.g, end_.b, scaled(endOpacity_)};
    Color4B top{start_.r, start_.g, start_.b, scaled(startOpacity_)};
    out[0] = out[1] = bottom;
    out[2] = out[3] = top;
}

}  // namespace vorn
