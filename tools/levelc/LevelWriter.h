#pragma once
// Writes compiled levels as the JSON the game reads, all or nothing: every file goes to a temporary
// name first and is renamed into place only once all of them are written.

#include <ostream>
#include <string>
#include <vector>

#include "tools/levelc/LevelCompiler.h"

namespace levelc {

// {"pieces": [[tag, param1, param2, param3, frameName, x, y, solidBottom, solidLeft, solidRight,
// solidTop, [links]], ...]}, one piece a line.
std::string toJson(const CompiledLevel& level);

// Compiles every source and, only when all of them compile and no two write the same file, writes
// "<outputName>.vornlevel" for each into `outDir`. Faults go to `errors` as "path:line: message".
bool compileFiles(const std::vector<std::string>& sourcePaths, const std::string& outDir,
                  std::ostream& errors);

}  // namespace levelc
