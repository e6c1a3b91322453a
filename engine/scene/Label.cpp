/*
 * Turns a string into a sprite texture. Creation and the setters all end in render(), which gets a
 * font from the font cache, lets SDL_ttf draw the text in white and copies the pixels into a
 * buffer as large as the box or, without one, the text. The director's renderer makes the texture
 * from that buffer; with no renderer attached, a size-only texture stands in. Each render builds
 * everything anew, so the setters return early when nothing changes.
 */
#include "engine/scene/Label.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/resources/FontCache.h"

namespace vorn {

RefPtr<Label> Label::create(const std::string& text, const std::string& font, float size) {
    return create(text, font, size, Size(), HAlign::Left, VAlign::Top);
}

RefPtr<Label> Label::create(const std::string& text, const std::string& font, float size, Size box,
                            HAlign hAlign, VAlign vAlign) {
    auto label = make<Label>();
    label->text_ = text;
    label->font_ = font;
    label->size_ = size;
    label->box_ = box;
    label->hAlign_ = hAlign;
    label->vAlign_ = vAlign;
    label->render();
    return label;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    render();
}

void Label::setDimensions(Size box) {
    if (box == box_) return;
    box_ = box;
    render();
}

void Label::setAlignment(HAlign h, VAlign v) {
    if (h == hAlign_ && v == vAlign_) return;
    hAlign_ = h;
    vAlign_ = v;
    render();
}

void Label::render() {
    // Both sides must be positive to count as a box: 200 by 0 means no box, so nothing wraps at
    // 200.
    bool boxed = box_.width > 0 && box_.height > 0;
    int boxW = int(std::ceil(box_.width)), boxH = int(std::ceil(box_.height));
    // The size is rounded and kept at 1 or more: 12.4 gives 12, 0.3 gives 1.
    TTF_Font* font = FontCache::get().font(font_, std::max(1, int(std::lround(size_))));
    if (!font) {
        setTexture(nullptr);
        setContentSize(boxed ? box_ : Size());
        return;
    }

    SDL_Surface* text = nullptr;
    if (!text_.empty()) {
        // Indexed by HAlign, so the order must follow that enum.
        static constexpr int kAlign[] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER,
                                         TTF_WRAPPED_ALIGN_RIGHT};
        TTF_SetFontWrappedAlign(font, kAlign[int(hAlign_)]);
        // A wrap length of 0 breaks lines only at newlines.
        SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(
            font, text_.c_str(), SDL_Color{255, 255, 255, 255}, boxed ? boxW : 0);
        if (rendered) {
            // RGBA32 fixes the byte order at four bytes a pixel, which the row copy below relies
            // on.
            text = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(rendered);
        }
        if (!text) log("label: cannot draw \"%s\": %s", text_.c_str(), TTF_GetError());
    }

    // The texture is the box (text placed by the alignment, clipped to it) or the text itself.
    int textW = text ? text->w : 0, textH = text ? text->h : TTF_FontHeight(font);
    int w = boxed ? boxW : textW, h = boxed ? boxH : textH;
    // Empty text without a box ends here, with width 0 and the font's height; with a box it
    // becomes a transparent texture.
    if (w <= 0 || h <= 0) {
        if (text) SDL_FreeSurface(text);
        setTexture(nullptr);
        setContentSize(Size(float(std::max(w, 0)), float(std::max(h, 0))));
        return;
    }
    std::vector<uint8_t> pixels(size_t(w) * h * 4, 0);
    if (text) {
        int dx = boxed ? (hAlign_ == HAlign::Left     ? 0
                          : hAlign_ == HAlign::Center ? (w - textW) / 2
                                                      : w - textW)
                       : 0;
        int dy = boxed ? (vAlign_ == VAlign::Top      ? 0
                          : vAlign_ == VAlign::Center ? (h - textH) / 2
                                                      : h - textH)
                       : 0;
        SDL_LockSurface(text);
        for (int y = 0; y < textH; ++y) {
            int ty = y + dy;
            if (ty < 0 || ty >= h) continue;
            const uint8_t* row = static_cast<const uint8_t*>(text->pixels) + size_t(y) * text->pitch;
            // Clips the row to the box. Centred text 140 wide in a box of 100 has dx = -20, so
            // columns 20 to 119 are copied to 0 to 99.
            int x0 = std::max(0, -dx), x1 = std::min(textW, w - dx);
            if (x1 > x0) std::copy(row + x0 * 4, row + x1 * 4, &pixels[(size_t(ty) * w + x0 + dx) * 4]);
        }
        SDL_UnlockSurface(text);
        SDL_FreeSurface(text);
    }
    Renderer* renderer = Director::get().renderer();
    RefPtr<Texture> texture = renderer ? renderer->createTexture(w, h, pixels.data()) : make<Texture>(w, h);
    setTexture(texture.get());
}

}  // namespace vorn
