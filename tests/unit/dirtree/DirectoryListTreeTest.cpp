/*
 * Tests the directory tree over an in-memory disk set. Loading creates the drive nodes, reads some
 * of the drives one level deep and picks the opening selection; later scans merge what is on disk
 * into the existing nodes. Lookups walk the nodes by path component and, when asked, read folders
 * on the way. Most tests therefore set up the disk, load, then change the disk or scan further and
 * compare the nodes. Drives, options and callbacks that should affect loading must be set before
 * Load().
 */
#include <gtest/gtest.h>

#include "tests/unit/dirtree/DirTreeFixture.h"

namespace oxu {
namespace {

// Drive icons are appended behind the images of the fixed strip, so an index from here on means an
// icon obtained by scanning a drive.
constexpr int kFirstDriveIcon = treeimage::kStripCount;

TEST_F(DirTreeTest, LoadDrivesShowsEveryDriveAndReadsOnlyFixedCdRomAndRamDrives) {
    fs.AddDrive('A', drive::kRemovable);
    fs.AddDrive('C', drive::kFixed, "SYSTEM");
    fs.AddDrive('D', drive::kCdRom);
    fs.AddDrive('E', drive::kRemote, "SHARE");
    fs.AddDrive('F', drive::kRamDisk, "RAM");
    // The drive stays in the list without a medium. It is still scanned and gets an icon, but
    // yields neither a label nor folders.
    fs.SetMediumPresent('D', false);
    for (const char* folder : {"A:\\Disk", "C:\\Windows", "E:\\Public", "F:\\Temp"}) fs.MakeFolders(folder);
    Load();

    struct Row {
        const char* text;
        int image;  // -1: a drive icon of its own
        std::vector<std::string> children;
    };
    const Row expected[] = {
        {"A:", treeimage::kFloppy, {}},
        {"SYSTEM (C:)", -1, {"Windows"}},
        {"D:", -1, {}},  // no disc: no label, nothing listed
        {"E:", treeimage::kHardDisk, {}},
        {"RAM (F:)", -1, {"Temp"}},
    };
    const ui::TreeNode* node = tree.GetFirstNode();
    for (const Row& row : expected) {
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->Text(), row.text);
        if (row.image < 0)
            EXPECT_GE(node->ImageIndex(), kFirstDriveIcon) << row.text;
        else
            EXPECT_EQ(node->ImageIndex(), row.image) << row.text;
        EXPECT_EQ(node->SelectedIndex(), node->ImageIndex()) << row.text;
        // A: and E: do have folders on disk, so their empty lists show that these drives were not
        // read. The label "SHARE" is missing from E: for the same reason.
        EXPECT_EQ(Texts(node->GetFirstChild()), row.children) << row.text;
        node = node->GetNextSibling();
    }
    EXPECT_EQ(node, nullptr);
    // One icon per scanned drive, in the order of the scans.
    ASSERT_EQ(tree.Images()->Count(), kFirstDriveIcon + 3);
    // C:, D: and F: are scanned in that order and take the offsets 0, 1 and 2. D: counts although
    // it holds no disc.
    EXPECT_EQ(tree.Images()->At(kFirstDriveIcon).source, "C:\\");
    EXPECT_EQ(tree.Images()->At(kFirstDriveIcon + 2).source, "F:\\");

    // Opened at C:, which stays selected and collapsed.
    EXPECT_EQ(tree.GetSelectedPath(), "C:\\");
    EXPECT_FALSE(Node("C:\\").Expanded());
    EXPECT_TRUE(Node("C:\\").HasChildren());
}

// No path reaches a folder whose name is not text: it is left out, never shown under another name.
TEST_F(DirTreeTest, AFolderListedWithoutANameIsLeftOut) {
    fs.AddDrive('C');
    fs.MakeFolders("C:\\Games");
    fs.listsUnnamedFolder = true;
    Load();
    EXPECT_EQ(ChildTexts("C:\\"), std::vector<std::string>{"Games"});
}

TEST_F(DirTreeTest, ScanAllDrivesReadsRemovableAndRemoteDrivesToo) {
    fs.AddDrive('A', drive::kRemovable, "FLOPPY");
    fs.AddDrive('E', drive::kRemote, "SHARE");
    fs.MakeFolders("A:\\Disk");
    fs.MakeFolders("E:\\Public");
    // Has to come before Load(), which does the scanning that this option widens.
    tree.SetScanAllDrives(true);
    Load();
    EXPECT_EQ(Texts(tree.GetFirstNode()), (std::vector<std::string>{"FLOPPY (A:)", "SHARE (E:)"}));
    EXPECT_EQ(ChildTexts("A:\\"), std::vector<std::string>{"Disk"});
    EXPECT_EQ(ChildTexts("E:\\"), std::vector<std::string>{"Public"});
}

TEST_F(DirTreeTest, WithoutDriveCNothingIsSelected) {
    int loaded = 0;
    // The callback must be set before loading. It is expected exactly once even when there is no
    // C: to open at.
    tree.OnLoaded = [&](ui::Control&) { ++loaded; };
    fs.AddDrive('D', drive::kFixed, "DATA");
    Load();
    EXPECT_EQ(tree.Selected(), nullptr);
    EXPECT_EQ(tree.GetSelectedPath(), "");
    EXPECT_EQ(loaded, 1);
}

TEST_F(DirTreeTest, AnEmptyDriveListLeavesNoNodesAndStillReportsLoading) {
    int loaded = 0;
    tree.OnLoaded = [&](ui::Control&) { ++loaded; };
    Load();
    EXPECT_EQ(tree.GetFirstNode(), nullptr);
    EXPECT_EQ(loaded, 1);
}

TEST_F(DirTreeTest, APathSelectedBeforeLoadingOpensTheTreeThere) {
    fs.AddDrive('C', drive::kFixed, "SYSTEM");
    fs.AddDrive('D', drive::kFixed, "DATA");
    fs.MakeFolders("C:\\Windows");
    fs.MakeFolders("D:\\Games\\Chess");
    // No nodes exist yet, so the path is kept until loading ends and then replaces the usual
    // opening at C:. Its lower case does not matter: the selected path is reported with the names
    // on the disk.
    tree.SelectPath("d:\\games\\");
    EXPECT_EQ(tree.GetFirstNode(), nullptr);
    Load();
    EXPECT_EQ(tree.GetSelectedPath(), "D:\\Games\\");
    EXPECT_TRUE(Node("D:\\").Expanded());
    EXPECT_TRUE(Node("D:\\Games\\").Expanded());
    EXPECT_FALSE(Node("C:\\").Expanded());
}

TEST_F(DirTreeTest, DriveTextAndIconFollowTheScans) {
    // An empty label is a label that was read, unlike one that cannot be read. It gives "" + "
    // (C:)", with the leading space.
    fs.AddDrive('C', drive::kFixed, "");
    fs.AddDrive('D', drive::kFixed, "DATA");
    Load();
    // An empty label still shows the letters, and the path ignores the label.
    EXPECT_EQ(tree.GetFirstNode()->Text(), " (C:)");
    EXPECT_EQ(tree.NodePath(tree.GetFirstNode()), "C:\\");

    const int images = tree.Images()->Count();
    const int icon = Node("D:\\").ImageIndex();
    fs.MakeFolders("D:\\New");
    // The node's text is "DATA (D:)". The differing case of the label is harmless because only the
    // letters in the parentheses identify the drive.
    EXPECT_TRUE(tree.ScanFolder("Data (D:)"));  // a drive node's text names its root
    EXPECT_TRUE(tree.ScanFolder("D:\\"));
    EXPECT_EQ(tree.Images()->Count(), images);  // replaced in place
    EXPECT_EQ(Node("D:\\").ImageIndex(), icon);
    EXPECT_EQ(ChildTexts("D:\\"), std::vector<std::string>{"New"});
    // False means that no node matches the path, here a drive that is not in the tree and a folder
    // that does not exist.
    EXPECT_FALSE(tree.ScanFolder("X:\\"));
    EXPECT_FALSE(tree.ScanFolder("D:\\Missing\\"));
}

TEST_F(DirTreeTest, ALabelThatCannotBeReadLeavesTheLetters) {
    // nullopt stands for a failed label read. The text falls back to "C:" without parentheses, yet
    // the drive still gets its own icon.
    fs.AddDrive('C', drive::kFixed, std::nullopt);
    Load();
    EXPECT_EQ(tree.GetFirstNode()->Text(), "C:");
    EXPECT_GE(tree.GetFirstNode()->ImageIndex(), kFirstDriveIcon);
}

TEST_F(DirTreeTest, LevelsAreSortedByUpperCasedBytes) {
    struct Case {
        std::vector<std::string> onDisk;  // in listing order
        std::vector<std::string> shown;
    };
    // The order follows byte values after a to z are raised to upper case. "_x" comes after "Zed"
    // because '_' is 0x5F and 'Z' is 0x5A; folding to lower case would reverse them. "10" precedes
    // "9" because digits compare as characters. Bytes must compare unsigned: as signed values 0xC4
    // and 0xE4 would be negative and sort before "b".
    const Case cases[] = {
        {{"b", "A", "c"}, {"A", "b", "c"}},
        {{"_x", "Zed"}, {"Zed", "_x"}},
        {{"9", "10"}, {"10", "9"}},
        {{"abcd", "abc"}, {"abc", "abcd"}},
        {{"\xE4", "b", "\xC4"}, {"b", "\xC4", "\xE4"}},  // letters beyond a to z are not folded
    };
    for (const Case& c : cases) {
        // Each row needs its own disk and tree, or folders of earlier rows would show up in the
        // list.
        MemoryFileSystem disk;
        disk.AddDrive('C');
        for (const auto& name : c.onDisk) disk.MakeFolders("C:\\" + name);
        TDirectoryListTree sorted("t", {}, 0, disk, disk);
        sorted.Loaded();
        EXPECT_EQ(Texts(sorted.GetFirstNode()->GetFirstChild()), c.shown);
    }
}

TEST_F(DirTreeTest, OnlyFoldersBecomeNodesHiddenAndSystemOnesIncluded) {
    fs.AddDrive('C', drive::kFixed, "SYSTEM");
    fs.MakeFolders("C:\\Windows\\System");
    fs.MakeFolders("C:\\Windows\\Hidden", kAttrDirectory | 0x02);
    fs.MakeFolders("C:\\Windows\\Sys", kAttrDirectory | 0x04);
    fs.PutFile("C:\\Windows\\notepad.exe");
    Load();
    // Loading reads only the folders directly under C:, so the contents of Windows need a scan of
    // their own.
    tree.ScanFolder("C:\\Windows\\");
    EXPECT_EQ(ChildTexts("C:\\Windows\\"), (std::vector<std::string>{"Hidden", "Sys", "System"}));
}

TEST_F(DirTreeTest, MergeKeepsSurvivingFoldersWithTheirSubtreeAndExpansion) {
    fs.AddDrive('C', drive::kFixed, "SYSTEM");
    for (const char* folder : {"C:\\P\\A", "C:\\P\\C\\Sub", "C:\\P\\D"}) fs.MakeFolders(folder);
    Load();
    // Looking up with scanning reads P, which loading left unread, so that a node for C exists.
    ui::TreeNode& c = *tree.FindNode("C:\\P\\C\\", true);
    tree.Expand(c);
    ui::TreeNode* sub = c.GetFirstChild();
    ASSERT_NE(sub, nullptr);

    fs.RemoveEntry("C:\\P\\A");
    fs.RemoveEntry("C:\\P\\D");
    fs.MakeFolders("C:\\P\\E");
    fs.MakeFolders("C:\\P\\B");
    // The tree holds A, C, D and the disk now lists B, C, E. A and D lose their nodes, B is
    // inserted before C and E after it, and C is left in place.
    tree.ScanFolder("C:\\P\\");
    EXPECT_EQ(ChildTexts("C:\\P\\"), (std::vector<std::string>{"B", "C", "E"}));
    // Compares addresses: the surviving node must be the same object, not an equal new one. Only
    // then do its expansion, its children and pointers held elsewhere survive a rescan.
    EXPECT_EQ(&Node("C:\\P\\C\\"), &c);
    EXPECT_TRUE(c.Expanded());
    EXPECT_EQ(c.GetFirstChild(), sub);
    EXPECT_EQ(Node("C:\\P\\B\\").ImageIndex(), treeimage::kFolder);
    EXPECT_EQ(Node("C:\\P\\E\\").SelectedIndex(), treeimage::kOpenFolder);
}

TEST_F(DirTreeTest, AFolderRenamedOnlyInCaseKeepsItsNodeAndText) {
    fs.AddDrive('C', drive::kFixed, "SYSTEM");
    fs.MakeFolders("C:\\docs\\old");
    Load();
    tree.ScanFolder("C:\\docs\\");
    ui::TreeNode& docs = Node("C:\\docs\\");
    // Removed and made again under the new case, so the next scan of C: meets "Docs" where the
    // tree has "docs". The merge compares without case and keeps the old node, which is why the
    // text does not change.
    fs.RemoveEntry("C:\\docs");
    fs.MakeFolders("C:\\Docs\\old");
    tree.ScanFolder("C:\\");
    EXPECT_EQ(&Node("C:\\DOCS\\"), &docs);
    EXPECT_EQ(docs.Text(), "docs");
    EXPECT_EQ(Texts(docs.GetFirstChild()), std::vector<std::string>{"old"});
}

TEST_F(DirTreeTest, AFolderThatCannotBeListedLosesItsChildrenButStays) {
    fs.AddDrive('C', drive::kFixed, "SYSTEM");
    fs.MakeFolders("C:\\Gone\\Sub");
    Load();
    tree.ScanFolder("C:\\Gone\\");
    fs.RemoveEntry("C:\\Gone");
    // Returns true although the folder is gone from disk, because the result tells whether the
    // node was found, not whether the listing worked. The node itself goes only when its parent is
    // scanned.
    EXPECT_TRUE(tree.ScanFolder("C:\\Gone\\"));
    EXPECT_FALSE(Node("C:\\Gone\\").HasChildren());
}

class PathLookupTest : public DirTreeTest {
protected:
    // Leaves the tree partly read on purpose: C: and Program Files have been listed, so Tools has
    // a node, but Tools has not been listed, so Deep has none.
    void SetUp() override {
        fs.AddDrive('C', drive::kFixed, "SYSTEM");
        fs.MakeFolders("C:\\Program Files\\Tools\\Deep");
        fs.MakeFolders("C:\\Windows");
        Load();
        tree.ScanFolder("C:\\Program Files\\");
    }
};

TEST_F(PathLookupTest, FindNodeMatchesEveryComponentIgnoringCase) {
    struct Case {
        const char* path;
        const char* found;  // the found node's path; null: none
    };
    // The closing backslash is optional and case is ignored, but the whole path must match: a
    // missing last component gives null, not the nearest parent. A drive node's text is refused
    // here although ScanFolder accepts it.
    const Case cases[] = {
        {"c:\\program files", "C:\\Program Files\\"},
        {"C:\\Program Files\\", "C:\\Program Files\\"},
        {"SYSTEM (C:)", nullptr},  // a path names the drive by its letters only
        {"C:\\Program Files\\Missing\\", nullptr},
        {"C:\\Program Files\\Tools\\Deep\\", nullptr},  // not read yet
        {"C:\\\\Windows", nullptr},                      // a doubled "\" gives an empty component
        {"", nullptr},
    };
    for (const Case& c : cases) {
        const ui::TreeNode* node = tree.FindNode(c.path, false);
        if (c.found)
            EXPECT_EQ(tree.NodePath(node), c.found) << c.path;
        else
            EXPECT_EQ(node, nullptr) << c.path;
    }
}

TEST_F(PathLookupTest, FindNodeWithScanReadsEachFolderOnTheWay) {
    // The same path gives null without scanning. Here Tools is read when the walk reaches it,
    // which creates the node for Deep.
    EXPECT_EQ(tree.NodePath(tree.FindNode("C:\\Program Files\\Tools\\Deep\\", true)),
              "C:\\Program Files\\Tools\\Deep\\");
}

TEST_F(PathLookupTest, SelectPathStopsAtTheLastComponentFound) {
    struct Case {
        const char* path;
        const char* selected;
        std::vector<const char*> expanded;
    };
    // Nodes that were matched before the walk stops are expanded, and the last one is selected.
    // For the doubled backslash the empty component after C: matches nothing, so the walk ends at
    // C: and never gets to Windows.
    const Case cases[] = {
        {"C:\\Program Files\\Missing\\", "C:\\Program Files\\", {"C:\\", "C:\\Program Files\\"}},
        {"C:\\Program Files\\Tools\\Deep", "C:\\Program Files\\Tools\\Deep\\",
         {"C:\\", "C:\\Program Files\\", "C:\\Program Files\\Tools\\"}},
        {"C:\\\\Windows", "C:\\", {"C:\\"}},
        {"X:\\Windows", "C:\\", {}},  // nothing matched: the selection stays
    };
    for (const Case& c : cases) {
        // A new tree for each row starts with C: selected and collapsed, so expansion left by one
        // row cannot satisfy another. It also shows for the X: row that the opening selection is
        // kept.
        TDirectoryListTree fresh("t", {}, 0, fs, fs);
        fresh.Loaded();
        fresh.SelectPath(c.path);
        EXPECT_EQ(fresh.GetSelectedPath(), c.selected) << c.path;
        for (const char* path : c.expanded) EXPECT_TRUE(fresh.FindNode(path, false)->Expanded()) << path;
    }
}

TEST_F(DirTreeTest, NodePathUsesTheDriveLettersOfEveryLevel) {
    fs.AddDrive('C', drive::kFixed, "SYSTEM");
    fs.MakeFolders("C:\\Windows\\System");
    Load();
    tree.ScanFolder("C:\\Windows\\");
    // The path is built from the node texts, not from the text used in the lookup, so the names
    // come back in the case they have on disk.
    EXPECT_EQ(tree.NodePath(&Node("c:\\windows\\system")), "C:\\Windows\\System\\");
    EXPECT_EQ(tree.NodePath(nullptr), "");
    EXPECT_EQ(TDirectoryListTree::PathComponent("Data (D:)"), "D:");
    EXPECT_EQ(TDirectoryListTree::PathComponent("C:\\"), "C:");
    EXPECT_EQ(TDirectoryListTree::PathComponent("C:"), "C:");
    EXPECT_EQ(TDirectoryListTree::PathComponent("Windows"), "Windows");
}

TEST_F(DirTreeTest, ScanSubDirsReadsOneLevelBelowVisibleFoldersOnly) {
    fs.AddDrive('C', drive::kFixed, "SYSTEM");
    fs.MakeFolders("C:\\Open\\Child");
    fs.MakeFolders("C:\\Shut\\Child");
    Load();
    tree.SelectPath("C:\\Open\\");  // C: and Open expanded, Shut collapsed
    // Both Late folders are made after the tree has opened, so only the scan below can bring them
    // in.
    fs.MakeFolders("C:\\Open\\Child\\Late");
    fs.MakeFolders("C:\\Shut\\Child\\Late");
    tree.SetScanSubDirs(true);
    // C: is expanded, so Open and Shut are visible and both are read. Open is expanded too, which
    // makes its Child visible and gets it read, and Late appears. Shut is collapsed: its Child has
    // a node but is not visible, so it is not read and stays without children.
    tree.ScanFolder("C:\\");
    EXPECT_EQ(ChildTexts("C:\\Open\\Child\\"), std::vector<std::string>{"Late"});
    EXPECT_FALSE(Node("C:\\Shut\\Child\\").HasChildren());
}

}  // namespace
}  // namespace oxu
