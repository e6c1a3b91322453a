#include "tools/assetgen/Generator.h"

#include <algorithm>
#include <cstring>

namespace assetgen {
namespace {
std::vector<Generator>& registry() {
    static std::vector<Generator> all;
    return all;
}
}  // namespace

bool registerGenerator(const char* name, GeneratorFn run) {
    auto& all = registry();
    all.push_back({name, run});
    // Registration order depends on link order; run in name order so that two builds behave alike.
    std::sort(all.begin(), all.end(),
              [](const Generator& a, const Generator& b) { return std::strcmp(a.name, b.name) < 0; });
    return true;
}

const std::vector<Generator>& generators() {
    return registry();
}

}  // namespace assetgen
