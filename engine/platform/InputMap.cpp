#include "engine/platform/InputMap.h"

#include "engine/input/KeyCodes.h"

namespace vorn {

int InputMap::key(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return keys::kA + int(key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return keys::k0 + int(key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return keys::kF1 + int(key - SDLK_F1);
    switch (key) {
        case SDLK_LEFT:
            return keys::kLeft;
        case SDLK_RIGHT:
            return keys::kRight;
        case SDLK_UP:
            return keys::kUp;
        case SDLK_DOWN:
            return keys::kDown;
        case SDLK_SPACE:
            return keys::kSpace;
        case SDLK_ESCAPE:
            return keys::kEscape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return keys::kReturn;
        case SDLK_TAB:
            return keys::kTab;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return keys::kShift;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return keys::kControl;
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            return kBack;
        default:
            return kNone;
    }
}

int InputMap::controllerButton(SDL_GameControllerButton button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return keys::kLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return keys::kRight;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
        case SDL_CONTROLLER_BUTTON_A:
            return keys::kUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        case SDL_CONTROLLER_BUTTON_X:
            return keys::kDown;
        case SDL_CONTROLLER_BUTTON_START:
            return keys::kEscape;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK:
            return kBack;
        default:
            return kNone;
    }
}

int InputMap::arrow(int axis, int direction) {
    if (axis == 0) return direction < 0 ? keys::kLeft : keys::kRight;
    return direction < 0 ? keys::kUp : keys::kDown;  // SDL's stick y grows downwards
}

}  // namespace vorn
