// assetgen: writes the default asset pack. Usage:
//   assetgen --manifest DIR --out DIR [--contact-sheets] [generator ...]
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "tools/assetgen/Generator.h"

// Reads the arguments, then runs the chosen generators in table order, whatever order they were
// named in. Returns 0 when each one that ran succeeded, 1 when one reported failure and 2 for a
// bad command line.
int main(int argc, char** argv) {
    assetgen::Context ctx;
    std::set<std::string> only;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option that lacks its value fails the `i + 1 < argc` test, falls through to the last
        // branch and is reported as unknown.
        if (a == "--manifest" && i + 1 < argc)
            ctx.manifestDir = argv[++i];
        else if (a == "--out" && i + 1 < argc)
            ctx.outDir = argv[++i];
        else if (a == "--contact-sheets")
            ctx.contactSheets = true;
        else if (a == "--help" || a == "-h") {
            std::printf(
                "usage: assetgen --manifest DIR --out DIR [--contact-sheets] [generator ...]\ngenerators:");
            for (const auto& g : assetgen::generators()) std::printf(" %s", g.name);
            std::printf("\n");
            return 0;
        } else if (!a.empty() && a[0] != '-')
            only.insert(a);
        else {
            std::fprintf(stderr, "assetgen: unknown argument %s\n", a.c_str());
            return 2;
        }
    }
    if (ctx.manifestDir.empty() || ctx.outDir.empty()) {
        std::fprintf(stderr, "assetgen: --manifest and --out are required\n");
        return 2;
    }
    std::filesystem::create_directories(ctx.outDir);
    auto start = std::chrono::steady_clock::now();
    bool ok = true;
    for (const auto& g : assetgen::generators()) {
        // With no generator named on the command line, `only` is empty and nothing is skipped.
        if (!only.empty() && !only.count(g.name)) continue;
        auto t0 = std::chrono::steady_clock::now();
        bool done = g.run(ctx);
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        std::printf("assetgen: %-10s %s in %.2f s\n", g.name, done ? "done" : "FAILED", s);
        // The generator has already run by now, so one failure does not stop the later ones; it
        // only settles the exit code.
        ok = ok && done;
    }
    double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("assetgen: asset pack generated in %.2f s\n", total);
    return ok ? 0 : 1;
}
