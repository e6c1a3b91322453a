#pragma once
// One named image inside an atlas: where it sits in the texture and how it was trimmed.

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture.h"

namespace vorn {

class SpriteFrame : public Ref {
  public:
    // `rect` is in texture pixels with the origin at the image's top-left, as atlas files give it; when
    // `rotated`, the image is stored turned 90° clockwise and `rect` keeps the unrotated width and height.
    SpriteFrame(RefPtr<Texture> texture, Rect rect, bool rotated, Vec2 offset, Size originalSize)
        : texture_(std::move(texture)),
          rect_(rect),
          rotated_(rotated),
          offset_(offset),
          originalSize_(originalSize) {}

    // A frame covering a whole texture.
    static RefPtr<SpriteFrame> wholeTexture(RefPtr<Texture> texture) {
        Size s = texture ? texture->size() : Size();
        return make<SpriteFrame>(texture, Rect(0, 0, s.width, s.height), false, Vec2(), s);
    }

    Texture* texture() const { return texture_.get(); }
    const Rect& rect() const { return rect_; }
    bool rotated() const { return rotated_; }
    // Centre of the trimmed image relative to the centre of the untrimmed one, y up.
    Vec2 offset() const { return offset_; }
    // The untrimmed size: a sprite's content size.
    Size originalSize() const { return originalSize_; }

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

  private:
    RefPtr<Texture> texture_;
    Rect rect_;
    bool rotated_;
    Vec2 offset_;
    Size originalSize_;
    std::string name_;
};

}  // namespace vorn
