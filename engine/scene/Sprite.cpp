/*
 * Turns a frame (texture, pixel rectangle, turn and trim offset) into textured quads for the
 * renderer. Whatever changes the image ends in setSpriteFrame, which swaps frame_ and takes the
 * content size from it. Drawing reads frame_ back: fillQuad makes the one quad of a plain sprite,
 * appendQuads also cuts a tiled one into the repeats that can be seen, and draw picks the path and
 * submits. hasContent must hold before fillQuad, which uses the frame and its texture unchecked.
 */
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_set>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"

namespace vorn {

namespace {

// A missing name is usually asked for again and again (every tile of a level, every frame of an
// animation): one line per name says it all. Past a bound of names, one last line says that the rest
// go unlogged, so that a flood of names cannot grow the set without end.
void logMissing(const char* what, const std::string& name) {
    constexpr size_t kMaxNamesLogged = 512;
    static std::unordered_set<std::string> logged;
    // The 513th new name still goes in, which prints the closing line; from then on the first test
    // returns before the insert, so the set stops growing. Both callers share the set, so a name
    // logged by one is silent in the other.
    if (logged.size() > kMaxNamesLogged || !logged.insert(name).second) return;
    if (logged.size() > kMaxNamesLogged) {
        log("sprite: more than %zu missing names; no more are logged", kMaxNamesLogged);
        return;
    }
    log("%s \"%s\"", what, name.c_str());
}

}  // namespace

Sprite::Sprite() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
}
Sprite::~Sprite() = default;

RefPtr<Sprite> Sprite::create() {
    return make<Sprite>();
}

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
    if (texture)
        sprite->initWithTexture(texture, Rect(0, 0, float(texture->width()), float(texture->height())));
    else
        log("sprite: created from a null texture");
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
    // Asking first sends a name that is no file to logMissing, which reports it once, instead of
    // to the texture cache.
    if (FileUtils::get().exists(name)) {
        if (RefPtr<Texture> texture = TextureCache::get().addImage(name)) {
            setTexture(texture.get());
            return true;
        }
        return false;  // the texture cache said why
    }
    logMissing("sprite: no sprite frame or image named", name);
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
    // A zero offset and an original size equal to the rectangle's make the frame untrimmed, so the
    // quad fills the content box.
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
        logMissing("sprite: no sprite frame named", frameName);
        return;
    }
    setSpriteFrame(frame);
}

void Sprite::setTextureRect(Rect rect) {
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(Rect rect, bool rotated, Size untrimmedSize) {
    // On an empty sprite this is null: the new frame then sets the content size, but hasContent
    // stays false and nothing is drawn.
    RefPtr<Texture> texture(this->texture());
    setSpriteFrame(make<SpriteFrame>(texture, rect, rotated, Vec2(), untrimmedSize).get());
}

Rect Sprite::textureRect() const {
    return frame_ ? frame_->rect() : Rect();
}
bool Sprite::isTextureRectRotated() const {
    return frame_ && frame_->rotated();
}
Texture* Sprite::texture() const {
    return frame_ ? frame_->texture() : nullptr;
}

void Sprite::setTexture(Texture* texture) {
    setSpriteFrame(texture ? SpriteFrame::wholeTexture(RefPtr<Texture>(texture)).get() : nullptr);
}

// ---- drawing ----

bool Sprite::hasContent() const {
    // A texture without width or height counts as no content, since the texture coordinates are
    // found by dividing by both.
    const Texture* t = texture();
    return t && t->width() > 0 && t->height() > 0;
}

void Sprite::fillQuad(const AffineTransform& nodeToWorld, Vertex out[4]) const {
    const Rect& r = frame_->rect();
    Size full = frame_->originalSize();
    Vec2 offset = frame_->offset();
    // The size is that of the upright image, also when the atlas stores it turned. In a box 100
    // wide, an image 60 wide with offset 10 starts at 20 + 10 = 30; flipped, it starts at 20 - 10
    // = 10, so its margins of 30 and 10 change sides.
    float w = r.size.width, h = r.size.height;
    // The trimmed image sits in the untrimmed box displaced by the frame's offset; a flip mirrors
    // the displacement with the image.
    float x0 = (full.width - w) / 2 + (flipX_ ? -offset.x : offset.x);
    float y0 = (full.height - h) / 2 + (flipY_ ? -offset.y : offset.y);

    Vec2 uv[4];
    textureCorners(*frame_, uv);
    Color4B c{color().r, color().g, color().b, opacity()};
    // Bottom-left, bottom-right, top-right, top-left; a flip takes the mirrored corner's coordinates.
    static constexpr int kRight[4] = {0, 1, 1, 0};
    static constexpr int kTop[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) {
        Vec2 p = nodeToWorld.apply(Vec2(x0 + kRight[i] * w, y0 + kTop[i] * h));
        // Positions keep their order and only the texture corner changes: with flipX_ the
        // bottom-left vertex (i = 0) gets right = 1, top = 0 and so uv[1], the bottom-right. On
        // the top row 3 - right gives 3 for left and 2 for right.
        int right = kRight[i] ^ int(flipX_), top = kTop[i] ^ int(flipY_);
        Vec2 t = uv[top ? 3 - right : right];
        out[i] = {p.x, p.y, t.x, t.y, c};
    }
}

void Sprite::textureCorners(const SpriteFrame& frame, Vec2 out[4]) {
    // A rotated frame is stored turned a quarter clockwise, so its top edge runs down the stored
    // region's right side.
    const Rect& r = frame.rect();
    float tw = float(frame.texture()->width()), th = float(frame.texture()->height());
    float w = r.size.width, h = r.size.height;
    // An image 30 by 20 that is stored turned takes up 20 by 30 in the atlas.
    float storedW = frame.rotated() ? h : w, storedH = frame.rotated() ? w : h;
    float u0 = r.origin.x / tw, u1 = (r.origin.x + storedW) / tw;
    // Texture rows count downwards, so v0 is the upper edge of the stored region and v1 the lower.
    float v0 = r.origin.y / th, v1 = (r.origin.y + storedH) / th;
    if (frame.rotated()) {
        // The quarter turn carries the image's bottom-left corner to the stored region's top-left,
        // and the other corners follow round from there.
        out[0] = {u0, v0}, out[1] = {u0, v1}, out[2] = {u1, v1}, out[3] = {u1, v0};
    } else {
        out[0] = {u0, v1}, out[1] = {u1, v1}, out[2] = {u1, v0}, out[3] = {u0, v0};
    }
}

bool Sprite::isTiled() const {
    // The tiling arithmetic in appendQuads takes the rectangle as stored upright, so a rotated
    // frame is left to the single quad. A rectangle that exactly fits the texture is not tiled
    // either.
    if (!hasContent() || !frame_->texture()->repeat() || frame_->rotated()) return false;
    const Rect& r = frame_->rect();
    const Texture& t = *frame_->texture();
    return r.minX() < 0 || r.minY() < 0 || r.maxX() > t.width() || r.maxY() > t.height();
}

void Sprite::appendQuads(const AffineTransform& nodeToWorld, const Rect& visible, std::vector<Vertex>& out,
                         bool cull) const {
    if (!hasContent()) return;
    if (!isTiled()) {
        // The vector grows before the address is taken, because growing may move its vertices. A
        // culled quad is removed by shrinking back.
        out.resize(out.size() + 4);
        fillQuad(nodeToWorld, &out[out.size() - 4]);
        if (cull && isOutside(&out[out.size() - 4], visible)) out.resize(out.size() - 4);
        return;
    }
    // Only the repeats that can be seen are emitted: a ground strip 100000 points long shows a few.
    const AffineTransform& m = nodeToWorld;
    // A transform that flattens the sprite, such as a scale of 0, has no inverse to bring the
    // visible rectangle into node space, and leaves no area to draw.
    if (m.a * m.d - m.b * m.c == 0) return;
    Rect seen = m.inverse().apply(visible);
    const Rect& r = frame_->rect();
    float w = r.size.width, h = r.size.height;
    float nx0 = std::max(0.0f, seen.minX()), nx1 = std::min(w, seen.maxX());
    float ny0 = std::max(0.0f, seen.minY()), ny1 = std::min(h, seen.maxY());
    if (nx1 <= nx0 || ny1 <= ny0) return;

    // The seen part in the unflipped image (y up), then in texture pixels (y down).
    float ix0 = flipX_ ? w - nx1 : nx0, ix1 = flipX_ ? w - nx0 : nx1;
    float iy0 = flipY_ ? h - ny1 : ny0, iy1 = flipY_ ? h - ny0 : ny1;
    float tx0 = r.origin.x + ix0, tx1 = r.origin.x + ix1;
    // The y axis turns over here: with h = 50 and origin 0, the band 10..30 above the bottom
    // becomes rows 20..40 below the top.
    float ty0 = r.origin.y + h - iy1, ty1 = r.origin.y + h - iy0;
    const Texture& tex = *frame_->texture();
    float tw = float(tex.width()), th = float(tex.height());
    // With a texture 64 wide, pixels 100..200 give i0 = 1 and i1 = 4, so repeats 1 to 3. floor
    // also serves a rectangle starting left of the texture: -10 falls in repeat -1.
    long i0 = long(std::floor(tx0 / tw)), i1 = long(std::ceil(tx1 / tw));
    long j0 = long(std::floor(ty0 / th)), j1 = long(std::ceil(ty1 / th));
    // Bounds the vertices a tiny texture on a huge rectangle could ask for: 16384 repeats are
    // already 65536 vertices.
    constexpr long kMaxTiles = 16384;
    if ((i1 - i0) * (j1 - j0) > kMaxTiles) {
        log("sprite: %ld repeats of a %dx%d texture would be drawn; drawing none", (i1 - i0) * (j1 - j0),
            tex.width(), tex.height());
        return;
    }

    Color4B c{color().r, color().g, color().b, opacity()};
    // Undoes the mirroring of the seen part above. Here a flip moves the positions and leaves the
    // texture coordinates alone, the reverse of fillQuad.
    auto toNode = [&](float ix, float iy) {
        return m.apply(Vec2(flipX_ ? w - ix : ix, flipY_ ? h - iy : iy));
    };
    for (long j = j0; j < j1; ++j) {
        for (long i = i0; i < i1; ++i) {
            // Each repeat is cut to the seen part. For pixels 100..200 of a texture 64 wide,
            // repeat 1 keeps 100..128 (u from 0.5625 to 1) and repeat 3 keeps 192..200 (u from 0
            // to 0.125).
            float sx0 = std::max(tx0, i * tw), sx1 = std::min(tx1, (i + 1) * tw);
            float sy0 = std::max(ty0, j * th), sy1 = std::min(ty1, (j + 1) * th);
            if (sx1 <= sx0 || sy1 <= sy0) continue;
            float u0 = (sx0 - i * tw) / tw, u1 = (sx1 - i * tw) / tw;
            float v0 = (sy0 - j * th) / th, v1 = (sy1 - j * th) / th;
            // Back from texture pixels to the image's own coordinates, with y pointing up again.
            float left = sx0 - r.origin.x, right = sx1 - r.origin.x;
            float bottom = h - (sy1 - r.origin.y), top = h - (sy0 - r.origin.y);
            Vec2 p[4] = {toNode(left, bottom), toNode(right, bottom), toNode(right, top), toNode(left, top)};
            Vec2 uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
            for (int k = 0; k < 4; ++k) out.push_back({p[k].x, p[k].y, uv[k].x, uv[k].y, c});
        }
    }
}

// The test uses the upright bounds of the four corners, so a turned quad that just misses a corner
// of the rectangle may be kept, but one that reaches into it is not dropped.
bool Sprite::isOutside(const Vertex quad[4], const Rect& visible) {
    float minX = quad[0].x, maxX = quad[0].x, minY = quad[0].y, maxY = quad[0].y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, quad[i].x), maxX = std::max(maxX, quad[i].x);
        minY = std::min(minY, quad[i].y), maxY = std::max(maxY, quad[i].y);
    }
    return maxX < visible.minX() || minX > visible.maxX() || maxY < visible.minY() || minY > visible.maxY();
}

const int32_t* Sprite::quadIndices(int quadCount) {
    static std::vector<int32_t> indices;
    // The list only grows, since the indices of earlier quads do not depend on the count; quad 1
    // adds 4, 5, 6, 4, 6, 7. Growing may move the data, which ends the life of a pointer returned
    // before.
    for (int q = int(indices.size() / 6); q < quadCount; ++q) {
        for (int32_t k : kQuadIndices) indices.push_back(q * 4 + k);
    }
    return indices.data();
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!hasContent() || !renderer.takesGeometry()) return;
    // A tiled sprite is cut to the visible rectangle whatever culls() answers, as that is what
    // limits its repeats; the single quad below is skipped only when the renderer culls.
    if (isTiled()) {
        // One buffer for every tiled sprite, kept with its capacity, as strips are drawn every frame;
        // sharing it is safe because nothing between filling and submitting draws another node.
        static std::vector<Vertex> quads;
        quads.clear();
        appendQuads(nodeToWorld, renderer.visibleRect(), quads);
        int n = int(quads.size() / 4);
        if (n > 0)
            renderer.drawTriangles(frame_->texture(), quads.data(), n * 4, quadIndices(n), n * 6, blend_);
        return;
    }
    Vertex quad[4];
    fillQuad(nodeToWorld, quad);
    if (renderer.culls() && isOutside(quad, renderer.visibleRect())) return;
    renderer.drawTriangles(frame_->texture(), quad, 4, kQuadIndices, 6, blend_);
}

}  // namespace vorn
