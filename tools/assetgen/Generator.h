#pragma once
// The asset pack is made by independent generators (art, sounds, music, particles, fonts); each
// registers itself under a name, and `assetgen` runs all of them or the ones named on its command line.

#include <string>
#include <vector>

namespace assetgen {

struct Context {
    std::string manifestDir;  // content/assets
    std::string outDir;       // where the pack is written
    bool contactSheets = false;
};

using GeneratorFn = bool (*)(const Context&);

struct Generator {
    const char* name;
    GeneratorFn run;
};

// Called from a static initialiser in each generator's source file; returns true so it can initialise a bool.
bool registerGenerator(const char* name, GeneratorFn run);
const std::vector<Generator>& generators();

}  // namespace assetgen
