/*
 * Translates SDL keycodes and controller buttons into virtual-key codes. Letters, digits and
 * function keys are worked out by their offset within a run, the rest are searched for in a table,
 * and what is not found becomes kNone.
 */
#include "engine/platform/InputMap.h"

#include <utility>

#include "engine/input/KeyCodes.h"

namespace vorn {

namespace {

// Left and right Shift, left and right Control, and the two Enter keys share one code each, so the
// game cannot tell them apart.
constexpr std::pair<SDL_Keycode, int> kKeys[] = {
    {SDLK_LEFT, keys::kLeft},     {SDLK_RIGHT, keys::kRight},        {SDLK_UP, keys::kUp},
    {SDLK_DOWN, keys::kDown},     {SDLK_SPACE, keys::kSpace},        {SDLK_ESCAPE, keys::kEscape},
    {SDLK_RETURN, keys::kReturn}, {SDLK_KP_ENTER, keys::kReturn},    {SDLK_TAB, keys::kTab},
    {SDLK_LSHIFT, keys::kShift},  {SDLK_RSHIFT, keys::kShift},       {SDLK_LCTRL, keys::kControl},
    {SDLK_RCTRL, keys::kControl}, {SDLK_BACKSPACE, InputMap::kBack}, {SDLK_AC_BACK, InputMap::kBack},
};

constexpr std::pair<SDL_GameControllerButton, int> kButtons[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, keys::kLeft}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, keys::kRight},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, keys::kUp},     {SDL_CONTROLLER_BUTTON_A, keys::kUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, keys::kDown}, {SDL_CONTROLLER_BUTTON_X, keys::kDown},
    {SDL_CONTROLLER_BUTTON_START, keys::kEscape},   {SDL_CONTROLLER_BUTTON_B, InputMap::kBack},
    {SDL_CONTROLLER_BUTTON_BACK, InputMap::kBack},
};

template <typename K, size_t N>
int lookUp(const std::pair<K, int> (&table)[N], K key) {
    for (const auto& [k, code] : table)
        if (k == key) return code;
    return InputMap::kNone;
}

}  // namespace

int InputMap::key(SDL_Keycode key) {
    // SDL's letter keycodes are the lower-case characters: SDLK_c is 2 past SDLK_a and gives 0x43,
    // the capital C.
    if (key >= SDLK_a && key <= SDLK_z) return keys::kA + int(key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return keys::k0 + int(key - SDLK_0);
    // F5 is 4 past F1 and gives 0x74.
    if (key >= SDLK_F1 && key <= SDLK_F12) return keys::kF1 + int(key - SDLK_F1);
    return lookUp(kKeys, key);
}

int InputMap::controllerButton(SDL_GameControllerButton button) {
    return lookUp(kButtons, button);
}

// axis is the index that stick works out, 0 for left x and 1 for left y; direction is -1 or 1, as
// stick does not ask about a centred axis.
int InputMap::arrow(int axis, int direction) {
    if (axis == 0) return direction < 0 ? keys::kLeft : keys::kRight;
    return direction < 0 ? keys::kUp : keys::kDown;  // SDL's stick y grows downwards
}

}  // namespace vorn
