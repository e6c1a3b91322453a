#pragma once
// How desktop devices become the game's controls: keyboard keys and game-controller buttons to
// desktop virtual-key codes (or the back key), and the controller's stick to the arrow keys.

#include <SDL.h>

namespace vorn {

class InputMap {
  public:
    static constexpr int kNone = -1;
    static constexpr int kBack = -2;  // the back key, not a key code

    // A virtual-key code, kBack for Backspace, kNone for keys the game has no use for.
    static int key(SDL_Keycode key);
    // Start is Escape, A jumps (up), X throws (down), B is the back key, the d-pad gives arrows.
    static int controllerButton(SDL_GameControllerButton button);

    // The stick as four arrow keys held or released. Feed each axis motion; `emit` gets (code, down)
    // for every arrow that changes.
    template <typename Emit>
    void stick(SDL_GameControllerAxis axis, Sint16 value, Emit emit) {
        int index = axis == SDL_CONTROLLER_AXIS_LEFTX ? 0 : axis == SDL_CONTROLLER_AXIS_LEFTY ? 1 : -1;
        if (index < 0) return;
        int direction = value < -kDeadZone ? -1 : value > kDeadZone ? 1 : 0;
        if (direction == held_[index]) return;
        if (held_[index] != 0) emit(arrow(index, held_[index]), false);
        held_[index] = direction;
        if (direction != 0) emit(arrow(index, direction), true);
    }

    // Forgets which arrows the stick holds, once their keys were let go some other way.
    void forget() { held_[0] = held_[1] = 0; }

  private:
    static constexpr Sint16 kDeadZone = 12000;
    static int arrow(int axis, int direction);
    int held_[2] = {0, 0};
};

}  // namespace vorn
