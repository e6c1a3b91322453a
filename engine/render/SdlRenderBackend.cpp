#include "engine/render/SdlRenderBackend.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "engine/base/Log.h"

namespace vorn {

namespace {

SDL_BlendMode sdlMode(BlendMode blend, SDL_BlendMode erase) {
    switch (blend) {
        case BlendMode::Additive:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Erase:
            return erase;
        case BlendMode::Alpha:
            break;
    }
    return SDL_BLENDMODE_BLEND;
}

}  // namespace

SdlRenderBackend::~SdlRenderBackend() {
    detach();
}

int SdlRenderBackend::maxTextureSide() const {
    SDL_RendererInfo info{};
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return kMaxTextureSide;
    const int sdlMax = std::min(info.max_texture_width, info.max_texture_height);
    // The software renderer reports no limit (0).
    return sdlMax > 0 ? std::min(sdlMax, kMaxTextureSide) : kMaxTextureSide;
}

void SdlRenderBackend::attach(SDL_Renderer* renderer) {
    renderer_ = renderer;
    alive_ = std::make_shared<bool>(true);
    eraseMode_ = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                            SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                                            SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    // The draw blend mode goes through the same support check as texture blend modes.
    gpuErase_ = SDL_SetRenderDrawBlendMode(renderer_, eraseMode_) == 0;
    softwareRaster_ = std::string_view(driverName()) == "software";
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_ClearError();
}

void SdlRenderBackend::detach() {
    if (!renderer_) return;
    batch_ = Batch();
    reuse_ = Reuse();
    frame_ = nullptr;
    frameSurface_ = Surface();
    targets_.clear();
    mask_ = EraseMask();
    upload_ = nullptr;
    *alive_ = false;
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    bound_ = nullptr;
}

const char* SdlRenderBackend::driverName() const {
    SDL_RendererInfo info;
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return "none";
    return info.name;
}

RefPtr<SdlTexture> SdlRenderBackend::makeTexture(int width, int height, SDL_TextureAccess access) {
    if (!renderer_) return nullptr;
    if (width <= 0 || height <= 0) {
        log("renderer: refusing a %dx%d texture", width, height);
        return nullptr;
    }
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, access, width, height);
    if (!t) {
        log("renderer: cannot create a %dx%d texture: %s", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return make<SdlTexture>(t, width, height, access == SDL_TEXTUREACCESS_TARGET, alive_);
}

RefPtr<Texture> SdlRenderBackend::createTexture(int width, int height, const uint8_t* rgba, int pitch) {
    if (rgba && pitch < width * 4) {
        log("renderer: refusing a %dx%d texture with rows of %d bytes", width, height, pitch);
        return nullptr;
    }
    RefPtr<SdlTexture> t = makeTexture(width, height, SDL_TEXTUREACCESS_STATIC);
    if (!t) return nullptr;
    std::vector<uint8_t> blank;
    if (!rgba) {
        blank.assign(size_t(width) * height * 4, 0);
        rgba = blank.data();
        pitch = width * 4;
    }
    if (SDL_UpdateTexture(t->handle(), nullptr, rgba, pitch) != 0) {
        log("renderer: cannot fill a %dx%d texture: %s", width, height, SDL_GetError());
        return nullptr;
    }
    return t;
}

RefPtr<Texture> SdlRenderBackend::createTarget(int width, int height) {
    RefPtr<SdlTexture> t = makeTexture(width, height, SDL_TEXTUREACCESS_TARGET);
    if (!t) return nullptr;
    SDL_Texture* previous = bound_;
    fill(t->handle(), {0, 0, 0, 0});
    bind(previous);
    return t;
}

void SdlRenderBackend::bind(SDL_Texture* texture) {
    if (bound_ == texture || !renderer_) return;
    if (SDL_SetRenderTarget(renderer_, texture) != 0) {
        log("renderer: cannot switch render target: %s", SDL_GetError());
    }
    bound_ = texture;
}

void SdlRenderBackend::fill(SDL_Texture* texture, Color4B color) {
    flush();
    bind(texture);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderClear(renderer_);
}

void SdlRenderBackend::clearFrame(Color4B color) {
    bind(frame_->handle());
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderClear(renderer_);
}

void SdlRenderBackend::closeOpenTargets(const char* when) {
    if (targets_.empty()) return;
    log("renderer: %zu render target(s) left open at the %s of a frame; closing them", targets_.size(), when);
    flush();
    applyMask();
    targets_.clear();
}

void SdlRenderBackend::ensureFrame() {
    Size px = outputPixels();
    int w = std::max(1, int(px.width)), h = std::max(1, int(px.height));
    if (!frame_ || frame_->width() != w || frame_->height() != h) {
        frame_ = makeTexture(w, h, SDL_TEXTUREACCESS_TARGET);
        if (frame_) SDL_SetTextureBlendMode(frame_->handle(), SDL_BLENDMODE_NONE);
        hasFrame_ = false;
    }
    frameSurface_.texture = frame_;
    frameSurface_.scale = pointScale_;
}

const SdlRenderBackend::Surface& SdlRenderBackend::currentSurface() {
    if (!targets_.empty()) return targets_.back();
    if (!frame_) ensureFrame();
    frameSurface_.scale = pointScale_;
    return frameSurface_;
}

Rect SdlRenderBackend::visibleRect() const {
    if (!targets_.empty()) {
        const Surface& s = targets_.back();
        if (!s.texture) return {};
        return {0, 0, s.texture->width() / s.scale, s.texture->height() / s.scale};
    }
    return Renderer::visibleRect();
}

void SdlRenderBackend::beginFrame(Color4B clear) {
    if (!renderer_) return;
    closeOpenTargets("start");
    ensureFrame();
    drawCalls_ = 0;
    reusedDraws_ = 0;
    inFrame_ = true;
    if (!frame_) return;
    if (softwareRaster_) {
        Reuse& r = reuse_;
        r.current.clear();
        r.recording = true;
        r.clear = clear;
        r.held = 0;
        r.holding = r.picture && r.picture->width() == frame_->width() &&
                    r.picture->height() == frame_->height() && r.pictureDraws.size() > 0 &&
                    r.pictureClear == clear;
        if (r.holding) return;
    }
    fill(frame_->handle(), clear);
}

void SdlRenderBackend::endFrame() {
    if (!renderer_) return;
    closeOpenTargets("end");
    flush();
    applyMask();
    inFrame_ = false;
    if (!frame_) return;
    if (softwareRaster_) {
        Reuse& r = reuse_;
        releaseHeld();
        // Draws that opened both this frame and the last will likely open the next one as well.
        size_t shared = r.current.commonPrefix(r.previous);
        r.keepAfter = shared > r.pictureDraws.size() ? shared : 0;
        // A frame that repeated the last one whole is the picture to keep, as it stands.
        if (r.keepAfter && r.recording && shared == r.current.size()) {
            keepPicture();
            r.keepAfter = 0;
        }
        std::swap(r.previous, r.current);
    }
    present(*frame_);
    hasFrame_ = true;
}

void SdlRenderBackend::beginTarget(Texture& target, bool clear, Color4B clearColor) {
    if (!renderer_) return;
    flush();
    applyMask();
    auto* t = dynamic_cast<SdlTexture*>(&target);
    Surface s;
    if (t && t->isTarget() && t->belongsTo(alive_)) {
        s.texture = t;
    } else if (target.firstRefusal(Texture::Refusal::Target)) {
        log("renderer: a %dx%d texture that is not a render target of this backend was given to "
            "beginTarget; drawing into it is dropped",
            target.width(), target.height());
    }
    targets_.push_back(s);
    if (s.texture) s.texture->touch();
    if (s.texture && clear) fill(s.texture->handle(), clearColor);
}

void SdlRenderBackend::endTarget() {
    if (!renderer_) return;
    flush();
    applyMask();
    if (targets_.empty()) {
        log("renderer: endTarget without a matching beginTarget");
        return;
    }
    targets_.pop_back();
}

void SdlRenderBackend::drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount,
                                     const int32_t* indices, int indexCount, BlendMode blend) {
    if (!renderer_ || !vertices || !indices || vertexCount <= 0 || indexCount <= 0) return;
    for (int i = 0; i < indexCount; ++i) {
        if (indices[i] < 0 || indices[i] >= vertexCount) {
            log("renderer: triangle index %d out of range (%d vertices); draw dropped", indices[i],
                vertexCount);
            return;
        }
    }
    const Surface& surface = currentSurface();
    if (!surface.texture) return;
    SDL_Texture* sdlTexture = nullptr;
    uint64_t textureStamp = 0;
    if (texture) {
        auto* t = dynamic_cast<SdlTexture*>(texture);
        if (!t || !t->belongsTo(alive_)) {
            if (texture->firstRefusal(Texture::Refusal::Draw)) {
                log("renderer: a %dx%d texture from another backend (or with no pixels) cannot be drawn; "
                    "its draws are dropped",
                    texture->width(), texture->height());
            }
            return;
        }
        sdlTexture = t->handle();
        textureStamp = t->stamp();
    }

    SDL_Texture* destination = surface.texture->handle();
    SDL_BlendMode mode = sdlMode(blend, eraseMode_);
    if (blend == BlendMode::Alpha && texture && texture->isOpaque() &&
        std::all_of(vertices, vertices + vertexCount, [](const Vertex& v) { return v.color.a == 255; }))
        mode = SDL_BLENDMODE_NONE;  // blending an opaque source over anything gives the source
    if (blend == BlendMode::Erase && !gpuErase_) {
        // Coverage of the erasing draws accumulates in the mask exactly as the erase would compose:
        // alpha blending gives a1 + a2(1 - a1), and erasing twice keeps (1 - a1)(1 - a2) of the target.
        if (mask_.target != destination) startMask(surface);
        if (!mask_.texture) return;
        destination = mask_.texture->handle();
        mode = SDL_BLENDMODE_BLEND;
    } else if (mask_.target == destination) {
        applyMask();  // erasing draws before this one must land first
    }

    if (batch_.texture != sdlTexture || batch_.textureStamp != textureStamp ||
        batch_.destination != destination || batch_.mode != mode) {
        flush();
        batch_.source = static_cast<SdlTexture*>(texture);
        batch_.texture = sdlTexture;
        batch_.textureStamp = textureStamp;
        batch_.destination = destination;
        batch_.mode = mode;
    }

    float scale = surface.scale;
    float height = float(surface.texture->height());
    int base = int(batch_.vertices.size());
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        float px = v.x * scale, py = height - v.y * scale;
        batch_.vertices.push_back({{px, py}, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.u, v.v}});
        if (destination == (mask_.texture ? mask_.texture->handle() : nullptr)) {
            mask_.minX = std::min(mask_.minX, int(std::floor(px)));
            mask_.minY = std::min(mask_.minY, int(std::floor(py)));
            mask_.maxX = std::max(mask_.maxX, int(std::ceil(px)));
            mask_.maxY = std::max(mask_.maxY, int(std::ceil(py)));
        }
    }
    size_t firstIndex = batch_.indices.size();
    for (int i = 0; i < indexCount; ++i) batch_.indices.push_back(base + indices[i]);
    if (softwareRaster_ && sdlTexture) {
        splitLargeTriangles(firstIndex);
        avoidQuadShortcut(firstIndex);
        orderRectanglesForBlit(firstIndex);
    }
}

void SdlRenderBackend::splitLargeTriangles(size_t firstIndex) {
    // SDL's software renderer maps a texture wrongly across a triangle much over 800 pixels at most
    // scales (an image of 1024 texels drawn 1.2 times its size lands hundreds of texels off), so big
    // triangles are cut at their edges' midpoints into pieces that map right. Pieces of one triangle
    // share their cut points exactly, and the two halves of a quad are cut alike, so no seam opens.
    constexpr float kLargest = 512;  // pixels along either axis, well inside what maps right
    auto& idx = batch_.indices;
    auto& vx = batch_.vertices;
    auto large = [&](int a, int b, int c) {
        const SDL_FPoint &p = vx[a].position, &q = vx[b].position, &r = vx[c].position;
        return std::max({p.x, q.x, r.x}) - std::min({p.x, q.x, r.x}) > kLargest ||
               std::max({p.y, q.y, r.y}) - std::min({p.y, q.y, r.y}) > kLargest;
    };
    // Rectangles drawn at their texels' size are copied as one blit, which maps them right, and cutting
    // them would send them down the per-pixel triangle path, many times slower: they stay whole.
    auto blitsWhole = [&](size_t t) {
        return t + 6 <= idx.size() && quadShape(&idx[t], &idx[t + 3]) == QuadShape::Copy;
    };
    bool any = false;
    for (size_t t = firstIndex; t + 3 <= idx.size() && !any; t += 3) {
        if (blitsWhole(t)) {
            t += 3;
            continue;
        }
        any = large(idx[t], idx[t + 1], idx[t + 2]);
    }
    if (!any) return;
    auto midpoint = [&](int a, int b) {
        SDL_Vertex m = vx[a];
        const SDL_Vertex& o = vx[b];
        m.position = {(m.position.x + o.position.x) / 2, (m.position.y + o.position.y) / 2};
        m.tex_coord = {(m.tex_coord.x + o.tex_coord.x) / 2, (m.tex_coord.y + o.tex_coord.y) / 2};
        m.color = {Uint8((m.color.r + o.color.r + 1) / 2), Uint8((m.color.g + o.color.g + 1) / 2),
                   Uint8((m.color.b + o.color.b + 1) / 2), Uint8((m.color.a + o.color.a + 1) / 2)};
        vx.push_back(m);
        return int(vx.size() - 1);
    };
    // Each piece keeps its parent's winding: three corners and the middle one.
    auto split = [&](auto& self, int a, int b, int c) -> void {
        if (!large(a, b, c)) {
            idx.insert(idx.end(), {a, b, c});
            return;
        }
        int ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
        self(self, a, ab, ca);
        self(self, ab, b, bc);
        self(self, ca, bc, c);
        self(self, ab, bc, ca);
    };
    splitScratch_.assign(idx.begin() + firstIndex, idx.end());
    idx.resize(firstIndex);
    for (size_t t = 0; t + 3 <= splitScratch_.size(); t += 3) {
        const int* tri = &splitScratch_[t];
        if (t + 6 <= splitScratch_.size() && quadShape(tri, tri + 3) == QuadShape::Copy) {
            idx.insert(idx.end(), tri, tri + 6);
            t += 3;
            continue;
        }
        split(split, tri[0], tri[1], tri[2]);
    }
}

SdlRenderBackend::QuadShape SdlRenderBackend::quadShape(const int* a, const int* b) const {
    const auto& vx = batch_.vertices;
    int corners[4], n = 0;
    for (int k = 0; k < 6 && n <= 4; ++k) {
        int v = k < 3 ? a[k] : b[k - 3];
        if (std::find(corners, corners + n, v) == corners + n) {
            if (n == 4)
                ++n;
            else
                corners[n++] = v;
        }
    }
    if (n != 4) return QuadShape::None;
    const SDL_Vertex& p = vx[corners[0]];
    bool transposed = false, alongAxes = true;
    int sameXs = 0, sameYs = 0;
    for (int k = 1; k < 4; ++k) {
        const SDL_Vertex& q = vx[corners[k]];
        bool sameX = q.position.x == p.position.x, sameY = q.position.y == p.position.y;
        if (sameX && sameY) return QuadShape::None;
        sameXs += sameX;
        sameYs += sameY;
        // Along a horizontal edge only v changes, or along a vertical one only u: turned texture.
        if (sameY && !sameX) {
            transposed = q.tex_coord.x == p.tex_coord.x && q.tex_coord.y != p.tex_coord.y;
            alongAxes = alongAxes && q.tex_coord.y == p.tex_coord.y;
        }
        if (sameX && !sameY) alongAxes = alongAxes && q.tex_coord.x == p.tex_coord.x;
        alongAxes = alongAxes && std::memcmp(&q.color, &p.color, sizeof p.color) == 0;
    }
    if (transposed) return QuadShape::Transposed;
    // A straight rectangle: one corner beside it on each axis, texture and colour following the axes.
    if (sameXs != 1 || sameYs != 1 || !alongAxes || !batch_.source) return QuadShape::None;
    // Drawn at its texels' size. A scaled blit that the target clips goes through a scratch surface
    // of the whole scaled size, far slower than the triangles for a sprite blown up past the screen.
    const SDL_Vertex* far = nullptr;
    for (int k = 1; k < 4; ++k) {
        const SDL_Vertex& q = vx[corners[k]];
        if (q.position.x != p.position.x && q.position.y != p.position.y) far = &q;
    }
    if (!far) return QuadShape::None;
    constexpr float kTolerance = 1.0f / 64;  // pixels across the whole rectangle
    float texelsX = std::fabs(far->tex_coord.x - p.tex_coord.x) * float(batch_.source->width());
    float texelsY = std::fabs(far->tex_coord.y - p.tex_coord.y) * float(batch_.source->height());
    bool unscaled = std::fabs(std::fabs(far->position.x - p.position.x) - texelsX) < kTolerance &&
                    std::fabs(std::fabs(far->position.y - p.position.y) - texelsY) < kTolerance;
    return unscaled ? QuadShape::Copy : QuadShape::None;
}

void SdlRenderBackend::avoidQuadShortcut(size_t firstIndex) {
    // SDL's software renderer copies two triangles that make an axis-aligned rectangle as one blit,
    // and gets it wrong when the texture runs across the rectangle (a frame turned 90°, or one stored
    // turned in its atlas). Moving one corner by a sixty-fourth of a pixel sends such a pair down the
    // triangle path, which maps it right.
    auto& idx = batch_.indices;
    auto& vx = batch_.vertices;
    for (size_t t = firstIndex; t + 6 <= idx.size(); t += 3) {
        const int* a = &idx[t];
        const int* b = &idx[t + 3];
        if (quadShape(a, b) != QuadShape::Transposed) continue;
        int lone = b[0];
        for (int k = 0; k < 3; ++k) {
            if (std::find(a, a + 3, b[k]) == a + 3) lone = b[k];
        }
        vx[lone].position.x += 1.0f / 64;
    }
}

void SdlRenderBackend::orderRectanglesForBlit(size_t firstIndex) {
    // SDL's software renderer takes the blit for a rectangle only when its triangles start at the
    // top-left corner and run clockwise on screen; the sprites' corners, listed from the bottom-left
    // upwards in points, come out the other way round once y is turned, and went down the per-pixel
    // triangle path at about ten times the cost. Which diagonal splits a rectangle changes nothing drawn.
    auto& idx = batch_.indices;
    auto& vx = batch_.vertices;
    for (size_t t = firstIndex; t + 6 <= idx.size(); t += 3) {
        int* a = &idx[t];
        if (quadShape(a, a + 3) != QuadShape::Copy) continue;
        int corners[4], n = 0;
        for (int k = 0; k < 6; ++k) {
            if (std::find(corners, corners + n, a[k]) == corners + n) corners[n++] = a[k];
        }
        // On a straight rectangle the least x + y is the top-left corner, the greatest x - y top-right.
        auto sum = [&](int c) { return vx[c].position.x + vx[c].position.y; };
        auto diff = [&](int c) { return vx[c].position.x - vx[c].position.y; };
        int tl = corners[0], tr = corners[0], br = corners[0], bl = corners[0];
        for (int c : corners) {
            if (sum(c) < sum(tl)) tl = c;
            if (sum(c) > sum(br)) br = c;
            if (diff(c) > diff(tr)) tr = c;
            if (diff(c) < diff(bl)) bl = c;
        }
        // SDL truncates the rectangle's size to whole pixels: a width that float arithmetic left a
        // hair under its texels' would be scaled down by one pixel, dropping a column.
        auto exactly = [](float from, float size) {
            float to = from + size;
            while (to - from < size) to = std::nextafter(to, from + 2 * size);
            return to;
        };
        const float w = std::round(vx[br].position.x - vx[tl].position.x);
        const float h = std::round(vx[br].position.y - vx[tl].position.y);
        if (std::fabs(vx[br].position.x - vx[tl].position.x - w) < 1.0f / 64) {
            vx[tr].position.x = vx[br].position.x = exactly(vx[tl].position.x, w);
        }
        if (std::fabs(vx[br].position.y - vx[tl].position.y - h) < 1.0f / 64) {
            vx[bl].position.y = vx[br].position.y = exactly(vx[tl].position.y, h);
        }
        const int ordered[6] = {tl, tr, br, tl, br, bl};
        std::copy(ordered, ordered + 6, a);
        t += 3;
    }
}

void SdlRenderBackend::flush() {
    if (batch_.indices.empty()) return;
    Reuse& r = reuse_;
    bool recorded = r.recording && frame_ && batch_.destination == frame_->handle();
    if (recorded) {
        DrawRecording::Key key{batch_.texture, batch_.textureStamp, batch_.mode, batch_.vertices,
                               batch_.indices};
        if (r.holding && r.pictureDraws.matches(r.held, key)) {
            r.current.add(key);
            if (batch_.source) r.heldTextures.emplace_back(batch_.source);
            ++drawCalls_;
            batch_.vertices.clear();
            batch_.indices.clear();
            if (++r.held < r.pictureDraws.size()) return;
            // Every draw that made the kept picture came again: it stands for them.
            bind(frame_->handle());
            if (SDL_RenderCopy(renderer_, r.picture->handle(), nullptr, nullptr) != 0)
                log("renderer: cannot restore the kept frame: %s", SDL_GetError());
            r.holding = false;
            r.heldTextures.clear();
            reusedDraws_ = int(r.held);
            return;
        }
        releaseHeld();
        r.current.add(key);
    }
    bind(batch_.destination);
    if (!DrawRecording::submit(renderer_, batch_.texture, batch_.mode, batch_.vertices.data(),
                               int(batch_.vertices.size()), batch_.indices.data(),
                               int(batch_.indices.size())))
        log("renderer: drawing failed: %s", SDL_GetError());
    ++drawCalls_;
    batch_.vertices.clear();
    batch_.indices.clear();
    if (recorded && r.current.size() == r.keepAfter) keepPicture();
}

void SdlRenderBackend::releaseHeld() {
    Reuse& r = reuse_;
    if (!r.holding) return;
    r.holding = false;
    clearFrame(r.clear);
    for (size_t i = 0; i < r.held; ++i) {
        if (!r.pictureDraws.submit(renderer_, i)) log("renderer: drawing failed: %s", SDL_GetError());
    }
    r.heldTextures.clear();
    // The kept picture went further than this frame repeats: keep it as far as the frame did repeat.
    if (r.held > 0)
        keepPicture();
    else
        r.pictureDraws.clear();
}

void SdlRenderBackend::keepPicture() {
    Reuse& r = reuse_;
    if (!r.picture || r.picture->width() != frame_->width() || r.picture->height() != frame_->height()) {
        r.picture = makeTexture(frame_->width(), frame_->height(), SDL_TEXTUREACCESS_TARGET);
        if (!r.picture) {
            r.pictureDraws.clear();
            return;
        }
        SDL_SetTextureBlendMode(r.picture->handle(), SDL_BLENDMODE_NONE);
    }
    bind(r.picture->handle());
    if (SDL_RenderCopy(renderer_, frame_->handle(), nullptr, nullptr) != 0) {
        log("renderer: cannot keep the frame: %s", SDL_GetError());
        r.pictureDraws.clear();
        return;
    }
    r.pictureDraws.assignPrefix(r.current, r.current.size());
    r.pictureClear = r.clear;
}

void SdlRenderBackend::stopRecording() {
    releaseHeld();
    reuse_.recording = false;
}

void SdlRenderBackend::startMask(const Surface& surface) {
    flush();
    applyMask();
    // The erase works on the frame's pixels, which draws held back have not made yet.
    if (surface.texture == frame_) stopRecording();
    int w = surface.texture->width(), h = surface.texture->height();
    if (!mask_.texture || mask_.texture->width() != w || mask_.texture->height() != h) {
        mask_.texture = makeTexture(w, h, SDL_TEXTUREACCESS_TARGET);
        if (!mask_.texture) return;
    }
    fill(mask_.texture->handle(), {0, 0, 0, 0});
    mask_.target = surface.texture->handle();
    mask_.minX = w;
    mask_.minY = h;
    mask_.maxX = 0;
    mask_.maxY = 0;
}

void SdlRenderBackend::applyMask() {
    if (!mask_.target) return;
    flush();
    SDL_Texture* target = mask_.target;
    mask_.target = nullptr;
    int x0 = std::max(0, mask_.minX), y0 = std::max(0, mask_.minY);
    int x1 = std::min(mask_.texture->width(), mask_.maxX), y1 = std::min(mask_.texture->height(), mask_.maxY);
    if (x1 <= x0 || y1 <= y0) return;
    SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
    size_t bytes = size_t(rect.w) * rect.h * 4;
    maskPixels_.resize(bytes);
    targetPixels_.resize(bytes);
    bind(mask_.texture->handle());
    bool ok =
        SDL_RenderReadPixels(renderer_, &rect, SDL_PIXELFORMAT_RGBA32, maskPixels_.data(), rect.w * 4) == 0;
    bind(target);
    ok = ok && SDL_RenderReadPixels(renderer_, &rect, SDL_PIXELFORMAT_RGBA32, targetPixels_.data(),
                                    rect.w * 4) == 0;
    if (!ok) {
        log("renderer: erase could not read pixels back: %s", SDL_GetError());
        return;
    }
    for (size_t i = 0; i < bytes; i += 4) {
        unsigned keep = 255u - maskPixels_[i + 3];
        if (keep == 255) continue;
        for (size_t c = 0; c < 4; ++c)
            targetPixels_[i + c] = uint8_t((targetPixels_[i + c] * keep + 127) / 255);
    }
    if (!upload_ || upload_->width() < rect.w || upload_->height() < rect.h) {
        upload_ = makeTexture(std::max(rect.w, upload_ ? upload_->width() : 0),
                              std::max(rect.h, upload_ ? upload_->height() : 0), SDL_TEXTUREACCESS_STREAMING);
        if (!upload_) return;
        SDL_SetTextureBlendMode(upload_->handle(), SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(upload_->handle(), SDL_ScaleModeNearest);
    }
    SDL_Rect source{0, 0, rect.w, rect.h};
    SDL_UpdateTexture(upload_->handle(), &source, targetPixels_.data(), rect.w * 4);
    if (SDL_RenderCopy(renderer_, upload_->handle(), &source, &rect) != 0) {
        log("renderer: erase could not write pixels back: %s", SDL_GetError());
    }
    ++drawCalls_;
}

bool SdlRenderBackend::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (!renderer_ || !frame_ || !hasFrame_ || inFrame_) return false;
    flush();
    applyMask();
    width = frame_->width();
    height = frame_->height();
    rgba.resize(size_t(width) * height * 4);
    SDL_Texture* previous = bound_;
    bind(frame_->handle());
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) == 0;
    bind(previous);
    if (!ok) log("renderer: cannot read the frame back: %s", SDL_GetError());
    return ok;
}

}  // namespace vorn
