/*
 * Keeps a name-to-function map that static initialisers fill and lookups read.
 */
#include "tools/assetgen/Looks.h"

#include <map>

namespace assetgen {
namespace {
// Built on first use, so a static initialiser in another source file finds it ready.
std::map<std::string, LookFn>& table() {
    static std::map<std::string, LookFn> looks;
    return looks;
}
}  // namespace

bool registerLook(const char* name, LookFn fn) {
    table()[name] = fn;
    return true;
}

LookFn findLook(const std::string& name) {
    auto it = table().find(name);
    return it == table().end() ? nullptr : it->second;
}

std::vector<std::string> lookNames() {
    std::vector<std::string> names;
    for (const auto& [name, fn] : table()) names.push_back(name);
    return names;
}

}  // namespace assetgen
