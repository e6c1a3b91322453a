#pragma once
// What a key handler answers. Each returns true when it used the event, which stops it there.

namespace vorn {

class KeyHandler {
  public:
    virtual ~KeyHandler() = default;
    // Desktop virtual-key codes (engine/input/KeyCodes.h).
    virtual bool onKeyDown(int key) { return false; }
    virtual bool onKeyUp(int key) { return false; }
    // The platform's back key (Android back, Backspace on the desktop).
    virtual bool onBackKey() { return false; }
};

}  // namespace vorn
