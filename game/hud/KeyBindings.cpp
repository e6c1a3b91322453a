#include "game/hud/KeyBindings.h"

#include <algorithm>

#include "engine/input/KeyCodes.h"

namespace {

using Control = KeyBindings::Control;
namespace keys = vorn::keys;

// Space beside the up arrow and W is the desktop's own jump key. Enter is the accept key: menus
// activate their focused or default button with it, and the HUD leaves it to them. Escape walks back
// through the menus as the back key does.
constexpr KeyBindings::Binding kBindings[] = {
    {keys::kLeft, "Left arrow", Control::RunLeft},
    {keys::kA, "A", Control::RunLeft},
    {keys::kRight, "Right arrow", Control::RunRight},
    {keys::kD, "D", Control::RunRight},
    {keys::kUp, "Up arrow", Control::Jump},
    {keys::kW, "W", Control::Jump},
    {keys::kSpace, "Space", Control::Jump},
    {keys::kDown, "Down arrow", Control::Attack},
    {keys::kS, "S", Control::Attack},
    {keys::kEscape, "Escape", Control::Pause},
    {keys::kReturn, "Enter", Control::Activate},
};

constexpr struct {
    Control control;
    const char* what;
} kDescriptions[] = {
    {Control::RunLeft, "run left"},
    {Control::RunRight, "run right"},
    {Control::Jump, "jump (held longer, higher; against a wall, climbs it by wall jumps)"},
    {Control::Attack, "throw a star straight ahead"},
    {Control::Pause, "pause and resume a level; in the menus, back (as Backspace)"},
    {Control::Activate, "activate the focused or default button of a menu"},
};

}  // namespace

std::span<const KeyBindings::Binding> KeyBindings::all() {
    return kBindings;
}

KeyBindings::Control KeyBindings::control(int code) {
    auto it = std::find_if(std::begin(kBindings), std::end(kBindings),
                           [code](const Binding& b) { return b.code == code; });
    return it == std::end(kBindings) ? Control::None : it->control;
}

const char* KeyBindings::describe(Control control) {
    for (const auto& d : kDescriptions)
        if (d.control == control) return d.what;
    return "";
}

std::vector<KeyBindings::Line> KeyBindings::lines() {
    std::vector<Line> out;
    for (const auto& d : kDescriptions) {
        std::string keys;
        for (const Binding& b : kBindings) {
            if (b.control != d.control) continue;
            if (!keys.empty()) keys += ", ";
            keys += b.key;
        }
        out.push_back({keys, d.what});
    }
    return out;
}
