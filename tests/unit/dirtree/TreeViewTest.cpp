/*
 * Checks the tree view without a directory behind it: which events selecting, expanding,
 * collapsing, deleting and moving raise, and what an attached peer is told. LoggedTree and
 * RecordingPeer both turn calls into short lines of text, so a test compares one list for content
 * and order alike. The last test adds a TDirectoryListTree, because attaching a peer is what makes
 * that tree load its drives.
 */
#include "platform/ui/TreeView.h"

#include <gtest/gtest.h>

#include "tests/unit/dirtree/DirTreeFixture.h"

namespace oxu {
namespace {

using ui::TreeNode;

// A tree view that logs its notifications as "name text".
class LoggedTree : public ::testing::Test {
protected:
    void SetUp() override {
        auto note = [this](const char* what, const TreeNode* node) {
            log.push_back(std::string(what) + " " + (node ? node->Text() : "-"));
        };
        // Reads refused itself and so names this; the handlers below reach the log through their
        // copy of note. A null node, when the selection is cleared, is not refused.
        tree.onChanging = [=, this](TreeNode* node, bool& allow) {
            note("changing", node);
            allow = !(node && node->Text() == refused);
        };
        tree.onChange = [=](TreeNode* node) { note("change", node); };
        tree.onExpanding = [=](TreeNode& node, bool&) { note("expanding", &node); };
        tree.onExpanded = [=](TreeNode& node) { note("expanded", &node); };
        tree.onCollapsing = [=](TreeNode& node, bool&) { note("collapsing", &node); };
        tree.onCollapsed = [=](TreeNode& node) { note("collapsed", &node); };
        tree.onDeletion = [=](TreeNode& node) {
            note("deletion", &node);
            EXPECT_EQ(node.Level(), node.Parent() ? node.Parent()->Level() + 1 : 0);  // still attached
        };
    }

    ui::TreeView tree{"tree", {}, 0};
    std::vector<std::string> log;
    std::string refused;
};

TEST_F(LoggedTree, SelectionRaisesChangingThenChangeAndHonoursAVeto) {
    TreeNode& a = tree.AddChild(nullptr, "a");
    TreeNode& b = tree.AddChild(nullptr, "b");
    EXPECT_TRUE(tree.Select(&a));
    EXPECT_TRUE(tree.Select(&a));  // already selected: nothing raised
    refused = "b";
    EXPECT_FALSE(tree.Select(&b));
    EXPECT_TRUE(a.Selected());
    EXPECT_EQ(log, (std::vector<std::string>{"changing a", "change a", "changing b"}));
}

TEST_F(LoggedTree, ExpandAndCollapseRaiseForNodesWithChildrenOnly) {
    TreeNode& parent = tree.AddChild(nullptr, "p");
    TreeNode& child = tree.AddChild(&parent, "c");
    // A node without children returns false and logs nothing; the repeated calls on p raise both
    // events each time although its state does not change.
    EXPECT_FALSE(tree.Expand(child));
    EXPECT_FALSE(child.IsVisible());
    tree.Expand(parent);
    tree.Expand(parent);
    EXPECT_TRUE(child.IsVisible());
    tree.Collapse(parent);
    tree.Collapse(parent);
    EXPECT_EQ(log, (std::vector<std::string>{"expanding p", "expanded p", "expanding p", "expanded p", "collapsing p",
                                             "collapsed p", "collapsing p", "collapsed p"}));
}

TEST_F(LoggedTree, CollapsingAboveTheSelectionSelectsTheCollapsedNode) {
    TreeNode& parent = tree.AddChild(nullptr, "p");
    TreeNode& child = tree.AddChild(&parent, "c");
    tree.Expand(parent);
    tree.Select(&child);
    log.clear();
    // The selection would be hidden, so it moves to p while the collapse is under way: its two
    // events fall between collapsing and collapsed.
    tree.Collapse(parent);
    EXPECT_TRUE(parent.Selected());
    EXPECT_EQ(log, (std::vector<std::string>{"collapsing p", "changing p", "change p", "collapsed p"}));
}

TEST_F(LoggedTree, DeletingASubtreeRaisesForEachAttachedNodeAndDropsTheSelection) {
    TreeNode& parent = tree.AddChild(nullptr, "p");
    TreeNode& child = tree.AddChild(&parent, "c");
    tree.AddChild(&child, "g");
    tree.Expand(parent);
    tree.Select(&child);
    log.clear();
    // The selection is dropped without changing or change, and p, having lost its last child, is
    // no longer expanded.
    tree.Delete(child);
    EXPECT_EQ(log, (std::vector<std::string>{"deletion c", "deletion g"}));
    EXPECT_EQ(tree.Selected(), nullptr);
    EXPECT_FALSE(parent.HasChildren());
    EXPECT_FALSE(parent.Expanded());
}

TEST_F(LoggedTree, NodesInsertAndMoveAmongTheirSiblings) {
    TreeNode& b = tree.AddChild(nullptr, "b");
    tree.Insert(b, "a");
    TreeNode& c = tree.AddChild(nullptr, "c");
    TreeNode& sub = tree.AddChild(&c, "sub");
    tree.Select(&c);
    // A node as second argument means in front of that node, null means after the last sibling.
    // Subtree, selection and the reference c survive both moves.
    tree.Move(c, tree.GetFirstNode());
    EXPECT_EQ(Texts(tree.GetFirstNode()), (std::vector<std::string>{"c", "a", "b"}));
    tree.Move(c, nullptr);
    EXPECT_EQ(Texts(tree.GetFirstNode()), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(c.GetFirstChild(), &sub);
    EXPECT_TRUE(c.Selected());
    EXPECT_EQ(sub.Level(), 1);
}

TEST_F(LoggedTree, AHandlerThatDeletesTheNodeBeingSelectedLeavesTheSelectionAlone) {
    TreeNode& a = tree.AddChild(nullptr, "a");
    TreeNode& b = tree.AddChild(nullptr, "b");
    tree.Select(&a);
    // The flag is left as it came, so the false from Select is due to the deletion. After that
    // call b refers to a deleted node and is not used again.
    tree.onChanging = [&](TreeNode* node, bool&) { tree.Delete(*node); };
    EXPECT_FALSE(tree.Select(&b));
    EXPECT_TRUE(a.Selected());
    EXPECT_EQ(Texts(tree.GetFirstNode()), std::vector<std::string>{"a"});
}

// Records what a native control is told.
class RecordingPeer : public ui::TreeViewPeer {
public:
    void NodeAdded(TreeNode& node) override { log.push_back("added " + node.Text()); }
    void NodeRemoving(TreeNode& node) override { log.push_back("removing " + node.Text()); }
    void NodeChanged(TreeNode&) override {}
    void NodeMoved(TreeNode& node) override { log.push_back("moved " + node.Text()); }
    void SelectionChanged(TreeNode* node) override { log.push_back("selected " + (node ? node->Text() : "-")); }
    void ExpansionChanged(TreeNode& node) override {
        // Reads the state from the node, so it relies on being told after the node has changed.
        log.push_back((node.Expanded() ? "expanded " : "collapsed ") + node.Text());
    }
    void ImagesChanged() override { log.push_back("images"); }
    std::vector<std::string> log;
};

TEST(TreeViewPeer, IsToldOfEveryChangeOfTheNodes) {
    RecordingPeer peer;  // outlives the tree, which tells it of its last changes
    ui::TreeView tree("tree", {}, 0);
    tree.AttachTreePeer(&peer);
    TreeNode& a = tree.AddChild(nullptr, "a");
    TreeNode& b = tree.AddChild(&a, "b");
    tree.Expand(a);
    tree.Select(&b);
    tree.Move(b, nullptr);  // already last: no move
    // The peer hears of the top node of the subtree and not of b, then that the selection is gone,
    // since b held it.
    tree.Delete(a);
    EXPECT_EQ(peer.log, (std::vector<std::string>{"added a", "added b", "expanded a", "selected b", "removing a",
                                                  "selected -"}));
}

TEST(TreeViewPeer, ATreeCreatedByCodeLoadsItsDrivesWhenItsWindowIsCreated) {
    MemoryFileSystem fs;
    fs.AddDrive('C', drive::kFixed, "SYSTEM");
    RecordingPeer peer;
    TDirectoryListTree tree("t", {}, 0, fs, fs);
    EXPECT_EQ(tree.GetFirstNode(), nullptr);
    tree.AttachTreePeer(&peer);
    EXPECT_EQ(tree.GetSelectedPath(), "C:\\");
    tree.ScanFolder("C:\\");
    tree.AttachTreePeer(nullptr);
    tree.Select(nullptr);
    tree.AttachTreePeer(&peer);  // a window made again keeps the nodes
    EXPECT_EQ(tree.GetSelectedPath(), "");
}

}  // namespace
}  // namespace oxu
