/*
 * Draws nodes into a texture through the renderer's target calls, while a sprite child shows that
 * same texture. drawingOn_ holds the renderer between begin and end and tells whether the canvas
 * is open: a second begin is refused, and drawNode opens and closes the canvas itself only when it
 * finds it closed. Several drawNode calls placed between one begin and one end therefore share a
 * single opening.
 */
#include "engine/scene/RenderTexture.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"

namespace vorn {

RefPtr<RenderTexture> RenderTexture::create(int width, int height) {
    auto canvas = make<RenderTexture>();
    canvas->setAnchorPoint(Vec2(0.5f, 0.5f));
    Renderer* renderer = Director::get().renderer();
    canvas->texture_ = renderer ? renderer->createTarget(width, height) : nullptr;
    if (!canvas->texture_ && width > 0 && height > 0) {
        // No renderer (logic tests): the canvas keeps its size and draws nothing.
        if (renderer) log("canvas: no %dx%d render target; it stays empty", width, height);
        canvas->texture_ = make<Texture>(width, height);
    }
    canvas->sprite_ = canvas->texture_ ? Sprite::createWithTexture(canvas->texture_.get()) : Sprite::create();
    canvas->sprite_->setAnchorPoint(Vec2(0, 0));
    canvas->setContentSize(canvas->sprite_->contentSize());
    canvas->addChild(canvas->sprite_.get());
    return canvas;
}

void RenderTexture::open(bool clear, Color4B color) {
    if (drawingOn_) {
        log("canvas: begin while already drawing into it ignored");
        return;
    }
    drawingOn_ = Director::get().renderer();
    if (drawingOn_ && texture_) drawingOn_->beginTarget(*texture_, clear, color);
}

void RenderTexture::begin() {
    open(false, {});
}
void RenderTexture::beginWithClear(Color4B color) {
    open(true, color);
}

void RenderTexture::end() {
    if (!drawingOn_) {
        log("canvas: end without begin ignored");
        return;
    }
    if (texture_) drawingOn_->endTarget();
    drawingOn_ = nullptr;
}

void RenderTexture::drawNode(Node& node) {
    bool opened = !drawingOn_;
    if (opened) begin();
    if (drawingOn_) node.visit(*drawingOn_, AffineTransform::identity());
    if (opened) end();
}

// The wipe happens only as the target is opened, so an open canvas is closed, reopened with the
// clear, closed, and opened once more without it; the caller is still between begin and end
// afterwards.
void RenderTexture::clear(Color4B color) {
    bool wasOpen = drawingOn_ != nullptr;
    if (wasOpen) end();
    beginWithClear(color);
    end();
    if (wasOpen) begin();
}

}  // namespace vorn
