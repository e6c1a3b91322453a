/*
 * Bends the progress it receives with a power curve and passes the result to one wrapped action,
 * which is started and stopped along with it.
 */
#include "engine/actions/Ease.h"

#include <cmath>

#include "engine/actions/ActionGroup.h"

namespace vorn {

namespace ease {

float In::apply(float t, float rate) {
    return std::pow(t, rate);
}

float Out::apply(float t, float rate) {
    // With rate 2, a quarter of the time gives 0.25^(1/2) = 0.5, half the way.
    return std::pow(t, 1 / rate);
}

float InOut::apply(float t, float rate) {
    // Doubling gives each half its own 0..1 range: with rate 2, t = 0.25 gives 0.5 · 0.5² = 0.125
    // and t = 0.75 gives 1 − 0.5 · 0.5² = 0.875.
    t *= 2;
    if (t < 1) return 0.5f * std::pow(t, rate);
    return 1 - 0.5f * std::pow(2 - t, rate);
}

}  // namespace ease

template <typename Curve>
Ease<Curve>::Ease(const RefPtr<FiniteTimeAction>& action, float rate)
    : FiniteTimeAction(0), inner_(copyOrNothing(action, "Ease")), rate_(rate) {
    // The base is constructed before inner_, so the duration can only be filled in here.
    duration_ = inner_->duration();
}

template <typename Curve>
void Ease<Curve>::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    inner_->startWithTarget(target);
}

template <typename Curve>
void Ease<Curve>::update(float progress) {
    inner_->seek(progress >= 1 ? 1.0f : Curve::apply(progress, rate_));
}

template <typename Curve>
void Ease<Curve>::stop() {
    // The wrapped action started with this one, so it is stopped with it, finished or not.
    if (inner_->target()) inner_->stop();
    FiniteTimeAction::stop();
}

// The members are defined in this file, so each curve needs an instantiation here to link.
template class Ease<ease::In>;
template class Ease<ease::Out>;
template class Ease<ease::InOut>;

}  // namespace vorn
