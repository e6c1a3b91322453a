#pragma once
// A scene that replaces another through a colour: the old scene fades to the colour over the first
// half of the duration, the new one fades in from it over the second. The old scene leaves the stage
// and the new one enters at the midpoint. The director drives it (Director::replaceScene with a
// duration) in real frame time, so a paused game still finishes its fade.

#include "engine/base/Color.h"
#include "engine/scene/Scene.h"

namespace vorn {

class TransitionFade : public Scene {
  public:
    TransitionFade(float duration, Scene* inScene, Color3B color);
    static RefPtr<TransitionFade> create(float duration, Scene* inScene, Color3B color);

    // Called by the director when the transition takes the stage from `outScene` (may be null).
    void begin(Scene* outScene);
    // Advances by `dt` seconds; switches scenes on reaching the midpoint.
    void advance(double dt);
    // Jumps to the end (a new replacement arrived mid-fade): the scenes switch now if they have not.
    void finishNow();
    bool isDone() const;
    bool hasSwitched() const { return switched_; }

    Scene* inScene() const { return in_.get(); }
    Scene* outScene() const { return out_.get(); }
    float duration() const { return duration_; }
    // The colour's opacity now: 0 → 255 over the first half, 255 → 0 over the second.
    uint8_t fadeOpacity() const;

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

  private:
    void switchScenes();

    RefPtr<Scene> in_;
    RefPtr<Scene> out_;
    float duration_;
    double elapsed_ = 0;
    Color3B color_;
    bool switched_ = false;
};

}  // namespace vorn
