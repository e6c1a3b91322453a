#pragma once
// Draws many sprites of one atlas texture in one submission. Its children (and their children) are
// meant to be sprites of that texture; a child added with another texture is kept, with a log line. A
// descendant that is not a plain sprite of the atlas (a label, a particle system, a sprite of another
// texture, a sprite subclass whose drawsAsBatchQuad() is false) is visited instead: it draws as it
// would outside a batch, in its place in the order, at the cost of its own submission.

#include <string>
#include <vector>

#include "engine/scene/Sprite.h"

namespace vorn {

class SpriteBatchNode : public Node {
  public:
    // "x.png": the texture of the sprite frame of that name if there is one, else the image file. A
    // missing image gives a log line and a batch that accepts and draws any sprite.
    static RefPtr<SpriteBatchNode> create(const std::string& imageName);
    static RefPtr<SpriteBatchNode> createWithTexture(Texture* texture);

    Texture* texture() const { return texture_.get(); }
    void setBlendMode(BlendMode mode) { blend_ = mode; }
    BlendMode blendMode() const { return blend_; }

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

  protected:
    bool acceptsChild(Node* child) override;

  private:
    void gather(Renderer& renderer, Node& node, const AffineTransform& parentToWorld);
    void flush(Renderer& renderer);

    RefPtr<Texture> texture_;
    BlendMode blend_ = BlendMode::Alpha;
    // The run being gathered: its texture and blend, and its quads.
    Texture* runTexture_ = nullptr;
    BlendMode runBlend_ = BlendMode::Alpha;
    std::vector<Vertex> vertices_;
    Rect visible_;
};

}  // namespace vorn
