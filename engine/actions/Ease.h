#pragma once
// Eases reshape the progress of the action they wrap with a power curve of `rate`: in t^rate (slow
// start), out t^(1/rate) (slow end), in-out the in curve on the first half and its mirror on the
// second. The duration is the wrapped action's.

#include "engine/actions/Action.h"

namespace vorn {

namespace ease {
struct In {
    static float apply(float t, float rate);
};
struct Out {
    static float apply(float t, float rate);
};
struct InOut {
    static float apply(float t, float rate);
};
}  // namespace ease

template <typename Curve>
class Ease final : public FiniteTimeAction {
  public:
    static RefPtr<Ease> create(const RefPtr<FiniteTimeAction>& action, float rate) {
        return make<Ease>(action, rate);
    }
    Ease(const RefPtr<FiniteTimeAction>& action, float rate);

    RefPtr<Action> clone() const override { return make<Ease>(inner_, rate_); }
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;

  private:
    RefPtr<FiniteTimeAction> inner_;
    float rate_;
};

using EaseIn = Ease<ease::In>;
using EaseOut = Ease<ease::Out>;
using EaseInOut = Ease<ease::InOut>;

extern template class Ease<ease::In>;
extern template class Ease<ease::Out>;
extern template class Ease<ease::InOut>;

}  // namespace vorn
