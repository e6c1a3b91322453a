#pragma once
// The desktop keys the game answers, as one table: each key's virtual-key code, its name, and the
// control it works. The HUD acts on it, and the runner's --help and the README list it.

#include <span>
#include <string>
#include <vector>

class KeyBindings {
  public:
    enum class Control { None, RunLeft, RunRight, Jump, Attack, Pause, Activate };

    struct Binding {
        int code;  // desktop virtual-key code
        const char* key;
        Control control;
    };

    static std::span<const Binding> all();
    // The control of a key code; None for keys the game has no use for.
    static Control control(int code);
    // What a control does, in a player's words.
    static const char* describe(Control control);
    // One line per control, in the table's order: its keys ("Left arrow, A") and what it does.
    struct Line {
        std::string keys;
        const char* what;
    };
    static std::vector<Line> lines();
};
