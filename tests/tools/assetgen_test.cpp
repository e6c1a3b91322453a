// The image manifest, the packer, the atlas format and the art generator's determinism.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <pugixml.hpp>
#include <sstream>

#include "tools/assetgen/ArtPack.h"
#include "tools/assetgen/AtlasWriter.h"
#include "tools/assetgen/Fonts.h"
#include "tools/assetgen/Looks.h"
#include "tools/assetgen/Manifest.h"
#include "tools/assetgen/Paint.h"
#include "tools/assetgen/RectPacker.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

const std::string kImages = std::string(VORN_TEST_SOURCE_DIR) + "/content/assets/images";

// The manifest is read once, on first use, and shared by the tests below as a constant. A problem
// in it is charged to whichever test asks first, and later tests work with what could be read.
const Manifest& committed() {
    static Manifest m = [] {
        std::vector<std::string> problems;
        Manifest read = Manifest::read(kImages, problems);
        // The streamed message is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(problems.empty()) << problems.front();
        return read;
    }();
    return m;
}

// Reads in binary so that two files compare byte for byte. A missing file gives an empty string,
// so callers establish separately that the file is there.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// "a_{1..3}.png" style expansion for the catalogue table below.
std::vector<std::string> range(const std::string& prefix, int from, int to, const std::string& suffix,
                               int step = 1, int width = 0) {
    std::vector<std::string> out;
    // The upper bound is included. Numbers shorter than width are padded with zeros, and a width
    // of 0 leaves them as they are: prefix "BatteryGrounded_" from 1 to 49 in steps of 4 with
    // width 5 gives 00001, 00005 and so on to 00049, 13 names.
    for (int i = from; i <= to; i += step) {
        std::string n = std::to_string(i);
        while (static_cast<int>(n.size()) < width) n = "0" + n;
        out.push_back(prefix + n + suffix);
    }
    return out;
}

}  // namespace

TEST(ImageManifest, MalformedLinesAreReportedWithTheirLineAndSkipped) {
    struct Case {
        const char* line;
        const char* says;
    } cases[] = {
        {"a.png blocks01 36x36", "an image line is"},
        {"a.png blocks01 36 tile", "is not a size"},
        {"a.png blocks01 0x36 tile", "is not a size"},
        {"a.png blocks01 5000x36 tile", "is not a size"},
        {"a.gif blocks01 36x36 tile", "is not an image name"},
        {"a.png blocks01 36x36 tile world", "is not key=value"},
        {"a.png blocks01 36x36 tile text=\"open", "unclosed quote"},
        {"a.png nosuch 36x36 tile", "no sheet 'nosuch'"},
        {"sheet blocks01 4096", "declared twice"},
        {"sheet tiny 10", "between 64 and 4096"},
    };
    for (const Case& c : cases) {
        // A new manifest and problem list for each case keep one bad line from affecting the next.
        Manifest m;
        std::vector<std::string> problems;
        // The bad line comes after a good sheet and a good image, hence the line number 3 expected
        // below.
        m.parse("sheet blocks01 4096\nok.png blocks01 36x36 tile\n" + std::string(c.line) + "\n",
                "t.manifest", problems);
        // Both steps add to the same list, and the count of one covers them together: a line that
        // parsing has rejected must not be complained about again here.
        m.resolveSheets(problems);
        // Has to be fatal, because the next checks read problems[0].
        ASSERT_EQ(problems.size(), 1u) << c.line;
        EXPECT_NE(problems[0].find("t.manifest:3: "), std::string::npos) << problems[0];
        EXPECT_NE(problems[0].find(c.says), std::string::npos) << problems[0];
        EXPECT_NE(m.find("ok.png"), nullptr) << "a bad line must not lose the good ones";
        EXPECT_EQ(m.find("a.png"), nullptr) << c.line;
    }
}

TEST(ImageManifest, ParsesParametersQuotesAndDuplicates) {
    Manifest m;
    std::vector<std::string> problems;
    m.parse(
        "sheet s 1024\nb.png s 20x10 button text=\"NEW RECORD\" pressed=1 color=#FFD36B # note\nb.png file "
        "4x4 glow\n",
        "t", problems);
    m.resolveSheets(problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("already listed at t:2"), std::string::npos);
    const ImageEntry* b = m.find("b.png");
    ASSERT_NE(b, nullptr);
    // Width 20 rather than 4 shows that the first entry of a repeated name stays and the second is
    // dropped.
    EXPECT_EQ(b->width, 20);
    EXPECT_EQ(b->height, 10);
    EXPECT_EQ(b->text("text"), "NEW RECORD");
    EXPECT_EQ(b->integer("pressed"), 1);
    EXPECT_EQ(b->text("color"), "#FFD36B");
    // The second argument is what an absent key returns.
    EXPECT_EQ(b->integer("missing", 7), 7);
}

TEST(ImageManifest, MissingFolderIsOneProblem) {
    std::vector<std::string> problems;
    // A folder that cannot be read still gives a usable, empty manifest, and its problem is
    // reported once.
    Manifest m = Manifest::read("/nonexistent/images", problems);
    EXPECT_EQ(problems.size(), 1u);
    EXPECT_TRUE(m.images().empty());
}

TEST(CommittedManifest, EveryLookIsDrawnByARegisteredRoutine) {
    // A look is the name of a drawing routine. Checking them together lists the manifest line of
    // each unknown name in one run, where drawing would need the routine to exist.
    for (const auto& e : committed().images())
        EXPECT_NE(findLook(e.look), nullptr)
            << e.source << ":" << e.line << " " << e.name << " look " << e.look;
}

TEST(CommittedManifest, EveryCatalogueFrameIsInASheetLoadedAtLaunch) {
    std::vector<std::string> frames = {"korvath_jump_up.png",
                                       "korvath_jump_down.png",
                                       "korvath_jump_down_A.png",
                                       "korvath_bent_knee.png",
                                       "death_ground_bullet_0.png",
                                       "death_ground_bullet_1.png",
                                       "death_ground_bullet_2.png",
                                       "it_laser_battery.png",
                                       "it_warp.png",
                                       "it_end.png",
                                       "it_datapad.png",
                                       "it_fireball.png",
                                       "da_enemy_2_2_f.png",
                                       "da_enemy_2_2.png",
                                       "da_enemy_3_1.png",
                                       "da_enemy_3_1_2.png",
                                       "da_enemy_3_1_3.png",
                                       "da_enemy_3_1_b.png",
                                       "da_enemy_3_1_2_b.png",
                                       "da_enemy_3_1_3_b.png",
                                       "dragon_1.png",
                                       "dragon_2.png",
                                       "dragon_0_1.png",
                                       "dragon_0_2.png",
                                       "small_s_1.png",
                                       "small_s_2.png",
                                       "korvath_shock_1.png",
                                       "korvath_shock_2.png",
                                       "web_001.png",
                                       "web_002.png",
                                       "web_003.png"};
    // Takes its list by value, so that it accepts both the results of range() and the braced lists
    // in the loop below.
    auto add = [&](std::vector<std::string> v) { frames.insert(frames.end(), v.begin(), v.end()); };
    add(range("Korv_Idle_00", 1, 6, ".png"));
    add(range("korvath_jump_leg_", 2, 6, ".png"));
    add(range("da_enemy_0_0_D_", 0, 2, ".png"));
    add(range("da_enemy_0_0_", 0, 7, ".png"));
    add(range("da_enemy_A_0_0_", 0, 2, ".png"));
    add(range("da_enemy_0_1_D_", 0, 2, ".png"));
    add(range("da_enemy_0_1_", 0, 8, ".png"));
    add(range("da_enemy_2_1_explode_", 0, 5, ".png"));
    add(range("da_enemy_2_2_d_", 0, 3, ".png"));
    add(range("intro_", 1, 4, ".png"));
    add(range("d_fire_", 1, 12, ".png"));
    add(range("d_fire_0_", 1, 12, ".png"));
    add(range("Korv_Runs3_00", 1, 8, ".png"));
    add(range("spider_", 1, 8, ".png"));
    add(range("s_shooter_", 1, 5, ".png"));
    add(range("end_run_", 1, 8, ".png"));
    add(range("BatteryGrounded_", 1, 49, ".png", 4, 5));
    add(range("warp_", 1, 13, ".png"));
    add(range("door_", 1, 9, ".png", 1, 5));
    add(range("it_teleporter_", 1, 20, ".png"));
    add(range("it_datapad_", 1, 6, ".png"));
    add(range("Explosion_1_", 0, 25, ".png", 1, 3));
    add(range("bloodsplosion_", 0, 4, ".png"));
    add(range("fireball_", 2, 5, ".png"));
    add(range("boss_1_2_head_", 0, 9, ".png"));
    add(range("boss_1_2_body_", 0, 11, ".png"));
    add(range("boss_1_2_tail_", 0, 11, ".png"));
    add(range("da_enemy_2_1_run_", 0, 3, ".png"));
    add(range("da_enemy_2_1_bite_", 0, 11, ".png"));
    // Adds 16 names: a left and a right laser base and a mine in its two states for each of the
    // four numbers.
    for (int k = 1; k <= 4; ++k)
        add({"it_laser_base_" + std::to_string(k) + "_L.png", "it_laser_base_" + std::to_string(k) + "_R.png",
             "it_mine_" + std::to_string(k) + ".png", "it_mine_" + std::to_string(k) + "_on.png"});
    // Moving a frame to a sheet other than these four fails the test, even though the image would
    // still be in the pack.
    const std::vector<std::string> launch = {"intro", "blocks01", "gameover", "blocks02"};
    for (const auto& f : frames) {
        const ImageEntry* e = committed().find(f);
        // Fatal, since the entry is dereferenced on the next line.
        ASSERT_NE(e, nullptr) << f;
        EXPECT_NE(std::find(launch.begin(), launch.end(), e->sheet), launch.end())
            << f << " is in " << e->sheet;
    }
}

TEST(CommittedManifest, SizesAndSheetsThatPlayDependsOn) {
    const Manifest& m = committed();
    int tiles = 0;
    for (const auto& e : m.images()) {
        const std::string& n = e.name;
        // rfind with position 0 can match only at the start of the name, which makes it a prefix
        // test.
        bool tile = n.rfind("gr_", 0) == 0 || n.rfind("lava_", 0) == 0 || n.rfind("water_", 0) == 0;
        if (tile) {
            ++tiles;
            EXPECT_EQ(e.width, 36) << n;
            EXPECT_EQ(e.height, 36) << n;
        }
        // Batch children must come from the batch's texture.
        bool decor = n.rfind("vill_", 0) == 0 ||
                     (n.rfind("boss_1_2_head_", 0) == 0 && n.find("nest") == std::string::npos) ||
                     n.rfind("boss_1_2_body_", 0) == 0 || n.rfind("boss_1_2_tail_", 0) == 0;
        bool object = tile || n.rfind("it_", 0) == 0 || n.rfind("da_", 0) == 0 || n.rfind("Korv", 0) == 0 ||
                      n.rfind("korvath_", 0) == 0 || n.rfind("dragon", 0) == 0 || n.rfind("spider", 0) == 0 ||
                      n.rfind("tunnel_", 0) == 0 || n.rfind("boss_1_1", 0) == 0 ||
                      n.rfind("boss_1_hole", 0) == 0;
        // The decor test excludes the nest piece of the serpent's head, which is checked by name
        // further down. Names that match neither group are not held to a sheet here.
        if (decor) {
            EXPECT_EQ(e.sheet, "blocks02") << n;
        } else if (object) {
            EXPECT_EQ(e.sheet, "blocks01") << n;
        }
    }
    // 192 + 2 + 12 = 206 tiles in total, so one that is lost, added or renamed out of the three
    // prefixes is noticed even though the rest have the right size.
    EXPECT_EQ(tiles, 4 * 3 * 16 + 2 + 12);
    for (const char* n :
         {"it_character.png", "Korv_Idle_001.png", "korvath_againstWall.png", "evil_korvath_idle_1.png"}) {
        ASSERT_NE(m.find(n), nullptr) << n;
        EXPECT_EQ(m.find(n)->width, 100) << n;
        EXPECT_EQ(m.find(n)->height, 110) << n;
    }
    // The piece that makes the serpent boss sits in objectBatch, its serpents in decorBatch.
    ASSERT_NE(m.find("boss_1_2_head_1_nest.png"), nullptr);
    EXPECT_EQ(m.find("boss_1_2_head_1_nest.png")->sheet, "blocks01");
    for (const char* n :
         {"bg_0_1.png", "bgt_1_1.png", "bgt_0_1_4.png", "bgt_3_3_3.png", "loading.png", "comic_1_1_6.png"}) {
        ASSERT_NE(m.find(n), nullptr) << n;
        // These images must be written as files of their own and not packed into a sheet.
        EXPECT_TRUE(m.find(n)->isFile()) << n;
    }
}

TEST(Tiles, EveryTileFillsItsCellAndTheEraserIsOpaque) {
    for (const auto& e : committed().images()) {
        if (e.name.rfind("gr_", 0) != 0 || e.look != "tile") continue;
        std::string problem;
        // The caller owns the returned surface and destroys it when done. A null result comes with
        // the reason in problem.
        cairo_surface_t* s = drawImage(e, &problem);
        ASSERT_NE(s, nullptr) << problem;
        const unsigned char* px = cairo_image_surface_get_data(s);
        // Rows are stride bytes apart, which cairo may make wider than 4 bytes a pixel, so pixels
        // are addressed by the stride and not by the width.
        int stride = cairo_image_surface_get_stride(s), opaque = 0;
        for (int y = 0; y < e.height; ++y)
            for (int x = 0; x < e.width; ++x) opaque += px[y * stride + x * 4 + 3] == 255;
        // Tiles fill their cell (what the player sees is what collides); the eraser must be solid.
        EXPECT_EQ(opaque, e.width * e.height) << e.name;
        cairo_surface_destroy(s);
    }
}

TEST(Tiles, EdgeTilesContinueTheInnerTextureOfTheirSet) {
    // A wall beside a floor or an inner tile must carry on its texture: away from the exposed edges
    // (the middle of the tile's lower half is clear of every edge piece) each tile of a set outside
    // world 0 shows exactly the inner tile's pixels.
    const Manifest& m = committed();
    for (int world = 1; world <= 3; ++world)
        for (int set = 1; set <= 3; ++set) {
            std::string prefix = "gr_" + std::to_string(world) + "_" + std::to_string(set) + "_";
            std::string problem;
            // The tile numbered 0 is the inner one and serves as the reference for its whole set,
            // so it is kept until the inner loop over edges ends.
            cairo_surface_t* inner = drawImage(*m.find(prefix + "0.png"), &problem);
            ASSERT_NE(inner, nullptr) << problem;
            int stride = cairo_image_surface_get_stride(inner);
            for (int edges : {2, 4, 8, 10, 12, 14}) {
                const ImageEntry* e = m.find(prefix + std::to_string(edges) + ".png");
                ASSERT_NE(e, nullptr);
                cairo_surface_t* s = drawImage(*e, &problem);
                ASSERT_NE(s, nullptr) << problem;
                int differing = 0;
                // Compares rows 16 to 27 and columns 8 to 27, 240 pixels of the 36 by 36 tile, as
                // whole four-byte pixels. The inner tile's stride serves both surfaces because the
                // tiles are equally wide.
                for (int y = 16; y < 28; ++y)
                    for (int x = 8; x < 28; ++x)
                        differing +=
                            std::memcmp(cairo_image_surface_get_data(s) + y * stride + x * 4,
                                        cairo_image_surface_get_data(inner) + y * stride + x * 4, 4) != 0;
                EXPECT_EQ(differing, 0) << e->name;
                cairo_surface_destroy(s);
            }
            cairo_surface_destroy(inner);
        }
}

TEST(Backdrops, JoinsBetweenRepeatedAndSideBySideBackdropsShowNoSeam) {
    // Strips repeat across the screen and panorama parts stand side by side, the last part again
    // before the first. At each join, the columns either side must carry on like any neighbouring
    // pair: no step across the join and no line drawn down it, apart from the few rows where a ridge
    // or a boundary happens to cross it.
    struct Image {
        // A plain reference to a drawn surface: copying an Image does not copy or own the pixels,
        // so the surfaces are destroyed by hand at the end of the test.
        cairo_surface_t* surface;
        int width, height;
        uint32_t at(int x, int y) const {
            const unsigned char* p =
                cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface) + x * 4;
            // Packs the bytes in memory order. Which byte is which colour does not matter, as
            // pixels are only compared byte against byte.
            return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
        }
    };
    auto differs = [](uint32_t a, uint32_t b) {
        // Two pixels differ when at least one of the four channels is more than 48 of 255 apart,
        // so gentle gradients and texture grain count as continuing. A channel going from 100 to
        // 148 still passes, 149 does not.
        for (int c = 0; c < 32; c += 8)
            if (std::abs(int(a >> c & 255) - int(b >> c & 255)) > 48) return true;
        return false;
    };
    // Panorama parts are grouped by world and variant and keep their part number, because they can
    // be joined only after all of them have been drawn. Strips are joined to themselves and need
    // no grouping.
    std::map<std::string, std::vector<std::pair<int, Image>>> panoramas;
    std::vector<std::pair<std::string, Image>> strips;
    for (const auto& e : committed().images()) {
        if (e.look != "panorama" && e.look != "far_bg" && e.look != "ground_strip") continue;
        std::string problem;
        cairo_surface_t* s = drawImage(e, &problem);
        ASSERT_NE(s, nullptr) << problem;
        Image image{s, e.width, e.height};
        if (e.look == "panorama")
            panoramas[std::to_string(e.integer("world")) + "_" + std::to_string(e.integer("variant", 1))]
                .push_back({e.integer("part", 1), image});
        else
            strips.push_back({e.name, image});
    }
    // A join of `left` to `right` along x, or of `left` above `right` when the image also repeats
    // upwards (the far backgrounds fill the view both ways).
    auto expectNoSeam = [&](const Image& left, const Image& right, const std::string& join, bool vertical) {
        // Lets one loop serve both directions: across counts towards the join and along runs
        // beside it, and for a vertical join the two swap places as x and y.
        auto pixel = [vertical](const Image& image, int across, int along) {
            return vertical ? image.at(along, across) : image.at(across, along);
        };
        const int depth = vertical ? left.height : left.width, length = vertical ? left.width : left.height;
        // Images of unequal length cannot be compared row by row. Being inside a lambda, the
        // assertion ends only this join, and the remaining ones are still checked.
        ASSERT_EQ(length, vertical ? right.width : right.height) << join;
        int seamRows = 0;
        for (int i = 0; i < length; ++i) {
            // a and b are the last two pixels before the join, c and d the first two after it.
            uint32_t a = pixel(left, depth - 2, i), b = pixel(left, depth - 1, i), c = pixel(right, 0, i),
                     d = pixel(right, 1, i);
            // A step is a jump exactly at the join with calm pixels on either side, such as 100,
            // 100, 200, 200.
            bool step = differs(b, c) && !differs(a, b) && !differs(c, d);
            // A line is a pair of matching pixels that stands out from both neighbours, such as
            // 100, 200, 200, 100. Where the texture is busy enough for all three pairs to differ,
            // neither case applies and the row is not counted.
            bool line = differs(a, b) && differs(c, d) && !differs(b, c);
            seamRows += step || line;
        }
        // Fewer than one row in twenty may look like a seam: with 320 rows the limit is 16, so 15
        // still pass.
        EXPECT_LT(seamRows, length / 20) << join;
    };
    for (auto& [name, image] : strips) {
        // A strip repeats beside itself, so its right edge is compared with its own left edge.
        expectNoSeam(image, image, name + " beside itself", false);
        if (name.rfind("bgt_", 0) == 0) expectNoSeam(image, image, name + " above itself", true);
    }
    for (auto& [name, parts] : panoramas) {
        // The manifest may list the parts in a different order, and neighbours are taken from the
        // sorted list.
        std::sort(parts.begin(), parts.end(), [](auto& p, auto& q) { return p.first < q.first; });
        for (size_t k = 0; k < parts.size(); ++k)
            expectNoSeam(parts[k].second, parts[(k + 1) % parts.size()].second,
                         "panorama " + name + " part " + std::to_string(parts[k].first) + " to the next",
                         false);
    }
    // Destroyed only now, because the surfaces are shared by plain pointer and each panorama part
    // takes part in two joins.
    for (auto& [name, image] : strips) cairo_surface_destroy(image.surface);
    for (auto& [name, parts] : panoramas)
        for (auto& part : parts) cairo_surface_destroy(part.second.surface);
}

TEST(Backdrops, PanoramasLeaveTheirSkyClear) {
    // The sky gradient and the clouds stand behind the panoramas: their upper quarter must stay
    // fully transparent, or the sky would be painted over.
    for (const auto& e : committed().images()) {
        if (e.look != "panorama") continue;
        std::string problem;
        cairo_surface_t* s = drawImage(e, &problem);
        ASSERT_NE(s, nullptr) << problem;
        const unsigned char* px = cairo_image_surface_get_data(s);
        const int stride = cairo_image_surface_get_stride(s);
        int covered = 0;
        // Any alpha above zero counts, however faint. The division rounds down, so an image 402
        // pixels high is checked over its first 100 rows.
        for (int y = 0; y < e.height / 4; ++y)
            for (int x = 0; x < e.width; ++x) covered += px[y * stride + x * 4 + 3] != 0;
        EXPECT_EQ(covered, 0) << e.name;
        cairo_surface_destroy(s);
    }
}

TEST(Shading, OverlappingPartsOfAShapeShadeAsTheirUnion) {
    // Clouds, bushes and limbs are built of overlapping parts; where parts overlap the tones must not
    // cancel out (a circle listed twice shades exactly like the circle once).
    auto render = [](int copies) {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 64);
        cairo_t* cr = cairo_create(s);
        shaded(
            cr,
            [copies](cairo_t* c) {
                // The copies go into one drawing callback as parts of a single shape. They cover
                // exactly the same area, which makes one copy the correct picture of their union.
                for (int i = 0; i < copies; ++i) ellipse(c, 32, 32, 24, 24);
            },
            hex("#4F8F35"), 5, -2);
        cairo_destroy(cr);
        // Pending drawing has to reach the image before its pixels are read directly. The surface
        // outlives the drawing context destroyed above, and the caller destroys it.
        cairo_surface_flush(s);
        return s;
    };
    cairo_surface_t *once = render(1), *twice = render(2);
    const unsigned char *a = cairo_image_surface_get_data(once), *b = cairo_image_surface_get_data(twice);
    int stride = cairo_image_surface_get_stride(once), differing = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64 * 4; ++x) differing += a[y * stride + x] != b[y * stride + x];
    EXPECT_EQ(differing, 0);
    // The highlight is there at all: the upper-left rim is lighter than the middle.
    auto green = [&](int x, int y) { return a[y * stride + x * 4 + 1]; };
    // Green is the second byte of a pixel here. The point (14, 20) lies about 21.6 from the
    // centre, just inside the radius of 24, and must be more than 20 levels lighter than the
    // middle, which rounding alone would not explain.
    EXPECT_GT(green(14, 20), green(32, 32) + 20);
    cairo_surface_destroy(once);
    cairo_surface_destroy(twice);
}

TEST(RectPacker, PlacesWithoutOverlapInsideTheAtlasAndRepeatsExactly) {
    std::vector<std::pair<int, int>> sizes;
    // The sizes come from arithmetic and not from a random generator, so each run packs the same
    // set: widths from 10 to 99 and heights from 8 to 127, well mixed.
    for (int i = 0; i < 300; ++i) sizes.emplace_back(10 + (i * 37) % 90, 8 + (i * 53) % 120);
    auto a = RectPacker::pack(sizes, 2048), b = RectPacker::pack(sizes, 2048);
    // Fatal, because the places are indexed below.
    ASSERT_TRUE(a.ok);
    for (size_t i = 0; i < sizes.size(); ++i) {
        EXPECT_EQ(a.places[i].x, b.places[i].x);
        EXPECT_EQ(a.places[i].y, b.places[i].y);
        EXPECT_GE(a.places[i].x, 0);
        EXPECT_LE(a.places[i].x + sizes[i].first, a.width);
        EXPECT_LE(a.places[i].y + sizes[i].second, a.height);
        for (size_t k = 0; k < i; ++k) {
            // Two rectangles are apart if one ends before or where the other begins, on either
            // axis. Sharing an edge is allowed, since a rectangle at x 0 of width 10 covers
            // columns 0 to 9.
            bool apart = a.places[i].x + sizes[i].first <= a.places[k].x ||
                         a.places[k].x + sizes[k].first <= a.places[i].x ||
                         a.places[i].y + sizes[i].second <= a.places[k].y ||
                         a.places[k].y + sizes[k].second <= a.places[i].y;
            ASSERT_TRUE(apart) << i << " overlaps " << k;
        }
    }
    long used = 0;
    for (auto& s : sizes) used += long(s.first) * s.second;
    // The rectangles cover roughly 1.1 million pixels, about a quarter of a 2048 square. To pass
    // 0.6 the packer has to return a size cut down to what it used and not the limit it was given.
    EXPECT_GT(double(used) / (long(a.width) * a.height), 0.6) << "the atlas should be packed tightly";
}

TEST(RectPacker, ReportsWhatDoesNotFit) {
    // Two squares of 100 need 200 in one direction, more than 128, so no more than one of the five
    // fits.
    EXPECT_FALSE(RectPacker::pack({{100, 100}, {100, 100}, {100, 100}, {100, 100}, {100, 100}}, 128).ok);
    // A single rectangle longer than the limit fails too. Turning it would not help, as 300
    // exceeds 256 either way.
    EXPECT_FALSE(RectPacker::pack({{300, 10}}, 256).ok);
}

TEST(AtlasWriter, PropertyListIsTheCommonFormatTwo) {
    AtlasLayout layout;
    layout.textureFile = "blocks01.png";
    layout.width = 64;
    layout.height = 32;
    // The numbers are x, y, width and height. They are all different, so two fields written in the
    // wrong order would show in the strings below.
    layout.frames = {{"a.png", 2, 4, 10, 12}};
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(AtlasWriter::plist(layout).c_str()));
    pugi::xml_node root = doc.child("plist").child("dict");
    // Finds a key and returns the element after it, as property lists store values beside their
    // keys and not inside them. A missing key gives an empty node, whose text and name read as
    // empty, so the comparisons fail without a crash.
    auto value = [](pugi::xml_node dict, const char* key) {
        for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key"))
            if (std::string(k.text().get()) == key) return k.next_sibling();
        return pugi::xml_node();
    };
    pugi::xml_node frame = value(value(root, "frames"), "a.png");
    EXPECT_STREQ(value(frame, "frame").text().get(), "{{2,4},{10,12}}");
    EXPECT_STREQ(value(frame, "offset").text().get(), "{0,0}");
    // A boolean in a property list is an element named true or false, so the name is checked and
    // not the text.
    EXPECT_STREQ(value(frame, "rotated").name(), "false");
    // With an offset of zero, the source rectangle and source size repeat the frame's own size:
    // frames are stored whole, without trimmed borders.
    EXPECT_STREQ(value(frame, "sourceColorRect").text().get(), "{{0,0},{10,12}}");
    EXPECT_STREQ(value(frame, "sourceSize").text().get(), "{10,12}");
    pugi::xml_node meta = value(root, "metadata");
    EXPECT_EQ(value(meta, "format").text().as_int(), 2);
    EXPECT_STREQ(value(meta, "textureFileName").text().get(), "blocks01.png");
    EXPECT_STREQ(value(meta, "size").text().get(), "{64,32}");
}

TEST(Fonts, AMissingFontIsAProblemNamingItsPackage) {
    // The fonts the generator uses must be installed on the machine that runs the tests.
    EXPECT_TRUE(missingFonts(fontFiles()).empty()) << missingFonts(fontFiles()).front();
    // One font that is present, one path that does not exist and one file that exists but is no
    // font. The last shows that being there is not enough to be accepted.
    const FontFile kinds[] = {
        fontFiles().front(),
        {Font::UI, "/usr/share/fonts/opentype/nowhere/Nowhere.otf", "fonts-nowhere"},
        {Font::Pixel, VORN_TEST_SOURCE_DIR "/README.md", "fonts-not-a-font"},  // there, but no font
    };
    std::vector<std::string> missing = missingFonts(kinds);
    // The usable font must not be listed, so the two problems keep the order of the remaining
    // entries.
    ASSERT_EQ(missing.size(), 2u);
    EXPECT_NE(missing[0].find("Nowhere.otf"), std::string::npos) << missing[0];
    EXPECT_NE(missing[0].find("install the Debian package fonts-nowhere"), std::string::npos) << missing[0];
    EXPECT_NE(missing[1].find("fonts-not-a-font"), std::string::npos) << missing[1];
}

TEST(ArtPack, TwoRunsWriteTheSameBytes) {
    // The process number keeps test programs that run at the same time out of each other's
    // folders.
    fs::path base = fs::temp_directory_path() / ("vorn_art_" + std::to_string(::getpid()));
    std::vector<std::string> runs = {(base / "a").string(), (base / "b").string()};
    for (const auto& out : runs) {
        ArtOptions o;
        o.manifestDir = kImages;
        o.outDir = out;
        // Every sheet and the single images: each draws with its own looks, and a look that is not
        // deterministic shows only where it is drawn.
        std::vector<std::string> problems;
        // The list may be empty even on failure, so front() is guarded in the message.
        ASSERT_TRUE(writeArtPack(o, problems)) << (problems.empty() ? "" : problems.front());
    }
    size_t compared = 0;
    // Walks the first run's folder and looks for a counterpart in the second. Comparing only shows
    // that the two agree, so the count below is needed to show that the pack is complete.
    for (const auto& entry : fs::directory_iterator(runs[0])) {
        fs::path other = fs::path(runs[1]) / entry.path().filename();
        // Existence is checked first, because a missing file would read as an empty one.
        ASSERT_TRUE(fs::exists(other)) << other;
        EXPECT_EQ(slurp(entry.path()), slurp(other)) << entry.path().filename();
        ++compared;
    }
    // A .png and a .plist per sheet, and one file per single image.
    size_t expected = committed().sheets().size() * 2;
    for (const ImageEntry& e : committed().images()) expected += e.isFile() ? 1 : 0;
    EXPECT_EQ(compared, expected);
    // The sheet lists every frame of the manifest's sheet.
    std::string plist = slurp(fs::path(runs[0]) / "gameover.plist");
    // Each name is searched for together with its key tags, so that a frame whose name merely
    // contains another's does not count for it.
    for (const ImageEntry* e : committed().inSheet("gameover"))
        EXPECT_NE(plist.find("<key>" + e->name + "</key>"), std::string::npos) << e->name;
    fs::remove_all(base);
}
