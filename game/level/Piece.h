#pragma once
// One entry of a level file: twelve values read by position.

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace vorn {
class Value;
}

struct Piece {
    static constexpr int kFieldCount = 12;
    // The largest magnitude of any number in a piece (coordinates in points, parameters, tags, links).
    // A level a million points across is already far beyond any made; beyond it, a position turned
    // float and back would no longer come back as an int.
    static constexpr int kMaxMagnitude = 1000000;

    int tag = 0;
    int param1 = 0;
    int param2 = 0;
    int param3 = 0;
    std::string frameName;
    int x = 0;
    int y = 0;
    bool solidBottom = false;
    bool solidLeft = false;
    bool solidRight = false;
    bool solidTop = false;
    std::vector<int> links;

    vorn::Vec2 position() const { return {float(x), float(y)}; }
    bool has(const char* pattern) const { return frameName.find(pattern) != std::string::npos; }

    // Reads a piece record. On a malformed record (or a number beyond kMaxMagnitude), returns false and
    // says what is wrong in `problem` (for the log line), leaving `out` unspecified.
    static bool read(const vorn::Value& record, Piece& out, std::string& problem);
};
