#pragma once
// The object kinds of a level file, in the order the level builder tests every piece against them: the
// frame-name pattern that selects a kind, the class it makes, where the node goes (parent, z-order, node
// tag), the world lists and field it is recorded in, the parameters it reads from the piece's slots and
// the links it takes. The game's builder and tools/levelc read this one table, so that a kind cannot be
// known to one and not the other. Plain data: no engine.

#include <array>
#include <span>
#include <string_view>

namespace levelkinds {

enum class Parent { None, ObjectBatch, TerrainBatch, DecorBatch };

// The node tag a kind's node gets.
enum class TagRule {
    Piece,   // the piece's tag, by which links find it
    Shared,  // kSharedTag whatever the piece says
    None,
};

// The worlds in which a row applies; one pattern can make different classes in different worlds.
enum class WorldRule { Any, WorldZeroOnly, NotWorldZero };

// Pieces a level needs a fixed number of: the compiler counts them.
enum class Role { Plain, Start, Exit, Datapad };

// The node tag that turrets, laser turrets, blades and fireballs share.
inline constexpr int kSharedTag = 555;
// Objects with a link table hold this many links; a piece's links past it are ignored.
inline constexpr int kMaxLinks = 50;
// Large enough for any parameter a level needs, small enough that tile arithmetic cannot overflow.
inline constexpr int kBig = 100000;

struct Param {
    const char* name = nullptr;  // the key a level source writes, e.g. "fireRate"; none: unused entry
    int slot = 0;                // 1, 2 or 3: which of param1..param3 it is read from
    int min = 0;
    int max = 0;
    // The object divides by it: the compiler refuses values below 1, the game takes 1 instead.
    bool divisor = false;
};

struct LinkUse {
    std::array<const char*, 8> targets{};  // patterns of the kinds the links name; none: takes no links
    int min = 0;
    int max = 0;
};

struct ObjectKind {
    const char* pattern;              // substring of the frame name that selects the kind
    const char* className = nullptr;  // the class it makes; none: a plain sprite of the frame (or nothing)
    WorldRule worlds = WorldRule::Any;
    Parent parent = Parent::ObjectBatch;  // None: the piece makes no node at all
    int z = 0;
    bool defaultZ = false;  // added without a z-order or tag (z-order 0, no tag)
    TagRule tag = TagRule::Piece;
    std::array<const char*, 2> lists{};  // the world lists the node joins, in this order
    const char* field = nullptr;         // the world field it is recorded in (the later piece wins)
    std::array<Param, 3> params{};
    LinkUse links{};
    const char* animation = nullptr;     // looping animation started on the node
    bool animationKeepsActions = false;  // started without stopping the node's other actions
    bool hidden = false;
    Role role = Role::Plain;
    std::array<const char*, 4> variants{};  // the frame name must also carry one of these; none: any
};

// Every kind, in the builder's order; decoration ("vill_") is the last row.
std::span<const ObjectKind> objectKinds();

bool matches(const ObjectKind& kind, std::string_view frameName);
bool appliesInWorld(const ObjectKind& kind, int world);
bool takesLinks(const ObjectKind& kind);
// The row's parameter called `name`, or none.
const Param* findParam(const ObjectKind& kind, std::string_view name);
// Whether `frameName` carries one of the kind's variants (always, for kinds without variants).
bool hasVariant(const ObjectKind& kind, std::string_view frameName);

// The value of `param` in a piece with slots param1..param3.
int slotValue(const Param& param, int param1, int param2, int param3);
// The value the game uses: a divisor below 1 becomes 1, and `clamped` says so.
int usableValue(const Param& param, int value, bool& clamped);

}  // namespace levelkinds
