#pragma once
// A node that shows one rectangle of a texture: a whole image, a sprite frame of an atlas, or any
// rectangle of a texture. Game objects and the character derive from it.

#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace vorn {

class Sprite : public Node {
  public:
    Sprite();
    ~Sprite() override;

    // An empty sprite: no texture, draws nothing until given a frame.
    static RefPtr<Sprite> create();
    // "x.png" is looked up in the sprite-frame cache first, then as an image file of the asset pack.
    // A name found in neither gives a log line and a sprite that draws nothing (never a null result).
    static RefPtr<Sprite> create(const std::string& name);
    static RefPtr<Sprite> createWithSpriteFrame(SpriteFrame* frame);
    // The whole texture.
    static RefPtr<Sprite> createWithTexture(Texture* texture);
    // `rect` in texture pixels, origin at the image's top-left. A rectangle larger than a repeat-wrapped
    // texture shows the texture tiled.
    static RefPtr<Sprite> createWithTexture(Texture* texture, Rect rect, bool rotated = false);

    // Initialisers for subclasses made with make<T>(); false (with a log line) when nothing was found,
    // and the sprite is then left empty but usable.
    bool initWithName(const std::string& name);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithTexture(Texture* texture, Rect rect, bool rotated = false);

    // ---- frame ----
    // Shows `frame` (texture, rectangle, trim offset) and takes its original size as the content size.
    // Null empties the sprite.
    void setSpriteFrame(SpriteFrame* frame);
    // A frame of the sprite-frame cache; an unknown name logs and leaves the current frame shown.
    void setSpriteFrame(const std::string& frameName);
    // What the sprite shows now (also after setTextureRect); null for an empty sprite.
    SpriteFrame* spriteFrame() const { return frame_.get(); }
    bool isFrameDisplayed(const SpriteFrame* frame) const { return frame_.get() == frame; }

    // A new rectangle of the current texture, untrimmed; the content size becomes its size.
    void setTextureRect(Rect rect);
    void setTextureRect(Rect rect, bool rotated, Size untrimmedSize);
    Rect textureRect() const;
    bool isTextureRectRotated() const;
    Texture* texture() const;
    // Shows the whole of `texture`.
    void setTexture(Texture* texture);

    // ---- look ----
    // Mirrors the image inside the content rectangle (trim offsets mirror with it); the node's
    // transform and bounding box are unchanged.
    void setFlipX(bool flip) { flipX_ = flip; }
    void setFlipY(bool flip) { flipY_ = flip; }
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }
    void setBlendMode(BlendMode mode) { blend_ = mode; }
    BlendMode blendMode() const { return blend_; }

    // ---- drawing ----
    // True when there is a texture to draw.
    bool hasContent() const;
    // The sprite's quad mapped by `nodeToWorld`, in the order bottom-left, bottom-right, top-right,
    // top-left (triangles 0-1-2 and 0-2-3, see kQuadIndices), with texture coordinates, colour and
    // opacity. Batch nodes use it to gather many sprites into one draw.
    void fillQuad(const AffineTransform& nodeToWorld, Vertex out[4]) const;
    static constexpr int32_t kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
    // The texture coordinates of `frame`'s image corners, in fillQuad's order, turned back when the
    // atlas stores the image rotated. The frame must have a texture.
    static void textureCorners(const SpriteFrame& frame, Vec2 out[4]);
    // True when the texture rectangle reaches beyond a repeat-wrapped texture, so the image is tiled.
    bool isTiled() const;
    // Appends the sprite's quads (four vertices each, in fillQuad's order): its one quad, left out when
    // `cull` is set and it lies outside `visible` (a rectangle of the target, in its points), or for a
    // tiled sprite one per repeat that meets `visible`.
    void appendQuads(const AffineTransform& nodeToWorld, const Rect& visible, std::vector<Vertex>& out,
                     bool cull = true) const;
    // Indices for `quadCount` quads laid out as appendQuads does (valid until the next call).
    static const int32_t* quadIndices(int quadCount);
    // True when the quad's bounds lie wholly outside `visible`: it cannot touch a pixel there, so it is
    // not submitted. A quad that only touches the edge is kept.
    static bool isOutside(const Vertex quad[4], const Rect& visible);

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    // Inside a sprite batch a sprite is drawn as its quad among the batch's (appendQuads): its draw,
    // drawAfterChildren and visit are not called there. A subclass that draws something of its own
    // answers false, and the batch then visits it like any other node, in its place in the order, at
    // the cost of a submission of its own.
    virtual bool drawsAsBatchQuad() const { return true; }

  private:
    RefPtr<SpriteFrame> frame_;
    bool flipX_ = false;
    bool flipY_ = false;
    BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace vorn
