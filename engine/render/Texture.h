#pragma once
// A texture owned by one renderer backend. Sizes are in pixels; the pack's art is drawn at 1 pixel per
// point, so a texture's size in points equals its pixel size.

#include <cstdint>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace vorn {

enum class TextureFilter : uint8_t { Linear, Nearest };

class Texture : public Ref {
  public:
    Texture(int width, int height) : width_(width), height_(height) {}

    int width() const { return width_; }
    int height() const { return height_; }
    Size size() const { return {float(width_), float(height_)}; }

    TextureFilter filter() const { return filter_; }
    // Backends override to pass the choice on to their own texture object.
    virtual void setFilter(TextureFilter f) { filter_ = f; }
    // Repeat wrapping: a sprite whose texture rectangle is larger than the texture shows it tiled.
    bool repeat() const { return repeat_; }
    void setRepeat(bool r) { repeat_ = r; }

    // Every pixel is fully opaque (an image without alpha): drawn at full opacity it hides what lies
    // below, so the backend may copy it instead of blending it, which gives the same pixels faster.
    bool isOpaque() const { return opaque_; }
    void setOpaque(bool o) { opaque_ = o; }

    // The file it was loaded from, or empty for textures made in code; the cache keys on it.
    const std::string& path() const { return path_; }
    void setPath(std::string p) { path_ = std::move(p); }

    // For a backend that cannot draw this texture or draw into it (made by another backend, or
    // size-only): true the first time for each, so that it is said once and not at every frame.
    enum class Refusal : uint8_t { Draw = 1, Target = 2 };
    bool firstRefusal(Refusal r) {
        bool first = (refused_ & uint8_t(r)) == 0;
        refused_ |= uint8_t(r);
        return first;
    }

  private:
    int width_;
    int height_;
    TextureFilter filter_ = TextureFilter::Linear;
    bool repeat_ = false;
    bool opaque_ = false;
    std::string path_;
    uint8_t refused_ = 0;
};

}  // namespace vorn
