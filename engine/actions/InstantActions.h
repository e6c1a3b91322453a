#pragma once
// Actions without duration, which take effect in their first step: call a function, show, hide,
// flip.

#include <functional>
#include <utility>

#include "engine/actions/Action.h"

namespace vorn {

class InstantAction : public FiniteTimeAction {
  protected:
    InstantAction() : FiniteTimeAction(0) {}
};

// Calls `fn` with the target (which stays alive during the call even if the call removes it).
class CallFunc final : public InstantAction {
  public:
    static RefPtr<CallFunc> create(std::function<void(Node*)> fn);
    explicit CallFunc(std::function<void(Node*)> fn) : fn_(std::move(fn)) {}

    RefPtr<Action> clone() const override { return make<CallFunc>(fn_); }
    void update(float) override;

  private:
    std::function<void(Node*)> fn_;
};

// Sets one display flag of the target. Flips apply to sprites; on another node they log and do
// nothing.
class FlagAction final : public InstantAction {
  public:
    enum class Flag { Visible, FlipX, FlipY };
    FlagAction(Flag flag, bool value) : flag_(flag), value_(value) {}

    RefPtr<Action> clone() const override { return make<FlagAction>(flag_, value_); }
    void update(float) override;

  private:
    Flag flag_;
    bool value_;
};

struct Show {
    static RefPtr<FlagAction> create() { return make<FlagAction>(FlagAction::Flag::Visible, true); }
};
struct Hide {
    static RefPtr<FlagAction> create() { return make<FlagAction>(FlagAction::Flag::Visible, false); }
};
struct FlipX {
    static RefPtr<FlagAction> create(bool flip) { return make<FlagAction>(FlagAction::Flag::FlipX, flip); }
};
struct FlipY {
    static RefPtr<FlagAction> create(bool flip) { return make<FlagAction>(FlagAction::Flag::FlipY, flip); }
};

}  // namespace vorn
