/*
 * Plain colour values, opaque white by default, with float colours reduced to bytes by clamping
 * and rounding.
 */
#pragma once
// Colours: bytes for node colours and vertex data, floats for line colours.

#include <cstdint>

namespace vorn {

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;
    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color4F&) const = default;
    constexpr Color4B toBytes() const {
        // Clamping comes first because converting an out-of-range float to uint8_t is undefined;
        // adding 0.5 rounds to nearest, so 0.5 gives 128, not 127.
        auto q = [](float v) { return static_cast<uint8_t>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0f + 0.5f); };
        return {q(r), q(g), q(b), q(a)};
    }
};

}  // namespace vorn
