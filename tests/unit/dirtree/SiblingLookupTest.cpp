#include "dirtree/SiblingLookup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace oxu {
namespace {

using ui::TreeNode;

// A level long enough to be looked up through its index finds what a walk from
// its first node finds: in a level out of key order, among names that differ
// only in case (the first counts), and again after the level changed.
TEST(SiblingLookup, ALongLevelFindsWhatAWalkFromItsFirstNodeFinds) {
    ui::TreeView tree{"tree", {}, 0};
    TreeNode& parent = tree.AddChild(nullptr, "C:");
    std::vector<TreeNode*> byNumber(100);
    for (int i = 99; i >= 0; --i) byNumber[i] = &tree.AddChild(&parent, "Folder" + std::to_string(i));
    TreeNode& twin = tree.AddChild(&parent, "Twin");
    tree.AddChild(&parent, "TWIN");
    SiblingLookup lookup;

    EXPECT_EQ(lookup.Find(parent.GetFirstChild(), "FOLDER7"), byNumber[7]);
    EXPECT_EQ(lookup.Find(parent.GetFirstChild(), "FOLDER70"), byNumber[70]);
    EXPECT_EQ(lookup.Find(parent.GetFirstChild(), "TWIN"), &twin);
    EXPECT_EQ(lookup.Find(parent.GetFirstChild(), "FOLDER100"), nullptr);
    EXPECT_EQ(lookup.Find(parent.GetFirstChild(), "A"), nullptr);

    TreeNode& late = tree.AddChild(&parent, "Late");
    EXPECT_EQ(lookup.Find(parent.GetFirstChild(), "LATE"), &late);
}

}  // namespace
}  // namespace oxu
