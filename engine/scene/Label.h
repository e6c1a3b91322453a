#pragma once
// A line or block of text in a TrueType font of the asset pack. The text is drawn white into a texture
// when it or the layout changes (not every frame) and shown as a sprite, so the node's colour tints it
// and colour and fade actions work on it. With a box, the text wraps at the box's width and sits in it
// with the given horizontal and vertical alignment; without one, the label is as large as its text.

#include <string>

#include "engine/scene/Sprite.h"

namespace vorn {

class Label : public Sprite {
  public:
    enum class HAlign { Left, Center, Right };
    enum class VAlign { Top, Center, Bottom };

    // A missing font gives a log line and a label that shows nothing.
    static RefPtr<Label> create(const std::string& text, const std::string& font, float size);
    static RefPtr<Label> create(const std::string& text, const std::string& font, float size, Size box,
                                HAlign hAlign, VAlign vAlign = VAlign::Top);

    void setString(const std::string& text);
    const std::string& string() const { return text_; }
    // A zero box means no box: the label takes its text's size.
    void setDimensions(Size box);
    Size dimensions() const { return box_; }
    void setAlignment(HAlign h, VAlign v);
    const std::string& fontName() const { return font_; }
    float fontSize() const { return size_; }

    Label() = default;

  private:
    void render();

    std::string text_;
    std::string font_;
    float size_ = 12;
    Size box_;
    HAlign hAlign_ = HAlign::Left;
    VAlign vAlign_ = VAlign::Top;
};

}  // namespace vorn
