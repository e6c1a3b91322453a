#pragma once
// A layer filled with one colour at the layer's opacity.

#include "engine/render/Renderer.h"
#include "engine/scene/Layer.h"

namespace vorn {

class LayerColor : public Layer {
  public:
    // Window-sized unless a size is given.
    explicit LayerColor(Color4B color);
    LayerColor(Color4B color, float width, float height);
    static RefPtr<LayerColor> create(Color4B color);
    static RefPtr<LayerColor> create(Color4B color, float width, float height);

    void setBlendMode(BlendMode mode) { blend_ = mode; }
    BlendMode blendMode() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  protected:
    // Colours of the corners bottom-left, bottom-right, top-right, top-left.
    virtual void cornerColors(Color4B out[4]) const;

  private:
    BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace vorn
