// The runner's level choice: a pack level by number, or a file played as the level its name or --as
// gives.

#include <gtest/gtest.h>

#include "game/level/LevelSelection.h"

namespace {

struct Case {
    const char* level;
    const char* as;
    bool ok;
    int world, number;
    const char* path;
};

TEST(LevelSelectionTest, ReadsNumbersPathsAndTheirWorld) {
    for (const Case& c : {
             Case{"0_1", "", true, 0, 1, ""},
             Case{"2_14", "", true, 2, 14, ""},
             Case{"/tmp/fixture_flat.vornlevel", "", true, 0, 1, "/tmp/fixture_flat.vornlevel"},
             Case{"levels/3_7.vornlevel", "", true, 3, 7, "levels/3_7.vornlevel"},
             Case{"fixture_walls.vornlevel", "2_5", true, 2, 5, "fixture_walls.vornlevel"},
             Case{"3_7.vornlevel", "1_2", true, 1, 2, "3_7.vornlevel"},
             Case{"x.vornlevel", "1-2", false, 0, 0, ""},
             Case{"x.vornlevel", "1_", false, 0, 0, ""},
             Case{"1_2", "1_3", false, 0, 0, ""},
             Case{"", "", false, 0, 0, ""},
             // Not a level number: read as a file name.
             Case{"1_2x", "", true, 0, 1, "1_2x"},
         }) {
        SCOPED_TRACE(std::string(c.level) + " as " + c.as);
        LevelSelection selection;
        std::string error;
        ASSERT_EQ(LevelSelection::parse(c.level, c.as, selection, error), c.ok) << error;
        if (!c.ok) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(selection.world, c.world);
        EXPECT_EQ(selection.level, c.number);
        EXPECT_EQ(selection.path, c.path);
    }
}

}  // namespace
