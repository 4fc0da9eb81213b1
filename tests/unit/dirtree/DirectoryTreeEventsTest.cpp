/*
 * Checks which events a directory tree raises, in what order and with which full paths, and where
 * a folder goes among its siblings once its label is edited. EventsTest hangs handlers on the tree
 * before it loads and lets them write to one log; a test clears that log once its setup is done,
 * so that the comparison shows just the calls under test. The Resort tests use Siblings instead,
 * which carries its own file system and a tree without handlers.
 */
#include <gtest/gtest.h>

#include "tests/unit/dirtree/DirTreeFixture.h"

namespace oxu {
namespace {

// Records every published event as "Name path".
class EventsTest : public DirTreeTest {
protected:
    // Sets up the disk and the handlers but loads nothing; each test calls Load itself, so the
    // handlers hear the load as well.
    void SetUp() override {
        fs.AddDrive('C', drive::kFixed, "SYSTEM");
        fs.MakeFolders("C:\\Program Files\\Tools");
        fs.MakeFolders("C:\\Windows\\System");
        auto record = [this](const char* name) {
            return [this, name](ui::Control&, const std::string& path) { log.push_back(std::string(name) + " " + path); };
        };
        auto recordAllowing = [this](const char* name) {
            return [this, name](ui::Control&, const std::string& path, bool& allow) {
                log.push_back(std::string(name) + " " + path);
                // Logged before the veto is looked at, so a refused request stays in the log
                // without the event that would have followed it.
                if (path == veto) allow = false;
            };
        };
        tree.OnChange = record("Change");
        tree.OnChanging = recordAllowing("Changing");
        tree.OnExpanded = record("Expanded");
        tree.OnExpanding = recordAllowing("Expanding");
        tree.OnCollapsed = record("Collapsed");
        tree.OnCollapsing = recordAllowing("Collapsing");
        tree.OnDeletion = record("Deletion");
        tree.OnEditing = recordAllowing("Editing");
        tree.OnEdited = [this](ui::Control&, const std::string& path, std::string& s) {
            log.push_back("Edited " + path + " " + s);
            if (!rename.empty()) s = rename;
        };
        tree.OnLoaded = [this](ui::Control&) { log.push_back("Loaded"); };
    }

    std::vector<std::string> log;
    std::string veto;    // the path whose change, expansion, collapse or edit is refused
    std::string rename;  // what OnEdited makes of the new text
};

TEST_F(EventsTest, LoadingIsSilentUntilItsFirstExpansion) {
    Load();
    EXPECT_EQ(log, (std::vector<std::string>{"Expanding C:\\", "Expanded C:\\", "Collapsing C:\\", "Collapsed C:\\",
                                             "Loaded"}));
}

TEST_F(EventsTest, SelectingAFolderReadsItBeforeTheSelectionMoves) {
    Load();
    log.clear();
    ui::TreeNode& windows = Node("C:\\Windows\\");
    // Made after the load, so Fonts can only get into the tree if Select lists the folder again.
    fs.MakeFolders("C:\\Windows\\Fonts");
    tree.Select(&windows);
    EXPECT_EQ(ChildTexts("C:\\Windows\\"), (std::vector<std::string>{"Fonts", "System"}));
    EXPECT_EQ(log, (std::vector<std::string>{"Changing C:\\Windows\\", "Change C:\\Windows\\"}));
}

TEST_F(EventsTest, AVetoedSelectionKeepsTheOldOneButTheFolderWasRead) {
    Load();
    log.clear();
    veto = "C:\\Windows\\";
    fs.MakeFolders("C:\\Windows\\Fonts");
    // The refusal stops the move of the selection but not the reading: Fonts is there although
    // Changing was answered with false and no Change followed.
    EXPECT_FALSE(tree.Select(&Node("C:\\Windows\\")));
    EXPECT_EQ(tree.GetSelectedPath(), "C:\\");
    EXPECT_EQ(ChildTexts("C:\\Windows\\"), (std::vector<std::string>{"Fonts", "System"}));
    EXPECT_EQ(log, std::vector<std::string>{"Changing C:\\Windows\\"});
}

TEST_F(EventsTest, ExpandingReadsTheFolderAndEachChildSoEveryVisibleFolderShowsAButton) {
    Load();
    log.clear();
    ui::TreeNode& drive = Node("C:\\");
    // Neither Games nor Chess was on disk during the load. Finding Games proves that Expand listed
    // the drive; its button proves that Expand listed Games too, one level further down.
    fs.MakeFolders("C:\\Games\\Chess");
    EXPECT_TRUE(tree.Expand(drive));
    EXPECT_EQ(ChildTexts("C:\\"), (std::vector<std::string>{"Games", "Program Files", "Windows"}));
    for (const char* folder : {"C:\\Games\\", "C:\\Program Files\\", "C:\\Windows\\"})
        EXPECT_TRUE(Node(folder).HasChildren()) << folder;
    EXPECT_EQ(log, (std::vector<std::string>{"Expanding C:\\", "Expanded C:\\"}));

    // Again, although expanded already; a folder without subfolders raises nothing.
    log.clear();
    EXPECT_TRUE(tree.Expand(drive));
    EXPECT_FALSE(tree.Expand(Node("C:\\Games\\Chess\\")));
    EXPECT_EQ(log, (std::vector<std::string>{"Expanding C:\\", "Expanded C:\\"}));
}

TEST_F(EventsTest, VetoesOfExpansionAndCollapseKeepTheState) {
    Load();
    log.clear();
    veto = "C:\\";
    ui::TreeNode& drive = Node("C:\\");
    // Three requests with three outcomes: the refused expansion logs Expanding alone, the allowed
    // one logs Expanding and Expanded, and the refused collapse logs Collapsing alone, four
    // entries in total.
    EXPECT_FALSE(tree.Expand(drive));
    EXPECT_FALSE(drive.Expanded());
    veto.clear();
    tree.Expand(drive);
    veto = "C:\\";
    EXPECT_FALSE(tree.Collapse(drive));
    EXPECT_TRUE(drive.Expanded());
    EXPECT_EQ(log, (std::vector<std::string>{"Expanding C:\\", "Expanding C:\\", "Expanded C:\\", "Collapsing C:\\"}));
}

TEST_F(EventsTest, DeletionCarriesTheFullPathButNotWhenClearingOrDestroying) {
    Load();
    // Puts System under Windows in the tree, so the removal has two nodes to report, the parent
    // before its child and both with their full paths.
    tree.ScanFolder("C:\\Windows\\");
    log.clear();
    fs.RemoveEntry("C:\\Windows");
    tree.ScanFolder("C:\\");
    EXPECT_EQ(log, (std::vector<std::string>{"Deletion C:\\Windows\\", "Deletion C:\\Windows\\System\\"}));

    log.clear();
    tree.Loaded();  // loads again: the old nodes go silently
    EXPECT_EQ(log.front(), "Expanding C:\\");
    {
        // log belongs to the fixture and outlives doomed. It is cleared as the last step in the
        // block, so an entry found afterwards could only come from the destructor.
        TDirectoryListTree doomed("t", {}, 0, fs, fs);
        doomed.Loaded();
        doomed.OnDeletion = [&](ui::Control&, const std::string& path) { log.push_back("Deletion " + path); };
        log.clear();
    }
    EXPECT_TRUE(log.empty());
}

TEST_F(EventsTest, DriveLabelsCannotBeEditedAndOnEditingHearsNothingOfThem) {
    Load();
    log.clear();
    EXPECT_FALSE(tree.UserBeginEdit(Node("C:\\")));
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(tree.UserBeginEdit(Node("C:\\Windows\\")));
    veto = "C:\\Program Files\\";
    EXPECT_FALSE(tree.UserBeginEdit(Node("C:\\Program Files\\")));
    EXPECT_EQ(log, (std::vector<std::string>{"Editing C:\\Windows\\", "Editing C:\\Program Files\\"}));
}

// Drive C: with the folders [Alpha, Games\Sub, Tools], all read.
struct Siblings {
    Siblings() {
        fs.AddDrive('C', drive::kFixed, "SYSTEM");
        for (const char* folder : {"C:\\Alpha", "C:\\Games\\Sub", "C:\\Tools"}) fs.MakeFolders(folder);
        tree.Loaded();
        tree.ScanFolder("C:\\Games\\");
    }
    ui::TreeNode& Node(const std::string& folder) { return *tree.FindNode("C:\\" + folder, false); }
    std::vector<std::string> Order() { return Texts(tree.GetFirstNode()->GetFirstChild()); }
    // The user selects a folder and edits its label.
    std::vector<std::string> Edit(const std::string& folder, const std::string& text) {
        ui::TreeNode& node = Node(folder);
        tree.Select(&node);
        tree.UserEndEdit(node, text);
        return Order();
    }

    MemoryFileSystem fs;
    TDirectoryListTree tree{"t", {}, 0, fs, fs};
};

TEST(Resort, AnEditedFolderMovesToItsSortedPlace) {
    struct Case {
        const char* folder;
        const char* text;
        std::vector<std::string> order;
    };
    // Rows start from Alpha, Games, Tools. In the last one only the case changes, so the key is
    // the same and the folder keeps its middle place with the new text.
    const Case cases[] = {
        {"Games", "Beta", {"Alpha", "Beta", "Tools"}},
        {"Alpha", "Zulu", {"Games", "Tools", "Zulu"}},
        {"Tools", "Able", {"Able", "Alpha", "Games"}},
        // Equal keys: moving towards the front it lands before, towards the end after.
        {"Tools", "GAMES", {"Alpha", "GAMES", "Games"}},
        {"Alpha", "games", {"Games", "games", "Tools"}},
        {"Games", "games", {"Alpha", "games", "Tools"}},
    };
    for (const Case& c : cases) {
        Siblings s;
        EXPECT_EQ(s.Edit(c.folder, c.text), c.order) << c.folder << " to " << c.text;
    }
}

TEST(Resort, OnEditedHearsTheOldPathAndMayChooseTheText) {
    Siblings s;
    s.tree.OnEdited = [](ui::Control&, const std::string& path, std::string& text) {
        EXPECT_EQ(path, "C:\\Games\\");
        EXPECT_EQ(text, "Beta");
        // Beta would have put the folder second; Zoo puts it last, so the order shows that the
        // place is worked out from the handler's text and not from the typed one.
        text = "Zoo";
    };
    ui::TreeNode& games = s.Node("Games");
    EXPECT_EQ(s.Edit("Games", "Beta"), (std::vector<std::string>{"Alpha", "Tools", "Zoo"}));
    // The node keeps its subtree and selection; its path now uses the new text.
    EXPECT_EQ(Texts(games.GetFirstChild()), std::vector<std::string>{"Sub"});
    EXPECT_EQ(s.tree.GetSelectedPath(), "C:\\Zoo\\");
}

TEST(Resort, ACancelledEditChangesNothing) {
    Siblings s;
    int edited = 0;
    s.tree.OnEdited = [&](ui::Control&, const std::string&, std::string&) { ++edited; };
    s.tree.UserEndEdit(s.Node("Games"), std::nullopt);
    EXPECT_EQ(edited, 0);
    EXPECT_EQ(s.Order(), (std::vector<std::string>{"Alpha", "Games", "Tools"}));
}

TEST(Resort, TheNextScanReplacesARenamedNodeByTheFolderOnDisk) {
    Siblings s;
    // The edit changes the node and not the disk, which still holds C:\Games and has no C:\Beta.
    s.Edit("Games", "Beta");
    ui::TreeNode& beta = s.Node("Beta");
    // Edit left Beta selected; moving away first makes the next Select a real change that reads
    // the folder.
    s.tree.Select(&s.Node("Alpha"));
    s.tree.Select(&beta);  // lists C:\Beta, which does not exist
    EXPECT_FALSE(beta.HasChildren());
    s.tree.ScanFolder("C:\\");
    EXPECT_EQ(s.Order(), (std::vector<std::string>{"Alpha", "Games", "Tools"}));
    EXPECT_EQ(s.tree.Selected(), nullptr);
}

}  // namespace
}  // namespace oxu
