// Fuzzes the level reader: any bytes as a level file must give either a level whose every piece reads
// or a refusal, never a crash, a leak or undefined behaviour.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "game/level/LevelFile.h"
#include "game/level/Piece.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        vorn::setLogEcho(false);
        return true;
    }();
    (void)quiet;

    const std::string text(reinterpret_cast<const char*>(data), size);
    vorn::RefPtr<vorn::Value> level = LevelFile::parse(text, "fuzz.vornlevel");
    if (!level) return 0;
    // An accepted level is one the builder can walk without a second thought.
    const vorn::Value& pieces = level->get("pieces");
    Piece piece;
    std::string problem;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (!Piece::read(pieces.at(i), piece, problem)) __builtin_trap();
    }
    return 0;
}
