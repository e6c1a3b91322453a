#pragma once
// An invisible layer that is told of every touch or mouse press before the menus are, and claims none,
// so that whatever it does (showing hidden controls) is done before the press is handed on.

#include <functional>

#include "engine/scene/Layer.h"

class PressWatcher : public vorn::Layer {
  public:
    static vorn::RefPtr<PressWatcher> create(std::function<void()> pressed);

    bool onTouchBegan(const vorn::Touch& touch) override;

  private:
    std::function<void()> pressed_;
};
