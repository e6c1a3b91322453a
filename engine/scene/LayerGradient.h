#pragma once
// A layer shaded from a start colour at the top to an end colour at the bottom, each with its own
// opacity; the layer's opacity scales both.

#include "engine/scene/LayerColor.h"

namespace vorn {

class LayerGradient : public LayerColor {
  public:
    // Window-sized unless a size is given.
    LayerGradient(Color4B start, Color4B end);
    LayerGradient(Color4B start, Color4B end, float width, float height);
    static RefPtr<LayerGradient> create(Color4B start, Color4B end);
    static RefPtr<LayerGradient> create(Color4B start, Color4B end, float width, float height);

    Color3B startColor() const { return start_; }
    Color3B endColor() const { return end_; }
    uint8_t startOpacity() const { return startOpacity_; }
    uint8_t endOpacity() const { return endOpacity_; }
    void setStartColor(Color3B c) { start_ = c; }
    void setEndColor(Color3B c) { end_ = c; }
    void setStartOpacity(uint8_t o) { startOpacity_ = o; }
    void setEndOpacity(uint8_t o) { endOpacity_ = o; }

  protected:
    void cornerColors(Color4B out[4]) const override;

  private:
    Color3B start_;
    Color3B end_;
    uint8_t startOpacity_;
    uint8_t endOpacity_;
};

}  // namespace vorn
