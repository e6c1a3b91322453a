#include "engine/scene/SpriteBatchNode.h"

#include "engine/base/Log.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"

namespace vorn {

RefPtr<SpriteBatchNode> SpriteBatchNode::create(const std::string& imageName) {
    RefPtr<Texture> texture;
    if (SpriteFrame* frame = SpriteFrameCache::get().spriteFrameByName(imageName)) {
        texture = frame->texture();
    } else {
        texture = TextureCache::get().addImage(imageName);
    }
    if (!texture) log("batch: no texture \"%s\"; the batch draws its sprites one by one", imageName.c_str());
    return createWithTexture(texture.get());
}

RefPtr<SpriteBatchNode> SpriteBatchNode::createWithTexture(Texture* texture) {
    auto batch = make<SpriteBatchNode>();
    batch->texture_ = texture;
    return batch;
}

bool SpriteBatchNode::acceptsChild(Node* child) {
    // Every child is kept: game code holds plain pointers to what it adds and would be left with a
    // dangling one if the batch turned a child away. What cannot join the batch's single draw (a node
    // that is not a sprite, or a sprite of another texture, as a replacement art pack may give) is
    // drawn on its own in its place; the log says so, since it costs a draw call per frame.
    auto* sprite = dynamic_cast<Sprite*>(child);
    if (!sprite) {
        log("batch: a child that is not a sprite (tag %d) is drawn on its own", child->tag());
    } else if (texture_ && sprite->texture() && sprite->texture() != texture_.get()) {
        log("batch: sprite \"%s\" (tag %d) has another texture than the batch and is drawn on its own",
            sprite->spriteFrame() ? sprite->spriteFrame()->name().c_str() : "", child->tag());
    }
    return true;
}

void SpriteBatchNode::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    AffineTransform toWorld = nodeToParentTransform().concat(parentToWorld);
    visible_ = renderer.visibleRect();
    const auto& kids = children();
    for (size_t i = 0; i < kids.size(); ++i) {
        RefPtr<Node> child = kids[i];
        gather(renderer, *child, toWorld);
    }
    flush(renderer);
    drawAfterChildren(renderer, toWorld);
}

void SpriteBatchNode::gather(Renderer& renderer, Node& node, const AffineTransform& parentToWorld) {
    if (!node.isVisible()) return;
    auto* sprite = dynamic_cast<Sprite*>(&node);
    if (!sprite || !sprite->drawsAsBatchQuad() ||
        (texture_ && sprite->texture() && sprite->texture() != texture_.get())) {
        flush(renderer);
        node.visit(renderer, parentToWorld);
        return;
    }
    // A quad that nobody takes, with nothing under it that could draw otherwise, needs no transform.
    if (!renderer.takesGeometry() && node.children().empty()) return;
    AffineTransform toWorld = node.nodeToParentTransform().concat(parentToWorld);
    const auto& kids = node.children();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->zOrder() < 0; ++i) {
        RefPtr<Node> child = kids[i];
        gather(renderer, *child, toWorld);
    }
    if (sprite->hasContent() && renderer.takesGeometry()) {
        BlendMode blend = sprite->blendMode() == BlendMode::Alpha ? blend_ : sprite->blendMode();
        if (sprite->texture() != runTexture_ || blend != runBlend_) {
            flush(renderer);
            runTexture_ = sprite->texture();
            runBlend_ = blend;
        }
        sprite->appendQuads(toWorld, visible_, vertices_, renderer.culls());
    }
    for (; i < kids.size(); ++i) {
        RefPtr<Node> child = kids[i];
        gather(renderer, *child, toWorld);
    }
}

void SpriteBatchNode::flush(Renderer& renderer) {
    int quads = int(vertices_.size() / 4);
    if (quads > 0) {
        renderer.drawTriangles(runTexture_, vertices_.data(), quads * 4, Sprite::quadIndices(quads),
                               quads * 6, runBlend_);
    }
    vertices_.clear();
}

}  // namespace vorn
