// levelc: compiles level sources (.vls) into the ".vornlevel" files the game loads.
//   levelc --out DIR file.vls ...
// Nothing is written unless every source compiles.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "tools/levelc/LevelWriter.h"

int main(int argc, char** argv) {
    std::string outDir;
    std::vector<std::string> sources;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc) {
            outDir = argv[++i];
        } else if (arg == "--help" || arg == "-h") {
            std::printf("usage: levelc --out DIR file.vls ...\n");
            return 0;
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "levelc: unknown argument %s\n", arg.c_str());
            return 2;
        } else {
            sources.push_back(arg);
        }
    }
    if (outDir.empty()) {
        std::fprintf(stderr, "levelc: --out DIR is required\n");
        return 2;
    }
    if (!levelc::compileFiles(sources, outDir, std::cerr)) return 1;
    std::printf("levelc: %zu level(s) written to %s\n", sources.size(), outDir.c_str());
    return 0;
}
