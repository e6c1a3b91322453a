#pragma once
// A canvas: a texture that nodes are drawn into, shown by a sprite child centred on the node's
// position. Between begin and end, drawNode draws a node (with its children) as it would appear with
// the canvas's lower-left corner as the origin, honouring each sprite's blend mode, the erasing one
// included. Drawing can happen at any time, not only while a frame is drawn.

#include "engine/scene/Sprite.h"

namespace vorn {

class RenderTexture : public Node {
  public:
    // A transparent canvas of `width` by `height` points on the director's renderer.
    static RefPtr<RenderTexture> create(int width, int height);

    void begin();
    void beginWithClear(Color4B color);
    void end();
    // Outside begin / end it opens and closes the canvas itself.
    void drawNode(Node& node);
    void clear(Color4B color);

    Texture* texture() const { return texture_.get(); }
    Sprite* sprite() const { return sprite_.get(); }

    RenderTexture() = default;

  private:
    void open(bool clear, Color4B color);

    RefPtr<Texture> texture_;
    RefPtr<Sprite> sprite_;
    Renderer* drawingOn_ = nullptr;  // set between begin and end
};

}  // namespace vorn
