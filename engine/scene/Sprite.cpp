#include "engine/scene/Sprite.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"

namespace vorn {

Sprite::Sprite() { setAnchorPoint(Vec2(0.5f, 0.5f)); }
Sprite::~Sprite() = default;

RefPtr<Sprite> Sprite::create() { return make<Sprite>(); }

RefPtr<Sprite> Sprite::create(const std::string& name) {
    auto sprite = make<Sprite>();
    sprite->initWithName(name);
    return sprite;
}

RefPtr<Sprite> Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto sprite = make<Sprite>();
    sprite->initWithSpriteFrame(frame);
    return sprite;
}

RefPtr<Sprite> Sprite::createWithTexture(Texture* texture) {
    auto sprite = make<Sprite>();
    if (texture) sprite->initWithTexture(texture, Rect(0, 0, float(texture->width()), float(texture->height())));
    else log("sprite: created from a null texture");
    return sprite;
}

RefPtr<Sprite> Sprite::createWithTexture(Texture* texture, Rect rect, bool rotated) {
    auto sprite = make<Sprite>();
    sprite->initWithTexture(texture, rect, rotated);
    return sprite;
}

bool Sprite::initWithName(const std::string& name) {
    if (SpriteFrame* frame = SpriteFrameCache::get().spriteFrameByName(name)) {
        setSpriteFrame(frame);
        return true;
    }
    if (FileUtils::get().exists(name)) {
        if (RefPtr<Texture> texture = TextureCache::get().addImage(name)) {
            setTexture(texture.get());
            return true;
        }
        return false;  // the texture cache said why
    }
    log("sprite: no sprite frame or image named \"%s\"", name.c_str());
    return false;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("sprite: created from a null sprite frame");
        return false;
    }
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithTexture(Texture* texture, Rect rect, bool rotated) {
    if (!texture) {
        log("sprite: created from a null texture");
        return false;
    }
    setSpriteFrame(make<SpriteFrame>(RefPtr<Texture>(texture), rect, rotated, Vec2(), rect.size).get());
    return true;
}

// ---- frame ----

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    frame_ = frame;
    setContentSize(frame ? frame->originalSize() : Size());
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::get().spriteFrameByName(frameName);
    if (!frame) {
        log("sprite: no sprite frame named \"%s\"", frameName.c_str());
        return;
    }
    setSpriteFrame(frame);
}

void Sprite::setTextureRect(Rect rect) { setTextureRect(rect, false, rect.size); }

void Sprite::setTextureRect(Rect rect, bool rotated, Size untrimmedSize) {
    RefPtr<Texture> texture(this->texture());
    setSpriteFrame(make<SpriteFrame>(texture, rect, rotated, Vec2(), untrimmedSize).get());
}

Rect Sprite::textureRect() const { return frame_ ? frame_->rect() : Rect(); }
bool Sprite::isTextureRectRotated() const { return frame_ && frame_->rotated(); }
Texture* Sprite::texture() const { return frame_ ? frame_->texture() : nullptr; }

void Sprite::setTexture(Texture* texture) {
    setSpriteFrame(texture ? SpriteFrame::wholeTexture(RefPtr<Texture>(texture)).get() : nullptr);
}

// ---- drawing ----

bool Sprite::hasContent() const {
    const Texture* t = texture();
    return t && t->width() > 0 && t->height() > 0;
}

void Sprite::fillQuad(const AffineTransform& nodeToWorld, Vertex out[4]) const {
    const Rect& r = frame_->rect();
    const Texture& tex = *frame_->texture();
    Size full = frame_->originalSize();
    Vec2 offset = frame_->offset();
    float w = r.size.width, h = r.size.height;
    // The trimmed image sits in the untrimmed box displaced by the frame's offset; a flip mirrors
    // the displacement with the image.
    float x0 = (full.width - w) / 2 + (flipX_ ? -offset.x : offset.x);
    float y0 = (full.height - h) / 2 + (flipY_ ? -offset.y : offset.y);

    // Texture coordinates of the image's own corners, indexed [right][top]; a rotated frame is stored
    // turned a quarter clockwise, so its top edge runs down the stored region's right side.
    float tw = float(tex.width()), th = float(tex.height());
    float storedW = frame_->rotated() ? h : w, storedH = frame_->rotated() ? w : h;
    float u0 = r.origin.x / tw, u1 = (r.origin.x + storedW) / tw;
    float v0 = r.origin.y / th, v1 = (r.origin.y + storedH) / th;
    Vec2 uv[2][2];
    if (frame_->rotated()) {
        uv[0][0] = {u0, v0}, uv[1][0] = {u0, v1}, uv[1][1] = {u1, v1}, uv[0][1] = {u1, v0};
    } else {
        uv[0][0] = {u0, v1}, uv[1][0] = {u1, v1}, uv[1][1] = {u1, v0}, uv[0][1] = {u0, v0};
    }

    Color4B c{color().r, color().g, color().b, opacity()};
    // Bottom-left, bottom-right, top-right, top-left.
    static constexpr int kRight[4] = {0, 1, 1, 0};
    static constexpr int kTop[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) {
        Vec2 p = nodeToWorld.apply(Vec2(x0 + kRight[i] * w, y0 + kTop[i] * h));
        Vec2 t = uv[kRight[i] ^ int(flipX_)][kTop[i] ^ int(flipY_)];
        out[i] = {p.x, p.y, t.x, t.y, c};
    }
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!hasContent()) return;
    Vertex quad[4];
    fillQuad(nodeToWorld, quad);
    renderer.drawTriangles(frame_->texture(), quad, 4, kQuadIndices, 6, blend_);
}

}  // namespace vorn
