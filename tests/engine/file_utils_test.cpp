/*
 * Checks how asset names are turned into files, against a real folder tree made afresh for each
 * test. Two search folders, one ahead of the other, hold files for the lookups, and one more file
 * lies outside both. FileUtils and the log are shared by the process, so the fixture saves the
 * search paths and puts them back, and clears the log history that the tests read.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

using namespace vorn;
namespace fs = std::filesystem;

namespace {

class FileUtilsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so it needs a writable string, and root can only be
        // taken from it afterwards.
        std::string pattern = (fs::temp_directory_path() / "vorn-files-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        fs::create_directories(root / "pack" / "levels");
        fs::create_directories(root / "override");
        write(root / "pack" / "levels" / "1_2.vornlevel", "level text");
        write(root / "pack" / "shared.txt", "from the pack");
        write(root / "override" / "shared.txt", "from the override");
        // Lies one level above both search folders, so "../secret.txt" names a file that exists.
        // An empty result then comes from the refusal, not from a missing file.
        write(root / "secret.txt", "outside");
        saved = FileUtils::get().searchPaths();
        FileUtils::get().setSearchPaths({(root / "override").string(), (root / "pack").string()});
        setLogEcho(false);
        clearLogHistory();
    }
    void TearDown() override {
        FileUtils::get().setSearchPaths(saved);
        setLogEcho(true);
        fs::remove_all(root);
    }
    // The temporary stream closes at the end of the statement, so the text can be read back at
    // once. The folder must exist already.
    static void write(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }

    fs::path root;
    std::vector<std::string> saved;
};

TEST_F(FileUtilsTest, FirstSearchPathHoldingTheNameWins) {
    FileUtils& f = FileUtils::get();
    EXPECT_EQ(f.readText("shared.txt").value_or(""), "from the override");
    EXPECT_EQ(f.readText("levels/1_2.vornlevel").value_or(""), "level text");
    EXPECT_TRUE(f.exists("levels/1_2.vornlevel"));
    EXPECT_FALSE(f.exists("levels/9_9.vornlevel"));
    EXPECT_FALSE(f.exists("levels")) << "folders are not files";
}

TEST_F(FileUtilsTest, MissingFileLogsAndGivesNothing) {
    EXPECT_FALSE(FileUtils::get().readText("nope.vornlevel"));
    EXPECT_TRUE(logContains("nope.vornlevel"));
}

TEST_F(FileUtilsTest, NamesLeavingTheAssetFoldersAreRefused) {
    // A name such as "a/.." would end up inside the folder again, yet it is refused: a parent step
    // anywhere is enough.
    const char* refused[] = {"../secret.txt",
                             "/etc/passwd",
                             "levels/../../secret.txt",
                             "..",
                             "a/..",
                             "..\\secret.txt",
                             "\\etc\\passwd",
                             "C:\\x.txt",
                             "",
                             "levels/..\\..\\secret.txt"};
    for (const char* name : refused) {
        // Cleared for each name, so that a message about an earlier one cannot satisfy the check
        // below.
        clearLogHistory();
        EXPECT_FALSE(FileUtils::isSafeName(name)) << name;
        EXPECT_EQ(FileUtils::get().fullPathFor(name), "") << name;
        EXPECT_FALSE(FileUtils::get().readText(name)) << name;
        EXPECT_TRUE(logContains("refused")) << name;
    }
    // Dots that are not a parent step are ordinary names.
    for (const char* name : {"a..b.png", "...", ".hidden", "levels/./1_2.vornlevel"})
        EXPECT_TRUE(FileUtils::isSafeName(name)) << name;
    EXPECT_TRUE(FileUtils::get().exists("levels/./1_2.vornlevel"));
}

TEST_F(FileUtilsTest, RememberedLookupsFollowFilesThatMoved) {
    FileUtils& f = FileUtils::get();
    EXPECT_EQ(f.readText("shared.txt").value_or(""), "from the override");
    // Deleted behind the back of the lookup, which still remembers this path. readText finds the
    // file gone and searches again.
    fs::remove(root / "override" / "shared.txt");
    EXPECT_EQ(f.readText("shared.txt").value_or(""), "from the pack")
        << "a stale remembered path is looked up again";
    fs::remove(root / "pack" / "shared.txt");
    EXPECT_FALSE(f.readText("shared.txt"));
    EXPECT_TRUE(logContains("shared.txt"));

    EXPECT_TRUE(f.exists("levels/1_2.vornlevel"));
    // Unlike readText, exists answers from the remembered path without noticing that the file is
    // gone.
    fs::remove(root / "pack" / "levels" / "1_2.vornlevel");
    EXPECT_TRUE(f.exists("levels/1_2.vornlevel")) << "remembered until the cache is purged";
    f.purgeCachedData();
    EXPECT_FALSE(f.exists("levels/1_2.vornlevel"));
    write(root / "override" / "new.txt", "new");
    EXPECT_TRUE(f.exists("new.txt")) << "misses are not remembered";
}

TEST(FileUtilsNames, DirectoryOf) {
    // The trailing slash is kept, so a sibling's name can be appended directly. A name without a
    // folder gives an empty string, which works the same way.
    EXPECT_EQ(FileUtils::directoryOf("sheets/a.plist"), "sheets/");
    EXPECT_EQ(FileUtils::directoryOf("a.plist"), "");
    EXPECT_EQ(FileUtils::directoryOf("x/y/z.png"), "x/y/");
}

}  // namespace
