// Every frame the animation catalogue names is drawn by the pack: it is an image of the manifest, kept
// in the sheet its sprite draws from. A frame anywhere else shows nothing, or shows outside its batch.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/util/Utilities.h"
#include "tools/assetgen/Manifest.h"

namespace {

// The sheet of each animation: the level's batches draw from blocks01, except the serpent's, which its
// batch draws from blocks02; the boot screen's and the results' animations come with their screens.
std::string sheetOf(const std::string& animation) {
    static const std::map<std::string, std::string> ownSheet = {
        {"intro", "intro"},
        {"korvath_run_end", "gameover"},
        {"boss_1_2_head", "blocks02"},
        {"boss_1_2_body", "blocks02"},
        {"boss_1_2_tail", "blocks02"},
    };
    auto it = ownSheet.find(animation);
    return it == ownSheet.end() ? "blocks01" : it->second;
}

TEST(AnimationSheets, EveryFrameOfTheCatalogueIsInTheSheetItsAnimationDrawsFrom) {
    std::vector<std::string> problems;
    assetgen::Manifest manifest =
        assetgen::Manifest::read(std::string(VORN_TEST_SOURCE_DIR) + "/content/assets/images", problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    ASSERT_FALSE(manifest.images().empty());
    // The replaced registration too: its frames are looked up at launch as well.
    for (const Utilities::AnimationEntry& entry : Utilities::animationCatalogue())
        for (const std::string& frame : entry.frames) {
            const assetgen::ImageEntry* image = manifest.find(frame);
            ASSERT_NE(image, nullptr) << entry.name << ": " << frame << " is not in the manifest";
            EXPECT_EQ(image->sheet, sheetOf(entry.name)) << entry.name << ": " << frame;
        }
}

}  // namespace
