/*
 * Compiles the text of a level into a flat list of pieces with positions, edge flags, tags and
 * links, and stops at the first mistake with a SourceError that carries a source line. The parsed
 * source goes through one Compiler, which turns the grid into terrain pieces and each object line
 * into a PlacedObject. Names and fixed tags are collected while objects are placed, so tags can be
 * handed out only after the last object, and links, which are stored as tags, only after that.
 * Terrain pieces come first in the result, then objects in source order.
 */
#include "tools/levelc/LevelCompiler.h"

#include <array>
#include <map>
#include <optional>
#include <string_view>
#include <utility>

#include "game/level/kinds/LevelFacts.h"
#include "game/level/kinds/ObjectKinds.h"
#include "tools/levelc/LevelSource.h"
#include "tools/levelc/SourceError.h"
#include "tools/levelc/Text.h"

namespace levelc {

namespace {

using levelkinds::ObjectKind;
using levelkinds::Param;
using levelkinds::Role;

// Turrets, blades and fireballs carry this node tag whatever their piece says; handing it out as a
// piece tag as well would let a link be mistaken for one of them.
constexpr int kReservedTag = levelkinds::kSharedTag;
// Fixed tags stay well below the numbers a large level hands out, so they read as chosen.
constexpr int kMaxFixedTag = 100000;

// The kinds whose pattern occurs in `frameName`, each pattern once: rows that share a pattern (the
// dragon of world 0 and that of the other worlds) are one kind to a level author.
std::vector<const ObjectKind*> kindsMatching(std::string_view frameName) {
    // Pointers into the kind table are kept for the whole compilation, so objectKinds() must hand
    // out a lasting table and not a temporary copy. Of several rows with one pattern the first
    // stands for them all, so its parameters, links and role are the ones applied.
    std::vector<const ObjectKind*> found;
    for (const ObjectKind& kind : levelkinds::objectKinds()) {
        if (!levelkinds::matches(kind, frameName)) continue;
        bool seen = false;
        for (const ObjectKind* earlier : found) seen |= std::string_view(earlier->pattern) == kind.pattern;
        if (!seen) found.push_back(&kind);
    }
    return found;
}

// The names of a fixed table (links, variants), up to its first empty entry.
template <size_t N>
std::vector<const char*> names(const std::array<const char*, N>& table) {
    std::vector<const char*> out;
    for (const char* name : table)
        if (name) out.push_back(name);
    return out;
}

std::vector<const char*> paramNames(const ObjectKind& kind) {
    std::vector<const char*> out;
    for (const Param& param : kind.params)
        if (param.name) out.push_back(param.name);
    return out;
}

// Only Solid takes part in edge making. Lava and water count as open to their neighbours, so a
// solid cell beside lava gets an edge on that side.
enum class Terrain { Solid, Lava, Water };

// Ties grid cells to level coordinates. Rows count downward from the top of the source text while
// y grows upward from kGroundY. The width is taken from the first row, so there must be at least
// one row and the others must be as wide.
struct Grid {
    const LevelSource& source;
    std::map<char, Terrain> terrain;

    int rows() const { return static_cast<int>(source.grid.size()); }
    int columns() const { return static_cast<int>(source.grid.front().cells.size()); }
    static int centreX(int column) { return kCellSize * column + kCellSize / 2; }
    // The row is flipped here: in a grid of 5 rows, row 4 is the bottom one and gets kGroundY +
    // kCellSize / 2, and row 0 lies four cells higher.
    int centreY(int row) const { return kCellSize * (rows() - 1 - row) + kCellSize / 2 + kGroundY; }

    // Below the bottom row lies the ground line, which counts as solid so that no ceiling is made
    // along it; beside and above the grid lies open air.
    bool solid(int column, int row) const {
        // Tested before the columns, so the ground also runs on past both sides of the grid.
        if (row >= rows()) return true;
        if (row < 0 || column < 0 || column >= columns()) return false;
        char symbol = source.grid[row].cells[column];
        auto found = terrain.find(symbol);
        return found != terrain.end() && found->second == Terrain::Solid;
    }
};

// Sorts a legend frame into one of the three terrains by the text it contains. A frame that
// matches an object kind is refused first, since each cell using it would make an object as well
// as terrain.
Terrain terrainOf(const LegendEntry& entry) {
    const std::string& frame = entry.frameName;
    if (!kindsMatching(frame).empty())
        throw SourceError(entry.line,
                          "'" + frame + "' would also make an object; the grid holds terrain only");
    // The lava and water patterns must be tried before the plain one: both contain 'gr_', so the
    // general test would take them for solid ground.
    if (frame.find("gr_lv") != std::string::npos) return Terrain::Lava;
    if (frame.find("gr_wt") != std::string::npos) return Terrain::Water;
    if (frame.find("gr_") != std::string::npos) return Terrain::Solid;
    throw SourceError(entry.line,
                      "'" + frame +
                          "' is no terrain frame: the grid takes 'gr_' (solid), 'gr_lv' (lava) or "
                          "'gr_wt' (water) frames");
}

// Picks the output name in a fixed order of preference: world and level, then the name given in
// the source, then the file's own stem. World 2, level 5 becomes "2_5". Only the stem is tested
// with isPlainName here.
std::string outputName(const LevelSource& source, const std::string& fileStem) {
    if (source.world) {
        int world = *source.world;
        // Read without a test of its own, so a source that sets the world must set the level too.
        int level = *source.level;
        int lastLevel = LevelFacts::levelsInWorld(world);
        if (lastLevel == 0)
            throw SourceError(source.headerLine, "world " + std::to_string(world) + " does not exist (0 to " +
                                                     std::to_string(LevelFacts::kWorlds - 1) + ")");
        if (!LevelFacts::isLevel(world, level))
            throw SourceError(source.headerLine, "world " + std::to_string(world) + " has levels 1 to " +
                                                     std::to_string(lastLevel) + ", not " +
                                                     std::to_string(level));
        return std::to_string(world) + "_" + std::to_string(level);
    }
    if (!source.name.empty()) return source.name;
    if (!isPlainName(fileStem))
        throw SourceError(1, "the file name '" + fileStem +
                                 "' cannot name the output; add a 'level W L' or 'name NAME' line");
    return fileStem;
}

// Far beyond any level (the ground line ends at x = 30,000,000 and levels are a few thousand points
// high), and small enough that a shift added to a position cannot overflow.
constexpr int kMaxCoordinate = 100000000;

// Reads a setting of the form A,B. The key must be present, because at() throws an exception other
// than SourceError for a missing one; callers look it up first. Without a comma both halves stay
// empty and end in the same error as a half that is no number.
std::pair<int, int> parsePair(const ObjectLine& object, const std::string& key) {
    const std::string& text = object.settings.at(key);
    size_t comma = text.find(',');
    std::optional<int> a =
        comma == std::string::npos ? std::nullopt : toInt(std::string_view(text).substr(0, comma));
    std::optional<int> b =
        comma == std::string::npos ? std::nullopt : toInt(std::string_view(text).substr(comma + 1));
    if (!a || !b)
        throw SourceError(object.line, key + "=" + text + " is not two whole numbers like " + key + "=3,7");
    // Bounding both numbers keeps the later sum in range: a position and a shift at the limit add
    // up to 200,000,000, well inside a 32-bit int.
    if (*a > kMaxCoordinate || *a < -kMaxCoordinate || *b > kMaxCoordinate || *b < -kMaxCoordinate)
        throw SourceError(object.line, key + "=" + text + " lies beyond " + std::to_string(kMaxCoordinate));
    return {*a, *b};
}

// The character's 76 x 96 box with its feet half a cell below the start's point, where the floor under a
// start placed at a cell centre is; what lies inside it would hold or hurt the character at once.
struct StartBox {
    static constexpr int kHalfWidth = 38;
    static constexpr int kHeight = 96;
    int x;
    int y;
    // Whether a square of half side `half` centred at (cx, cy) reaches into the box; touching is not.
    bool overlaps(int cx, int cy, int half) const {
        const int feet = y - kCellSize / 2;
        // Strict comparisons make touching harmless. A cell directly below the start's cell
        // reaches no higher than the feet, so the floor passes. With `half` 0 the test is for a
        // single point: for a start at x = 100, a point at x = 137 can be inside and one at 138 is
        // not.
        return cx + half > x - kHalfWidth && cx - half < x + kHalfWidth && cy + half > feet &&
               cy - half < feet + kHeight;
    }
};

// An object between placement and output. `line` and `kind` point into the parsed source and the
// kind table, which both must outlive it. `linkNames` stays as text until resolveLinks, because a
// link may name an object that comes later in the source.
struct PlacedObject {
    const ObjectLine* line;
    const ObjectKind* kind;
    Piece piece;
    std::vector<std::string> linkNames;
    // A node tag the object asks for (tag=N), which the game looks it up by; 0 for the next free one.
    int fixedTag = 0;
};

// Holds the state of a single compilation. It keeps references to the source and does not copy it,
// and run() both fills the members and moves the finished pieces out of them, so each level needs
// a new Compiler.
class Compiler {
  public:
    explicit Compiler(const LevelSource& source) : source_(source), grid_{source, {}} {}

    // The order of the steps matters. The terrain map must be complete before addTerrain, which
    // looks at neighbouring cells. Roles are checked before the pack rules, which count on a start
    // being there. Tags come before links, and the pieces are moved out last, since resolveLinks
    // still reads the tags of the targets.
    CompiledLevel run(const std::string& fileStem) {
        CompiledLevel level;
        level.outputName = outputName(source_, fileStem);
        if (source_.gridLine == 0) throw SourceError(source_.lastLine, "the level has no grid");
        // Each legend entry is checked, even one whose symbol the grid never uses.
        for (const auto& [symbol, entry] : source_.legend) grid_.terrain[symbol] = terrainOf(entry);
        addTerrain(level.pieces);
        for (const ObjectLine& line : source_.objects) placeObject(line);
        checkRoles();
        // Only a source that names its world is held to the pack rules; one without can leave out
        // the datapad or place objects outside the grid.
        if (source_.world) checkPackRules();
        assignTags(level.pieces);
        resolveLinks();
        for (PlacedObject& object : objects_) level.pieces.push_back(std::move(object.piece));
        return level;
    }

  private:
    // Makes one piece for each cell that is not '.', row by row from the top. A symbol missing
    // from the legend is an error at its own cell, so it does not matter that solid() takes it for
    // open when a neighbour is worked out.
    void addTerrain(std::vector<Piece>& pieces) {
        for (int r = 0; r < grid_.rows(); ++r) {
            const GridRow& row = source_.grid[r];
            for (int c = 0; c < grid_.columns(); ++c) {
                char symbol = row.cells[c];
                if (symbol == '.') continue;
                auto entry = source_.legend.find(symbol);
                if (entry == source_.legend.end())
                    throw SourceError(row.line, std::string("unknown symbol '") + symbol + "' in column " +
                                                    std::to_string(c) + " (not in the legend)");
                Piece piece;
                piece.x = Grid::centreX(c);
                piece.y = grid_.centreY(r);
                // An edge is set only where a solid cell meets something that is not solid, so no
                // edges arise inside a block of ground. Lava and water keep the flags a new Piece
                // has.
                if (grid_.solid(c, r)) {
                    piece.solidBottom = !grid_.solid(c, r + 1);
                    piece.solidLeft = !grid_.solid(c - 1, r);
                    piece.solidRight = !grid_.solid(c + 1, r);
                    piece.solidTop = !grid_.solid(c, r - 1);
                }
                // The four flags form a number from 0 to 15 that picks the frame. A lone solid
                // block in the air gets 1 + 2 + 4 + 8 = 15; on the bottom row the ground line
                // below counts as solid, so it gets 14.
                int edges =
                    piece.solidBottom * 1 + piece.solidLeft * 2 + piece.solidRight * 4 + piece.solidTop * 8;
                piece.frameName = fillEdges(entry->second.frameName, edges);
                pieces.push_back(std::move(piece));
            }
        }
    }

    // Finds the one kind an object's frame stands for. Terrain frames, frames that match no kind,
    // frames that match two patterns and frames without a variant their kind requires are all
    // refused, so the rest of the compiler can rely on a single valid kind.
    const ObjectKind& kindOf(const ObjectLine& line) const {
        const std::string& frame = line.frameName;
        if (frame.find("gr_") != std::string::npos)
            throw SourceError(line.line, "'" + frame + "' is terrain; terrain goes in the grid");
        std::vector<const ObjectKind*> kinds = kindsMatching(frame);
        if (kinds.empty())
            throw SourceError(line.line,
                              "'" + frame + "' is no object the game knows (no kind pattern matches)");
        if (kinds.size() > 1)
            throw SourceError(line.line, "'" + frame + "' matches both " + kinds[0]->pattern + " and " +
                                             kinds[1]->pattern + "; the game would make both");
        if (!levelkinds::hasVariant(*kinds[0], frame))
            throw SourceError(line.line, "'" + frame + "' must carry its variant: one of " +
                                             joined(names(kinds[0]->variants)));
        return *kinds[0];
    }

    // Builds one object from its line: kind and position first, then the remaining settings, then
    // the checks that need all settings, and last the name. The object joins objects_ only when
    // all of this has passed.
    void placeObject(const ObjectLine& line) {
        PlacedObject object{&line, &kindOf(line), {}, {}};
        object.piece.frameName = line.frameName;
        place(line, object.piece);
        for (const auto& [key, value] : line.settings) {
            // These keys have already been used by place(), and must be skipped here or setParam
            // would treat them as parameters.
            if (key == "cell" || key == "at" || key == "shift") continue;
            if (key == "links") {
                object.linkNames = splitLinks(line, value);
                continue;
            }
            if (key == "tag") {
                object.fixedTag = fixedTag(line, *object.kind, value);
                continue;
            }
            setParam(line, *object.kind, key, value, object.piece);
        }
        // A parameter may be left out only if 0 lies within its range. A range of 1 to 5 must
        // therefore be given, while one of -2 to 2 may be omitted.
        for (const Param& entry : object.kind->params)
            if (entry.name && !line.settings.count(entry.name) && !(entry.min <= 0 && 0 <= entry.max))
                throw SourceError(line.line, std::string(object.kind->pattern) + " needs " + entry.name +
                                                 "=N (" + std::to_string(entry.min) + " to " +
                                                 std::to_string(entry.max) + ")");
        // A name of "-" marks an object without a name, which can be repeated but not linked to.
        // For others the map stores the index the object is about to get; an index stays valid
        // when the vector grows, a pointer would not.
        if (line.name != "-") {
            auto [at, added] = names_.emplace(line.name, objects_.size());
            if (!added)
                throw SourceError(line.line, "the name '" + line.name + "' is already used at line " +
                                                 std::to_string(objects_[at->second].line->line));
        }
        objects_.push_back(std::move(object));
    }

    void place(const ObjectLine& line, Piece& piece) const {
        bool byCell = line.settings.count("cell") != 0;
        bool byPoint = line.settings.count("at") != 0;
        // Equal flags mean that both forms or neither were given, and one test refuses both cases.
        if (byCell == byPoint)
            throw SourceError(line.line, "give the position once: cell=COLUMN,ROW or at=X,Y (points)");
        if (byCell) {
            auto [column, row] = parsePair(line, "cell");
            if (column < 0 || column >= grid_.columns() || row < 0 || row >= grid_.rows())
                throw SourceError(line.line, "cell " + std::to_string(column) + "," + std::to_string(row) +
                                                 " is outside the grid (" + std::to_string(grid_.columns()) +
                                                 " columns, " + std::to_string(grid_.rows()) + " rows)");
            piece.x = Grid::centreX(column);
            piece.y = grid_.centreY(row);
        } else {
            std::tie(piece.x, piece.y) = parsePair(line, "at");
        }
        // The shift is added after either form of position. A shifted cell may end up outside the
        // grid, as only the cell itself was checked against it.
        if (line.settings.count("shift")) {
            auto [dx, dy] = parsePair(line, "shift");
            piece.x += dx;
            piece.y += dy;
        }
    }

    // Some objects are found by a fixed node tag (the machine's markers and the lasers its wreck shuts
    // down); only kinds that carry their piece's tag can be given one.
    int fixedTag(const ObjectLine& line, const ObjectKind& kind, const std::string& value) {
        // Rules out kinds whose node would not carry the piece's tag, since the number would then
        // be accepted without having an effect.
        if (kind.tag != levelkinds::TagRule::Piece || kind.defaultZ)
            throw SourceError(line.line,
                              std::string(kind.pattern) + " carries no tag of its own; tag= does not apply");
        std::optional<int> number = toInt(value);
        if (!number || *number < 1 || *number == kReservedTag || *number > kMaxFixedTag)
            throw SourceError(line.line, "tag must be a whole number from 1 to " +
                                             std::to_string(kMaxFixedTag) + " other than " +
                                             std::to_string(kReservedTag) + ", not " + value);
        // Each number is recorded with its line. This catches a second use, and assignTags later
        // reads the same map to keep these numbers out of the automatic ones.
        auto [at, added] = fixedTags_.emplace(*number, line.line);
        if (!added)
            throw SourceError(line.line,
                              "tag " + value + " is already given at line " + std::to_string(at->second));
        return *number;
    }

    // Cuts the value at its commas and keeps the order and any repeats. "a,b" takes "a", moves the
    // start to 2 and takes "b" as the rest.
    static std::vector<std::string> splitLinks(const ObjectLine& line, const std::string& value) {
        std::vector<std::string> names;
        size_t start = 0;
        // The start may equal the length, so a trailing comma yields one more, empty name that is
        // put to isPlainName like the others.
        while (start <= value.size()) {
            size_t comma = value.find(',', start);
            std::string name =
                value.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            if (!isPlainName(name))
                throw SourceError(line.line, "links=" + value + " is not a list of object names");
            names.push_back(name);
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        return names;
    }

    // Stores a parameter in the slot its kind assigns to that name. Both ends of the range are
    // allowed. A key the kind does not know ends in an error that lists what it does take, so a
    // misspelt setting is never dropped silently.
    static void setParam(const ObjectLine& line, const ObjectKind& kind, const std::string& key,
                         const std::string& value, Piece& piece) {
        if (const Param* entry = levelkinds::findParam(kind, key)) {
            std::optional<int> number = toInt(value);
            if (!number || *number < entry->min || *number > entry->max)
                throw SourceError(line.line, key + " must be a whole number from " +
                                                 std::to_string(entry->min) + " to " +
                                                 std::to_string(entry->max) + ", not " + value);
            (entry->slot == 1 ? piece.param1 : entry->slot == 2 ? piece.param2 : piece.param3) = *number;
            return;
        }
        std::string takes = joined(paramNames(kind));
        throw SourceError(line.line, "unknown setting '" + key + "' for " + kind.pattern + " (it takes " +
                                         (takes.empty() ? std::string("no parameters") : takes) +
                                         (levelkinds::takesLinks(kind) ? " and links" : "") + ")");
    }

    // Makes sure that each special role occurs at most once and that a start and an exit exist.
    // Kinds with the plain role may occur any number of times.
    void checkRoles() const {
        // Indexed by the value of Role, so the array must grow if a role with a value above 3 is
        // added.
        const PlacedObject* first[4] = {};
        for (const PlacedObject& object : objects_) {
            Role role = object.kind->role;
            if (role == Role::Plain) continue;
            const PlacedObject*& seen = first[static_cast<int>(role)];
            if (seen)
                throw SourceError(object.line->line, std::string("a second ") + object.kind->pattern +
                                                         "; a level has only one (the first is at line " +
                                                         std::to_string(seen->line->line) + ")");
            seen = &object;
        }
        if (!first[static_cast<int>(Role::Start)])
            throw SourceError(source_.lastLine, "the level has no start (an it_character object)");
        if (!first[static_cast<int>(Role::Exit)])
            throw SourceError(source_.lastLine, "the level has no exit (an it_end object)");
        const PlacedObject& start = *first[static_cast<int>(Role::Start)];
        // Integer division rounds toward zero, so a small negative x would land in column 0; -1
        // keeps it outside the grid. The test of y against kGroundY below does the same for points
        // under the ground line.
        int column = start.piece.x >= 0 ? start.piece.x / kCellSize : -1;
        int row = grid_.rows() - 1 - (start.piece.y - kGroundY) / kCellSize;
        if (start.piece.y >= kGroundY && grid_.solid(column, row))
            throw SourceError(start.line->line, "the start lies inside solid terrain");
    }

    // The levels a player plays hold more than a test fixture needs to: a datapad to find, every object
    // where the level is, and a start the character can stand at.
    void checkPackRules() const {
        const PlacedObject* start = nullptr;
        bool datapad = false;
        for (const PlacedObject& object : objects_) {
            if (object.kind->role == Role::Start) start = &object;
            datapad |= object.kind->role == Role::Datapad;
        }
        // Every level has its datapad, boss arenas too: the last power unlocks only with all of them.
        if (!datapad) throw SourceError(source_.lastLine, "the level has no datapad (an it_datapad object)");
        // Both limits belong to the level, so an object exactly on its right or top border is
        // accepted.
        const int right = grid_.columns() * kCellSize;
        const int top = kGroundY + grid_.rows() * kCellSize;
        for (const PlacedObject& object : objects_) {
            const Piece& p = object.piece;
            if (p.x < 0 || p.x > right || p.y < kGroundY || p.y > top)
                throw SourceError(object.line->line,
                                  "(" + std::to_string(p.x) + ", " + std::to_string(p.y) +
                                      ") lies outside the level (x 0 to " + std::to_string(right) + ", y " +
                                      std::to_string(kGroundY) + " to " + std::to_string(top) + ")");
        }
        // The character's box as it stands on whatever lies under the start's cell.
        const StartBox box{start->piece.x, start->piece.y};
        // Tests each cell that is not empty, so lava and water count here as well as solid ground.
        // checkRoles looks only at the one cell that holds the start's point, while this covers
        // the whole box.
        for (int r = 0; r < grid_.rows(); ++r)
            for (int c = 0; c < grid_.columns(); ++c)
                if (source_.grid[r].cells[c] != '.' &&
                    box.overlaps(Grid::centreX(c), grid_.centreY(r), kCellSize / 2))
                    throw SourceError(start->line->line, "the start overlaps the terrain cell " +
                                                             std::to_string(c) + "," + std::to_string(r));
        // Other objects are tested by their centre point alone, so a large one may still reach
        // into the box from outside. Decoration drawn in the batch is exempt.
        for (const PlacedObject& object : objects_) {
            if (&object == start || object.kind->parent == levelkinds::Parent::DecorBatch) continue;
            if (box.overlaps(object.piece.x, object.piece.y, 0))
                throw SourceError(object.line->line, "'" + object.line->frameName +
                                                         "' overlaps the start (line " +
                                                         std::to_string(start->line->line) + ")");
        }
    }

    // Numbers the pieces from 1 upward, terrain first and then objects, passing over the reserved
    // tag and each fixed one. With tag=2 given to an object, the first three terrain pieces get 1,
    // 3 and 4, as long as none of these is the reserved tag. It must run after all objects are
    // placed, or a fixed tag found later could already be taken.
    void assignTags(std::vector<Piece>& terrain) {
        int next = 1;
        auto take = [&] {
            while (next == kReservedTag || fixedTags_.count(next)) ++next;
            return next++;
        };
        for (Piece& piece : terrain) piece.tag = take();
        // A fixed tag of 0 can stand for none because fixedTag() accepts nothing below 1.
        for (PlacedObject& object : objects_) object.piece.tag = object.fixedTag ? object.fixedTag : take();
    }

    // Replaces the link names of each object with the tags of their targets, in the order written.
    // Since all names and tags are known by now, links may point forward as well as back. The
    // number of links is checked before any name is looked up.
    void resolveLinks() {
        for (PlacedObject& object : objects_) {
            const ObjectKind& kind = *object.kind;
            const int line = object.line->line;
            const int count = static_cast<int>(object.linkNames.size());
            // A kind that takes no links still has to be looked at, or links= on it would go
            // unnoticed.
            if (!levelkinds::takesLinks(kind)) {
                if (count) throw SourceError(line, std::string(kind.pattern) + " takes no links");
                continue;
            }
            const levelkinds::LinkUse& use = kind.links;
            if (count < use.min || count > use.max) {
                std::string range = use.min == use.max
                                        ? "exactly " + std::to_string(use.min)
                                        : std::to_string(use.min) + " to " + std::to_string(use.max);
                throw SourceError(line, std::string(kind.pattern) + " needs " + range +
                                            (use.max == 1 ? " link" : " links") + " (links=NAME,...), not " +
                                            std::to_string(count));
            }
            for (const std::string& name : object.linkNames) {
                auto found = names_.find(name);
                if (found == names_.end())
                    throw SourceError(line, "link to '" + name + "', which is no object of this level");
                const PlacedObject& target = objects_[found->second];
                if (&target == &object) throw SourceError(line, "'" + name + "' links to itself");
                if (!linksTo(kind, *target.kind))
                    throw SourceError(line, wrongTarget(kind, *target.kind, name));
                object.piece.links.push_back(target.piece.tag);
            }
        }
    }

    // Compares the text of the patterns and not the addresses of the kinds, so a target is
    // accepted whichever of the table rows sharing its pattern was picked. Null entries in the
    // target list are skipped.
    static bool linksTo(const ObjectKind& kind, const ObjectKind& target) {
        for (const char* pattern : kind.links.targets)
            if (pattern && std::string_view(target.pattern) == pattern) return true;
        return false;
    }

    static std::string wrongTarget(const ObjectKind& kind, const ObjectKind& target,
                                   const std::string& name) {
        return "link to '" + name + "' (" + target.pattern + "), but " + kind.pattern + " links only to " +
               joined(names(kind.links.targets));
    }

    const LevelSource& source_;
    Grid grid_;
    std::vector<PlacedObject> objects_;
    std::map<std::string, size_t> names_;
    std::map<int, int> fixedTags_;  // tag -> source line
};

}  // namespace

// `source` has to stay alive in this function until run() returns, because the Compiler and its
// grid refer to it. Errors leave as a SourceError, and no partly compiled level is returned.
CompiledLevel compileLevel(const std::string& text, const std::string& fileStem) {
    LevelSource source = LevelSource::parse(text);
    return Compiler(source).run(fileStem);
}

}  // namespace levelc
