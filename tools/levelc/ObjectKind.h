#pragma once
// What the game makes of an object piece, told by a substring of its frame name: which parameter
// slots it reads (under the names a level author writes), what its links must point at, and whether
// it is one of the pieces a level needs exactly once.

#include <string_view>
#include <vector>

namespace levelc {

enum class Role { Plain, Start, Exit, Datapad };

struct ParamSpec {
    const char* name;  // the key a source writes, e.g. "fireRate"
    int slot;          // 1, 2 or 3: which of param1..param3 it fills
    int min;
    int max;
};

struct ObjectKind {
    const char* pattern;  // substring of the frame name that selects this kind in the game
    Role role;
    std::vector<ParamSpec> params;
    std::vector<const char*> linkTargets;  // patterns of the kinds its links may name; empty: no links
    int minLinks;                          // links it needs at least
    int maxLinks;
    std::vector<const char*> variants;  // the frame name must also contain one of these; empty: any
};

// The game reads at most this many links of a piece; more would be dropped silently.
inline constexpr int kMaxLinks = 50;

// Every kind the level builder recognises, decoration included, in the builder's order.
const std::vector<ObjectKind>& objectKinds();

// The kinds whose pattern occurs in `frameName` (the game creates one thing per match).
std::vector<const ObjectKind*> kindsMatching(std::string_view frameName);

// Whether `frameName` carries one of the variants its kind needs (always, for kinds without variants).
bool hasVariant(const ObjectKind& kind, std::string_view frameName);

}  // namespace levelc
