// The link table objects find their partners by: empty (-1) from creation, at most 50 links kept in
// order, and every scan over the links in use only.

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "game/objects/LinkTable.h"
#include "game/objects/Teleporter.h"

namespace {

TEST(LinkTableTest, AFreshObjectsTableIsEmpty) {
    auto teleporter = Teleporter::createTeleporter("it_teleporter_1.png");
    for (int i = 0; i < LinkTable::kSize; ++i) EXPECT_EQ(teleporter->linkedTags[i], LinkTable::kEmpty) << i;
    EXPECT_EQ(teleporter->linkedTags.count(), 0);
    EXPECT_FALSE(teleporter->linkedTags.contains(LinkTable::kEmpty)) << "an empty entry links to nothing";
    EXPECT_FALSE(teleporter->armed);
    EXPECT_EQ(teleporter->hitPoints, 0);
}

TEST(LinkTableTest, KeepsTheFirstFiftyLinksInOrder) {
    std::vector<int> links(60);
    std::iota(links.begin(), links.end(), 100);
    LinkTable table;
    table.assign(links);
    EXPECT_EQ(table.count(), 50);
    EXPECT_EQ(table.first(), 100);
    EXPECT_EQ(table[49], 149);
    EXPECT_TRUE(table.contains(149));
    EXPECT_FALSE(table.contains(150)) << "the 51st link is dropped";
    std::vector<int> visited;
    table.forEach([&](int tag) { visited.push_back(tag); });
    EXPECT_EQ(visited, std::vector<int>(links.begin(), links.begin() + 50));

    // Fewer links later: the old ones are gone, and scans end where the new ones do.
    const int fewer[] = {7, 8};
    table.assign(fewer);
    EXPECT_EQ(table.count(), 2);
    EXPECT_EQ(table[2], LinkTable::kEmpty);
    EXPECT_FALSE(table.contains(102));
}

}  // namespace
