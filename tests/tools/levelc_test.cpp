// The level compiler: the exact pieces a source gives, and that a faulty source is reported at its
// line with nothing written.
#include <cjson/cJSON.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "game/level/LevelBuilder.h"
#include "game/level/kinds/ObjectKinds.h"
#include "tools/assetgen/Manifest.h"
#include "tools/levelc/LevelCompiler.h"
#include "tools/levelc/LevelWriter.h"
#include "tools/levelc/SourceError.h"

namespace fs = std::filesystem;
using levelc::compileLevel;

namespace {

// Gives each test its own directory and deletes it with everything inside when the object goes out
// of scope. That also covers a test cut short by a failed ASSERT, which returns from the test body
// and so still runs the destructor.
class TempDir {
  public:
    TempDir() {
        // mkdtemp replaces the six X characters in the buffer it is handed, so the pattern has to
        // be a writable string of its own and not a literal.
        std::string pattern = (fs::temp_directory_path() / "levelc_test_XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempDir() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }
    // A file of the same name is replaced, which the rebuild test uses to turn a good source into
    // a faulty one. The stream is a temporary, closed at the end of its statement, so the text is
    // on disk before the path is returned.
    fs::path write(const std::string& name, const std::string& text) const {
        fs::path file = path_ / name;
        std::ofstream(file) << text;
        return file;
    }
    // A subdirectory that does not exist gives an empty set, so a test for "nothing written" holds
    // whether or not the compiler got as far as creating the output directory.
    std::set<std::string> entries(const std::string& sub) const {
        std::set<std::string> names;
        if (fs::exists(path_ / sub))
            for (const auto& entry : fs::directory_iterator(path_ / sub))
                names.insert(entry.path().filename());
        return names;
    }

  private:
    fs::path path_;
};

// Turns a piece into one line of text, so that a failed comparison prints both pieces in full. The
// fields come in the order of a JSON row, but the four edge flags run together: a tile solid at
// the bottom, right and top shows 1011.
std::string describe(const Piece& p) {
    std::ostringstream out;
    out << '[' << p.tag << ", " << p.param1 << ", " << p.param2 << ", " << p.param3 << ", " << p.frameName
        << ", " << p.x << ", " << p.y << ", " << p.solidBottom << p.solidLeft << p.solidRight << p.solidTop
        << ", [";
    for (int link : p.links) out << link << ' ';
    out << "]]";
    return out.str();
}

// The flags are taken in the order bottom, left, right, top, the same order as the mask bits 1, 2,
// 4, 8 and the JSON row. Parameters and links keep the defaults of Piece.
Piece tile(int tag, const char* frame, int x, int y, bool bottom, bool left, bool right, bool top) {
    Piece p;
    p.tag = tag;
    p.frameName = frame;
    p.x = x;
    p.y = y;
    p.solidBottom = bottom;
    p.solidLeft = left;
    p.solidRight = right;
    p.solidTop = top;
    return p;
}

// An object has no solid edges. Links come before the parameters in the argument list, so an
// object with parameters but no links must pass an empty list first, as the turret and the lift
// below do.
Piece object(int tag, const char* frame, int x, int y, std::vector<int> links = {}, int p1 = 0, int p2 = 0,
             int p3 = 0) {
    Piece p = tile(tag, frame, x, y, false, false, false, false);
    p.links = std::move(links);
    p.param1 = p1;
    p.param2 = p2;
    p.param3 = p3;
    return p;
}

// Grid of three rows: the bottom row stands on the ground line (y 72..108, centre 90).
const char* kSmallLevel = R"(# a ledge, an overhang with water beside it, and lava in a dip
name small
legend # gr_0_1_{edges}.png
legend ~ gr_wt.png
legend ^ gr_lv.png
grid
.##~
.#..
^##.
end
object start it_character.png cell=0,0
object door  it_end.png       cell=3,2 shift=0,18
object t1    it_teleporter_1.png at=500,300 links=t2
object t2    it_teleporter_1.png cell=0,1 links=t1
object -     da_turret.png    cell=3,0 fireRate=2 missileSpeed=20 baseRotation=-90
object lift  it_platform_v.png cell=0,1 down=1 up=4 speed=2
)";

// Cell (1,0) is at x = 36 * 1 + 18 = 54 and y = 36 * 2 + 18 + 72 = 162. Its left and top edges are
// open, so the mask is 2 + 8 = 10. The door's cell 3,2 has its centre at 126,90 and the shift of
// 0,18 lifts it to 126,108. The first teleporter links to one declared after it, so names must be
// resolved only once every object has its tag.
TEST(LevelCompiler, GivesTerrainRowByRowThenObjectsInSourceOrderWithEdgesFromNeighbours) {
    // The second argument is the fallback name. The source has a name line, which must win over
    // it.
    levelc::CompiledLevel level = compileLevel(kSmallLevel, "ignored");
    EXPECT_EQ(level.outputName, "small");
    // x = 36 c + 18, y = 36 (rows - 1 - r) + 18 + 72. An edge is solid where the neighbour is not
    // solid terrain (water and lava count as open); below the bottom row the ground counts as solid.
    const std::vector<Piece> expected = {
        // {edges} becomes the edge mask: 1 bottom, 2 left, 4 right, 8 top.
        tile(1, "gr_0_1_10.png", 54, 162, false, true, false, true),  // (1,0): tile below, open left
        tile(2, "gr_0_1_13.png", 90, 162, true, false, true, true),   // (2,0): water right, air below
        tile(3, "gr_wt.png", 126, 162, false, false, false, false),   // water: never solid
        tile(4, "gr_0_1_6.png", 54, 126, false, true, true, false),   // (1,1): tiles above and below
        tile(5, "gr_lv.png", 18, 90, false, false, false, false),     // lava: never solid
        tile(6, "gr_0_1_2.png", 54, 90, false, true, false, false),   // (1,2): lava left, ground below
        tile(7, "gr_0_1_12.png", 90, 90, false, false, true, true),   // (2,2): air above and right
        object(8, "it_character.png", 18, 162),
        object(9, "it_end.png", 126, 108),
        object(10, "it_teleporter_1.png", 500, 300, {11}),
        object(11, "it_teleporter_1.png", 18, 126, {10}),
        object(12, "da_turret.png", 126, 162, {}, 20, 2, -90),
        object(13, "it_platform_v.png", 18, 126, {}, 1, 2, 4),
    };
    // The loop indexes both lists by the expected size, so a different count has to stop the test
    // here.
    ASSERT_EQ(level.pieces.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(describe(level.pieces[i]), describe(expected[i]));
}

// Two rows are compared as exact text, which pins spacing and field order; the whole output is
// then parsed to check that each row has the right shape and belongs to the right piece.
TEST(LevelCompiler, WritesTheJsonTheGameReads) {
    levelc::CompiledLevel level = compileLevel(kSmallLevel, "ignored");
    std::string json = levelc::toJson(level);
    // The tile at column 2, row 0: no parameters, solid at the bottom, right and top, open at the
    // left, and an empty link list.
    EXPECT_NE(json.find("[2, 0, 0, 0, \"gr_0_1_13.png\", 90, 162, 1, 0, 1, 1, []]"), std::string::npos)
        << json;
    // The turret's settings appear by slot and not in source order: the source gives fireRate=2
    // first, yet missileSpeed=20 takes the first slot.
    EXPECT_NE(json.find("[12, 20, 2, -90, \"da_turret.png\", 126, 162, 0, 0, 0, 0, []]"), std::string::npos);

    cJSON* root = cJSON_Parse(json.c_str());
    ASSERT_NE(root, nullptr);
    cJSON* pieces = cJSON_GetObjectItemCaseSensitive(root, "pieces");
    ASSERT_TRUE(cJSON_IsArray(pieces));
    ASSERT_EQ(cJSON_GetArraySize(pieces), static_cast<int>(level.pieces.size()));
    int i = 0;
    // cJSON keeps array items as a linked list, so following next avoids a search from the start
    // for each row. The counter moves in step and stays within level.pieces because the sizes were
    // found equal above.
    for (cJSON* piece = pieces->child; piece; piece = piece->next, ++i) {
        ASSERT_EQ(cJSON_GetArraySize(piece), 12) << "piece " << i;
        for (int k = 0; k < 12; ++k) {
            cJSON* field = cJSON_GetArrayItem(piece, k);
            // Field 4 is the frame name and field 11 the link list; the other ten are numbers.
            // That includes the solid flags: a JSON true or false would fail cJSON_IsNumber.
            bool right = k == 4    ? cJSON_IsString(field)
                         : k == 11 ? cJSON_IsArray(field)
                                   : cJSON_IsNumber(field);
            EXPECT_TRUE(right) << "piece " << i << " field " << k;
        }
        EXPECT_EQ(cJSON_GetArrayItem(piece, 0)->valueint, level.pieces[i].tag);
        // Only the number of links is compared here; that links carry the right tags is checked on
        // the compiled pieces in the other tests.
        EXPECT_EQ(cJSON_GetArraySize(cJSON_GetArrayItem(piece, 11)),
                  static_cast<int>(level.pieces[i].links.size()));
    }
    cJSON_Delete(root);
}

// A level line gives world and number joined by an underscore, a name line gives its word
// unchanged, and a source with neither takes the name passed in.
TEST(LevelCompiler, NamesTheOutputFromTheHeaderOrTheFileName) {
    // The same body is used under a level line, where the pack's rules apply, so it has a datapad
    // inside the grid and a start with free cells around it, standing on the ground row.
    const std::string body =
        "legend # gr_0_1_1.png\ngrid\n......\n......\n......\n######\nend\n"
        "object s it_character.png cell=0,2\nobject e it_end.png cell=5,2\nobject d it_datapad.png "
        "cell=3,0\n";
    EXPECT_EQ(compileLevel("level 0 3\n" + body, "whatever").outputName, "0_3");
    EXPECT_EQ(compileLevel("level 2 30\n" + body, "whatever").outputName, "2_30");
    EXPECT_EQ(compileLevel("name fixture_x\n" + body, "whatever").outputName, "fixture_x");
    EXPECT_EQ(compileLevel(body, "fixture_flat").outputName, "fixture_flat");
}

// The grid is 600 cells wide so that the numbering runs past 555 while terrain is still being
// tagged. The 600 tiles and 2 objects take 1 to 554 and then 556 to 603, which is 554 + 48 = 602
// tags.
TEST(LevelCompiler, TagsAreUniqueAndSkipTheTagTurretsAndBladesShare) {
    std::string source = "name wide\nlegend # gr_0_1_1.png\ngrid\n" + std::string(600, '.') + "\n" +
                         std::string(600, '#') +
                         "\nend\nobject s it_character.png cell=0,0\n"
                         "object e it_end.png cell=599,0\n";
    levelc::CompiledLevel level = compileLevel(source, "wide");
    std::set<int> tags;
    for (const Piece& p : level.pieces) {
        EXPECT_GT(p.tag, 0);
        EXPECT_NE(p.tag, 555);
        // insert reports false in second when the value was already in the set, which is how a
        // repeated tag shows up.
        EXPECT_TRUE(tags.insert(p.tag).second) << "tag " << p.tag << " given twice";
    }
    EXPECT_EQ(level.pieces.back().tag, 603);  // 602 pieces numbered from 1, one number left out
}

// The machine's markers and the lasers its wreck shuts down are found by fixed tags; the rest are
// numbered around them.
TEST(LevelCompiler, AnObjectCanFixItsTagAndTheOthersAreNumberedAroundIt) {
    // The start comes before both objects that fix a tag. After the tiles take 1 and 2 it must
    // pass over 3 and 4 and get 5, so the compiler has to know all fixed tags before it hands out
    // the first free one. The exit and the switch then get 6 and 7.
    const std::string source =
        "name tags\nlegend # gr_0_1_1.png\ngrid\n##\nend\n"
        "object s it_character.png at=0,200\n"
        "object gate it_laser_base_2.png at=10,72 tag=4\n"
        "object - it_camera_4.png at=20,300 tag=3\n"
        "object e it_end.png at=30,72\n"
        "object - it_laser_switch.png at=40,72 links=gate\n";
    levelc::CompiledLevel level = compileLevel(source, "tags");
    std::vector<int> tags;
    for (const Piece& p : level.pieces) tags.push_back(p.tag);
    EXPECT_EQ(tags, (std::vector<int>{1, 2, 5, 4, 3, 6, 7}));
    EXPECT_EQ(level.pieces.back().links, std::vector<int>{4}) << "links name the fixed tag";
}

// Settings are matched by name, so their order in the source does not matter. The laser turret
// shows it: angle A is written first and lands in the third slot, angle B in the first and the
// duration in the second.
TEST(LevelCompiler, ParametersGoToTheirSlotsByName) {
    const std::string head =
        "name p\nlegend # gr_0_1_1.png\ngrid\n...\n###\nend\n"
        "object s it_character.png cell=0,0\nobject e it_end.png cell=2,0\n";
    // One object line and the three parameter values it must produce. A slot that no setting fills
    // is expected to be 0, as with the mine, whose only setting goes to the second slot. The last
    // platform leaves out down and up, which is allowed, unlike a mine without its fuseSpeed.
    struct Case {
        const char* line;
        int p1, p2, p3;
    };
    const Case cases[] = {
        {"object - da_laser_turret.png at=0,0 sweepAngleA=10 sweepAngleB=80 sweepDuration=3", 80, 3, 10},
        {"object - it_fireball.png at=0,0 jumpSpeed=4 jumpInterval=2 jumpHeight=3", 4, 2, 3},
        {"object - it_trampoline.png at=0,0 strength=10", 10, 0, 0},
        {"object - it_mine_2.png at=0,0 fuseSpeed=2", 0, 2, 0},
        {"object - it_falling_1.png at=0,0 dropSpeed=20", 0, 20, 0},
        {"object - da_enemy_0_0_0.png at=0,0 speed=2", 0, 2, 0},
        {"object - it_platform_h.png at=0,0 left=2 right=5 speed=3", 2, 3, 5},
        {"object - it_platform_v.png at=0,0 speed=0", 0, 0, 0},
    };
    for (const Case& c : cases) {
        levelc::CompiledLevel level = compileLevel(head + c.line + "\n", "p");
        // Objects follow the terrain in source order, so the line appended last is the last piece.
        const Piece& p = level.pieces.back();
        EXPECT_EQ(std::make_tuple(p.param1, p.param2, p.param3), std::make_tuple(c.p1, c.p2, c.p3)) << c.line;
    }
}

// Each fault with the line it is reported at and the words that must be in the message.
struct Fault {
    // Printed with a failure to tell which case it was; it plays no part in the comparison.
    const char* what;
    std::string source;
    // Counted from 1 and compared exactly, so a case has to be recounted when lines are added
    // above the faulty one.
    int line;
    // Any part of the error text is enough, so a case can quote just the words that set its fault
    // apart from others.
    const char* message;
};

// The first line, "name f" with its newline, is 7 characters long. The world and level range cases
// cut it off with substr(7) to put a level line in its place, so changing this name means changing
// them too.
const std::string kHead = "name f\nlegend # gr_0_1_1.png\ngrid\n....\n####\nend\n";              // lines 1-6
// There is no datapad here. Sources headed by a name line compile without one, so these two
// objects are the least that makes kHead a complete level.
const std::string kEnds = "object s it_character.png cell=0,0\nobject e it_end.png cell=3,0\n";  // lines 7-8

// 51 laser bases (lines 9-59) and a switch linking all of them, one more than the game reads.
std::string fiftyOneLinks() {
    std::string source = kHead + kEnds;
    std::string links;
    for (int i = 0; i < 51; ++i) {
        source += "object b" + std::to_string(i) + " it_laser_base_1_L.png at=0,0\n";
        // The comma goes before each name except the first, giving b0,b1 and so on up to b50 with
        // none left over at the end.
        links += (i ? "," : "") + std::string("b") + std::to_string(i);
    }
    return source + "object - it_laser_switch.png at=0,0 links=" + links + "\n";
}

// A level of the pack (lines 1-8) with its start, exit and datapad (lines 9-11): the pack's own rules
// apply to it.
const std::string kPackHead =
    "level 1 1\nlegend # gr_1_1_{edges}.png\ngrid\n........\n........\n........\n########\nend\n";
// The centre is at x 54, y 126, in the row above the ground row. The space checked for the start
// is larger than one cell: terrain in cell 1,0, whose lower edge is at y 180, and in cell 2,2,
// whose left edge is at x 72, both count as overlaps in the cases below.
const std::string kPackStart = "object s it_character.png cell=1,2\n";
const std::string kPackRest = "object e it_end.png cell=7,2\nobject d it_datapad.png cell=4,0\n";

std::vector<Fault> faults() {
    // A missing start, exit, datapad or grid has no line of its own and is expected at the last
    // line of the source, while an unclosed grid is expected at the line that opens it. The pack
    // bounds come from the grid: 8 columns of 36 end at x 288, and 4 rows of 36 above the ground
    // line at 72 end at y 216.
    return {
        {"pack level without a datapad", kPackHead + kPackStart + "object e it_end.png cell=7,2\n", 10,
         "no datapad"},
        {"pack object outside the level",
         kPackHead + kPackStart + kPackRest + "object - it_warp.png at=300,200\n", 12,
         "lies outside the level (x 0 to 288, y 72 to 216)"},
        {"pack object under the ground",
         kPackHead + kPackStart + kPackRest + "object - it_warp.png at=100,60\n", 12, "outside the level"},
        {"pack start under a ledge",
         "level 1 1\nlegend # gr_1_1_{edges}.png\ngrid\n.#......\n........\n........\n########\nend\n" +
             kPackStart + kPackRest,
         9, "the start overlaps the terrain cell 1,0"},
        {"pack start beside a wall",
         "level 1 1\nlegend # gr_1_1_{edges}.png\ngrid\n........\n........\n..#.....\n########\nend\n" +
             kPackStart + kPackRest,
         9, "overlaps the terrain cell 2,2"},
        {"pack start on a mine",
         kPackHead + kPackStart + kPackRest + "object - it_mine_1.png cell=1,2 shift=30,0 fuseSpeed=1\n", 12,
         "'it_mine_1.png' overlaps the start (line 9)"},
        {"unknown grid symbol", "name f\nlegend # gr_0_1_1.png\ngrid\n..x.\n####\nend\n" + kEnds, 4,
         "unknown symbol 'x' in column 2"},
        {"ragged grid", "name f\nlegend # gr_0_1_1.png\ngrid\n...\n####\nend\n" + kEnds, 5, "cells wide"},
        {"unclosed grid", "name f\nlegend # gr_0_1_1.png\ngrid\n....\n####\n", 3, "no closing 'end'"},
        {"spaces in a row", "name f\nlegend # gr_0_1_1.png\ngrid\n.. .\n", 4, "hold no spaces (column 2)"},
        {"no grid", "name f\n" + kEnds, 3, "no grid"},
        {"object frame in the legend", "name f\nlegend # it_end.png\ngrid\n....\n####\nend\n" + kEnds, 2,
         "grid holds terrain only"},
        {"legend frame that is no terrain", "name f\nlegend # rock.png\ngrid\n....\n####\nend\n" + kEnds, 2,
         "no terrain frame"},
        {"symbol defined twice", "name f\nlegend # gr_0_1_1.png\nlegend # gr_0_1_2.png\n", 3,
         "already defined at line 2"},
        {"misspelt edge placeholder", "name f\nlegend # gr_0_1_{edge}.png\n", 2, "not a frame name"},
        {"unsafe frame name", kHead + "object - ../../etc/passwd.png at=0,0\n" + kEnds, 7,
         "not a frame name"},
        {"unknown directive", kHead + "objekt s it_character.png cell=0,0\n", 7,
         "unknown directive 'objekt'"},
        {"no start", kHead + "object e it_end.png cell=3,0\n", 7, "no start"},
        {"no exit", kHead + "object s it_character.png cell=0,0\n", 7, "no exit"},
        {"two starts", kHead + kEnds + "object s2 it_character.png cell=1,0\n", 9,
         "second it_character; a level has only one (the first is at line 7)"},
        {"two datapads",
         kHead + kEnds + "object - it_datapad.png cell=1,0\nobject - it_datapad.png cell=2,0\n", 10,
         "second it_datapad"},
        {"start inside terrain", kHead + "object s it_character.png cell=0,1\nobject e it_end.png cell=3,0\n",
         7, "inside solid terrain"},
        {"unknown object", kHead + kEnds + "object - it_teleportr_1.png at=0,0\n", 9,
         "no object the game knows"},
        {"terrain as an object", kHead + kEnds + "object - gr_0_1_1.png at=0,0\n", 9,
         "terrain goes in the grid"},
        {"two kinds in one name", kHead + kEnds + "object - da_enemy_2_2_spawn.png at=0,0\n", 9,
         "matches both da_enemy_2_2 and enemy_2_2_spawn"},
        {"laser base without direction", kHead + kEnds + "object - it_laser_base.png at=0,0\n", 9,
         "must carry its variant"},
        {"no position", kHead + kEnds + "object - it_warp.png\n", 9, "give the position once"},
        {"two positions", kHead + kEnds + "object - it_warp.png cell=1,1 at=3,3\n", 9,
         "give the position once"},
        {"cell outside the grid", kHead + kEnds + "object - it_warp.png cell=4,0\n", 9, "outside the grid"},
        {"bad pair", kHead + kEnds + "object - it_warp.png at=3\n", 9, "not two whole numbers"},
        {"position beyond reach", kHead + kEnds + "object - it_warp.png at=-2147483648,0\n", 9,
         "lies beyond"},
        {"name used twice", kHead + kEnds + "object s it_warp.png at=0,0\n", 9, "already used at line 7"},
        {"unknown parameter", kHead + kEnds + "object - it_mine_1.png at=0,0 fuseSpeed=1 fuse=2\n", 9,
         "unknown setting 'fuse' for it_mine (it takes fuseSpeed)"},
        {"parameter out of range", kHead + kEnds + "object - da_turret.png at=0,0 fireRate=0\n", 9,
         "fireRate must be a whole number from 1"},
        {"a sweep that takes no time",
         kHead + kEnds +
             "object - da_laser_turret_1.png at=0,0 sweepAngleB=10 sweepDuration=0 sweepAngleA=80\n",
         9, "sweepDuration must be a whole number from 1"},
        {"a missile with no time to fly",
         kHead + kEnds + "object - da_turret_1.png at=0,0 missileSpeed=60 fireRate=1 baseRotation=0\n", 9,
         "missileSpeed must be a whole number from 0 to 59"},
        {"a fireball that never leaps",
         kHead + kEnds + "object - it_fireball.png at=0,0 jumpSpeed=0 jumpInterval=1 jumpHeight=1\n", 9,
         "jumpSpeed must be a whole number from 1"},
        {"a fuse that never burns", kHead + kEnds + "object - it_mine_2.png at=0,0 fuseSpeed=0\n", 9,
         "fuseSpeed must be a whole number from 1"},
        {"a weight that never falls", kHead + kEnds + "object - it_falling_1.png at=0,0 dropSpeed=-1\n", 9,
         "dropSpeed must be a whole number from 1"},
        {"an enemy that never turns", kHead + kEnds + "object - da_enemy_2_1.png at=0,0 speed=0\n", 9,
         "speed must be a whole number from 1"},
        {"parameter not a number", kHead + kEnds + "object - it_trampoline.png at=0,0 strength=high\n", 9,
         "strength must be a whole number"},
        {"missing required parameter", kHead + kEnds + "object - it_mine_1.png at=0,0\n", 9,
         "it_mine needs fuseSpeed=N"},
        {"link to no object", kHead + kEnds + "object t it_teleporter_1.png at=0,0 links=u\n", 9,
         "link to 'u', which is no object"},
        {"link to the wrong kind",
         kHead + kEnds + "object w it_warp.png at=0,0\nobject - it_laser_switch.png at=0,0 links=w\n", 10,
         "it_laser_switch links only to it_laser_base"},
        {"links on a kind that takes none", kHead + kEnds + "object - it_warp.png at=0,0 links=s\n", 9,
         "it_warp takes no links"},
        {"teleporter without partner", kHead + kEnds + "object - it_teleporter_1.png at=0,0\n", 9,
         "needs exactly 1 link (links=NAME,...), not 0"},
        {"more links than the game reads", fiftyOneLinks(), 60,
         "needs 1 to 50 links (links=NAME,...), not 51"},
        {"a tag given twice",
         kHead + kEnds + "object - it_camera_1.png at=0,0 tag=208\nobject - it_camera_1.png at=0,0 tag=208\n",
         10, "tag 208 is already given at line 9"},
        {"the tag blades share", kHead + kEnds + "object - it_camera_1.png at=0,0 tag=555\n", 9,
         "tag must be a whole number from 1"},
        {"a tag on a kind that carries none", kHead + kEnds + "object - da_blade_02.png at=0,0 tag=3\n", 9,
         "da_blade carries no tag of its own"},
        {"link to itself", kHead + kEnds + "object t it_teleporter_1.png at=0,0 links=t\n", 9,
         "links to itself"},
        {"world out of range", "level 4 1\n" + kHead.substr(7) + kEnds, 1, "world 4 does not exist"},
        {"level out of range", "level 0 6\n" + kHead.substr(7) + kEnds, 1, "world 0 has levels 1 to 5"},
    };
}

// Each source should hold a single fault, since the compiler throws one error and the case can
// match only that one. A case that compiles is recorded as a failure without stopping the loop, so
// one run shows all cases that went wrong.
TEST(LevelCompiler, ReportsEachFaultAtItsLine) {
    for (const Fault& f : faults()) {
        try {
            compileLevel(f.source, "f");
            ADD_FAILURE() << f.what << ": compiled";
        } catch (const levelc::SourceError& e) {
            EXPECT_EQ(e.line(), f.line) << f.what << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(f.message), std::string::npos) << f.what << ": " << e.what();
        }
    }
}

// A start at a cell's centre stands on the floor under it, and decoration may hang behind it; test
// fixtures may go without a datapad and put objects where a test needs them.
TEST(LevelCompiler, ThePackRulesAllowAStartOnItsFloorAndSpareTheFixtures) {
    // The lamp sits in the very cell of the start, where a mine only 30 units to the side is a
    // fault; frames of this kind must therefore be left out of the overlap check.
    EXPECT_NO_THROW(
        compileLevel(kPackHead + kPackStart + kPackRest + "object - vill_1_lamp.png cell=1,2\n", "p"));
    // kHead gives a name and not a world and level, so neither the missing datapad nor a position
    // far outside the grid counts against this source.
    EXPECT_NO_THROW(compileLevel(kHead + kEnds + "object - it_warp.png at=-500,9000\n", "f"));
}

// The last power needs every datapad of the game, so a boss arena has one like any other level.
TEST(LevelCompiler, ABossArenaWithoutItsDatapadIsAFault) {
    // Just the type of the error is checked, so apart from the datapad this source must stay free
    // of faults; another mistake in it would satisfy the test for the wrong reason.
    EXPECT_THROW(compileLevel(kPackHead + kPackStart +
                                  "object e it_end.png cell=7,2\n"
                                  "object - boss_1_1_body.png cell=5,0\n",
                              "p"),
                 levelc::SourceError);
}

// The compiler and the game read one kind table; this holds them to it from the compiler's side: every
// kind the game places is an object the compiler takes, and every frame the compiler takes as an
// object is one the game places.
TEST(LevelCompiler, KnowsEveryKindTheGamePlacesAndNoOther) {
    // The line gives no settings and no links, so many kinds are refused for other reasons, and a
    // second start or exit is refused as well. Those errors are accepted: the one thing tested is
    // that the compiler recognises the frame.
    for (const LevelBuilder::KindPlacement& placement : LevelBuilder::kindPlacements()) {
        std::string frame = std::string(placement.pattern) + "_4.png";  // a variant for those that need one
        if (std::string_view(placement.pattern) == "it_mine") frame = "it_mine_4.png";
        try {
            compileLevel(kHead + kEnds + "object - " + frame + " at=0,0\n", "f");
        } catch (const levelc::SourceError& e) {
            EXPECT_EQ(std::string(e.what()).find("no object the game knows"), std::string::npos)
                << frame << ": " << e.what();
        }
    }
    // The opposite direction: each kind in the shared table must have a placement in the game, or
    // a level could compile with an object that never appears.
    for (const levelkinds::ObjectKind& kind : levelkinds::objectKinds())
        EXPECT_NE(LevelBuilder::placementOf(kind), nullptr) << kind.pattern;
}

// The good source comes first on purpose. If files were written one by one as they compile, its
// output would already exist when the second one fails, so all sources must compile before the
// first is written.
TEST(LevelcFiles, AFaultySourceWritesNothingAtAllEvenForTheGoodOnes) {
    TempDir dir;
    fs::path good = dir.write("good.vls", kHead + kEnds);
    fs::path bad = dir.write("bad.vls", kHead + "object e it_end.png cell=3,0\n");
    std::ostringstream errors;
    EXPECT_FALSE(levelc::compileFiles({good.string(), bad.string()}, (dir.path() / "out").string(), errors));
    EXPECT_EQ(errors.str(), bad.string() + ":7: the level has no start (an it_character object)\n");
    EXPECT_TRUE(dir.entries("out").empty());
}

// The output is called f.vornlevel after the name line in kHead, not lvl after the source file.
TEST(LevelcFiles, AFaultyRebuildLeavesTheOldFileAsItWas) {
    TempDir dir;
    fs::path source = dir.write("lvl.vls", kHead + kEnds);
    std::ostringstream errors;
    // The first build has to succeed, or the comparison below would hold between two empty strings
    // and prove nothing.
    ASSERT_TRUE(levelc::compileFiles({source.string()}, dir.path().string(), errors)) << errors.str();
    std::ifstream in(dir.path() / "f.vornlevel");
    std::string before((std::istreambuf_iterator<char>(in)), {});

    // The same source file now ends with an object that has no position, which is a fault.
    dir.write("lvl.vls", kHead + kEnds + "object - it_warp.png\n");
    EXPECT_FALSE(levelc::compileFiles({source.string()}, dir.path().string(), errors));
    // A new stream is opened because the first one has been read to its end and could not show a
    // change in the file.
    std::ifstream again(dir.path() / "f.vornlevel");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), {}), before);
    EXPECT_EQ(dir.entries(""), (std::set<std::string>{"f.vornlevel", "lvl.vls"}));  // no temporary left
}

// Both rounds write the same file, so the second one replaces a file of mode 0644 and must still
// end at 0640: the mode has to come from the current umask and not from the old file. A file left
// with the owner-only mode that mkstemp gives would fail in both rounds.
TEST(LevelcFiles, WrittenLevelsAreReadableByEveryUserAsTheUmaskAllows) {
    TempDir dir;
    fs::path source = dir.write("lvl.vls", kHead + kEnds);
    std::ostringstream errors;
    for (mode_t mask : {mode_t(022), mode_t(027)}) {
        // The umask belongs to the whole process, so the old value is kept and put back as soon as
        // the level has been written.
        const mode_t previous = ::umask(mask);
        ASSERT_TRUE(levelc::compileFiles({source.string()}, dir.path().string(), errors)) << errors.str();
        ::umask(previous);
        // The keyword struct is needed because a function named stat hides the type of the same
        // name.
        struct stat written {};
        ASSERT_EQ(::stat((dir.path() / "f.vornlevel").c_str(), &written), 0);
        // The mask 0777 drops the file type bits that st_mode also holds. With umask 022 the
        // result is 0644, with 027 it is 0640.
        EXPECT_EQ(written.st_mode & 0777, 0666 & ~mask) << "umask " << std::oct << mask;
    }
}

TEST(LevelcFiles, TwoSourcesWritingOneFileAndUnreadableSourcesAreFaults) {
    TempDir dir;
    fs::path a = dir.write("a.vls", kHead + kEnds);
    fs::path b = dir.write("b.vls", kHead + kEnds);
    std::ostringstream errors;
    EXPECT_FALSE(levelc::compileFiles({a.string(), b.string()}, (dir.path() / "out").string(), errors));
    EXPECT_NE(errors.str().find(b.string() + ":1: writes f.vornlevel, as " + a.string()), std::string::npos)
        << errors.str();
    // A separate stream keeps the messages of the first run out of this check. A source that
    // cannot be read has no line to point at, so its message follows the path directly.
    std::ostringstream missing;
    EXPECT_FALSE(
        levelc::compileFiles({(dir.path() / "none.vls").string()}, (dir.path() / "out").string(), missing));
    EXPECT_NE(missing.str().find("none.vls: cannot read"), std::string::npos);
    EXPECT_TRUE(dir.entries("out").empty());
}

// The committed sources: every one compiles, and the levels keep what the game and the tests rely on.
levelc::CompiledLevel compileCommitted(const std::string& relative) {
    fs::path path = fs::path(VORN_TEST_SOURCE_DIR) / relative;
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_FALSE(text.empty()) << path;
    return compileLevel(text, path.stem().string());
}

// Matches the pattern anywhere in the frame name, so a short pattern can also catch longer names.
// The pointers refer into level.pieces: the level must outlive them and its list must not change,
// so never pass a temporary.
std::vector<const Piece*> piecesWith(const levelc::CompiledLevel& level, const char* pattern) {
    std::vector<const Piece*> found;
    for (const Piece& p : level.pieces)
        if (p.frameName.find(pattern) != std::string::npos) found.push_back(&p);
    return found;
}

// Returns paths relative to the source root, as compileCommitted expects. Subdirectories are not
// searched, and directory_iterator promises no order, so callers must not depend on one.
std::vector<std::string> committedSources() {
    std::vector<std::string> sources;
    for (const char* dir : {"content/levels", "tests/fixtures/levels"})
        for (const auto& entry : fs::directory_iterator(fs::path(VORN_TEST_SOURCE_DIR) / dir))
            if (entry.path().extension() == ".vls")
                sources.push_back((fs::path(dir) / entry.path().filename()).string());
    return sources;
}

TEST(LevelSources, EveryCommittedSourceCompiles) {
    std::vector<std::string> sources = committedSources();
    // Without a lower bound, a wrong or empty directory would leave the loop nothing to do and the
    // test would pass.
    EXPECT_GE(sources.size(), 13u);
    for (const std::string& source : sources) EXPECT_NO_THROW(compileCommitted(source)) << source;
}

// A frame missing from the pack, or kept in a sheet its batch does not draw from, shows nothing:
// decoration draws from blocks02, terrain and every object from blocks01.
TEST(LevelSources, EveryFrameTheLevelsNameIsInTheSheetItsBatchDrawsFrom) {
    std::vector<std::string> problems;
    assetgen::Manifest manifest =
        assetgen::Manifest::read(std::string(VORN_TEST_SOURCE_DIR) + "/content/assets/images", problems);
    // An unread manifest would otherwise look like a missing frame in the first level checked,
    // hiding the real cause.
    ASSERT_FALSE(manifest.images().empty());
    // The inner loop runs over a member of a temporary level. Binding the range to that member
    // keeps the whole level alive until the loop ends; this would not hold if the pieces came
    // through a function returning a reference.
    for (const std::string& source : committedSources())
        for (const Piece& p : compileCommitted(source).pieces) {
            const assetgen::ImageEntry* image = manifest.find(p.frameName);
            std::string sheet = p.frameName.find("vill_") != std::string::npos ? "blocks02" : "blocks01";
            // Has to stop the test, since the next line reads through the pointer.
            ASSERT_NE(image, nullptr) << source << ": " << p.frameName << " is not in the manifest";
            EXPECT_EQ(image->sheet, sheet) << source << ": " << p.frameName;
        }
}

// The lasers must stand strictly between the dragon and the exit in x, so that the player coming
// from the dragon's side meets them before the way out.
TEST(LevelSources, TrainingLevelsHaveADatapadAndTheLastOneADragonBehindWhichLasersBarTheExit) {
    for (int l = 1; l <= 5; ++l) {
        levelc::CompiledLevel level = compileCommitted("content/levels/0_" + std::to_string(l) + ".vls");
        EXPECT_EQ(level.outputName, "0_" + std::to_string(l));
        EXPECT_EQ(piecesWith(level, "it_datapad").size(), 1u) << level.outputName;
    }
    levelc::CompiledLevel last = compileCommitted("content/levels/0_5.vls");
    // The single match is asserted first because the code below takes element 0. The exit needs no
    // such check: a level without one does not compile.
    ASSERT_EQ(piecesWith(last, "dragon_1").size(), 1u);
    ASSERT_EQ(piecesWith(last, "dragon_body").size(), 1u);
    int dragonX = piecesWith(last, "dragon_1")[0]->x;
    int exitX = piecesWith(last, "it_end")[0]->x;
    std::vector<const Piece*> lasers = piecesWith(last, "it_laser_base");
    // With no lasers the loop below would have nothing to compare and would pass.
    ASSERT_FALSE(lasers.empty());
    for (const Piece* laser : lasers) EXPECT_TRUE(dragonX < laser->x && laser->x < exitX) << laser->x;
}

// Both fixtures must hold every kind in the shared table, so adding a kind there means placing it
// in both of them.
TEST(LevelSources, TheObjectsFixtureHoldsEveryKindAndTheLargeOneIsLarge) {
    for (const char* fixture : {"fixture_objects", "fixture_kinds"}) {
        levelc::CompiledLevel objects =
            compileCommitted(std::string("tests/fixtures/levels/") + fixture + ".vls");
        for (const levelkinds::ObjectKind& kind : levelkinds::objectKinds())
            EXPECT_FALSE(piecesWith(objects, kind.pattern).empty()) << fixture << ": " << kind.pattern;
    }

    levelc::CompiledLevel large = compileCommitted("tests/fixtures/levels/fixture_large.vls");
    // Each solid edge counts as one segment, the flags adding as 0 or 1: a tile with flags 1011
    // adds 3.
    int segments = 1;  // the ground line
    for (const Piece& p : large.pieces) segments += p.solidBottom + p.solidLeft + p.solidRight + p.solidTop;
    // The upper limits matter as much as the lower ones: they keep the fixture at a known size, so
    // it can neither shrink to an easy case nor grow unnoticed.
    EXPECT_GE(large.pieces.size(), 1800u);
    EXPECT_LE(large.pieces.size(), 2400u);
    EXPECT_GE(segments, 600);
    EXPECT_LE(segments, 850);
}

}  // namespace
