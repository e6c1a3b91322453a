#pragma once
// Desktop virtual-key codes, the values the game's key entry points take (letters are their capitals).

namespace vorn::keys {

inline constexpr int kBackspace = 0x08;
inline constexpr int kTab = 0x09;
inline constexpr int kReturn = 0x0D;
inline constexpr int kShift = 0x10;
inline constexpr int kControl = 0x11;
inline constexpr int kEscape = 0x1B;
inline constexpr int kSpace = 0x20;
inline constexpr int kLeft = 0x25;
inline constexpr int kUp = 0x26;
inline constexpr int kRight = 0x27;
inline constexpr int kDown = 0x28;
inline constexpr int k0 = 0x30;  // '0'..'9' follow on
inline constexpr int kA = 0x41;  // 'A'..'Z' follow on
inline constexpr int kD = 0x44;
inline constexpr int kP = 0x50;
inline constexpr int kS = 0x53;
inline constexpr int kW = 0x57;
inline constexpr int kZ = 0x5A;
inline constexpr int kF1 = 0x70;  // F1..F12 follow on

inline constexpr int letter(char c) {
    return c >= 'a' && c <= 'z' ? c - 'a' + kA : c;
}

}  // namespace vorn::keys
