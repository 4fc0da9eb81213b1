/*
 * Runs MakePath against an in-memory file system and checks the folder where the walk ends, the
 * folders it created on the way and the text of a failure. BuildWorld sets up drives, folders and
 * current directories, and Reach reduces a call to one string, so success and failure compare
 * alike. A successful walk moves the current directory of the file system, so the order of calls
 * within a test matters. The tables build a fresh world for each row to keep rows independent.
 */
#include <gtest/gtest.h>

#include "platform/memory/MemoryFileSystem.h"
#include "system/MakePath.h"

namespace oxu {
namespace {

// C: current at C:\Work, D: remembering D:\Data, and a floppy drive without a disk.
void BuildWorld(MemoryFileSystem& fs) {
    fs.AddDrive('C');
    fs.AddDrive('D');
    fs.AddDrive('A', drive::kRemovable);
    fs.SetMediumPresent('A', false);
    fs.MakeFolders("C:\\Program Files");
    fs.MakeFolders("C:\\Work\\Deep");
    fs.MakeFolders("C:\\A");
    fs.PutFile("C:\\A\\notes.txt");
    fs.MakeFolders("D:\\Data");
    // D: is set first so that the last call leaves C: as the current drive. Swapped, relative
    // paths such as Games\OXU would start in D:\Data.
    fs.SetCurrentDirectory("D:\\Data");
    fs.SetCurrentDirectory("C:\\Work");
}

// Decides the rights of new folders: those made below it inherit, others are protected. The
// comparison ignores case.
const Folder kProgramFiles("C:\\Program Files");

// The folder reached, or the failure's text.
std::string Reach(MemoryFileSystem& fs, const std::string& path) {
    const auto made = MakePath(fs, path, kProgramFiles);
    return made.ok() ? made->reached.Path() : made.failure().text;
}

class MakePathTest : public ::testing::Test {
protected:
    MakePathTest() { BuildWorld(fs); }
    MemoryFileSystem fs;
};

TEST(MakePath, WalksEnteringOrCreatingEachFolder) {
    struct Case {
        const char* path;
        const char* reached;
        const char* created;  // a folder that must exist afterwards
    };
    // A drive that cannot be entered is skipped and the rest is walked on the current drive:
    // Q:\Setup\OXU becomes C:\Setup\OXU. Empty components are ignored, so \\server\share\OXU
    // starts at the root of C:. The result keeps the spelling of the path given, apart from the
    // upper-case drive letter and the closing backslash.
    const Case cases[] = {
        {"C:\\Program Files\\OXU\\", "C:\\Program Files\\OXU\\", "C:\\Program Files\\OXU"},
        {"C:\\Program Files\\OXU", "C:\\Program Files\\OXU\\", "C:\\Program Files\\OXU"},
        {"c:\\PROGRAM FILES\\oxu", "C:\\PROGRAM FILES\\oxu\\", "C:\\Program Files\\OXU"},
        {"C:\\Work\\..\\program files", "C:\\program files\\", "C:\\Program Files"},
        {"C:\\Program Files\\OXU. ", "C:\\Program Files\\OXU\\", "C:\\Program Files\\OXU"},
        {"C:\\", "C:\\", "C:\\"},
        {"C:", "C:\\Work\\", "C:\\Work"},
        {"D:", "D:\\Data\\", "D:\\Data"},
        {"D:Sub", "D:\\Data\\Sub\\", "D:\\Data\\Sub"},
        {"", "C:\\Work\\", "C:\\Work"},
        {"Games\\OXU", "C:\\Work\\Games\\OXU\\", "C:\\Work\\Games\\OXU"},
        {"\\Games", "C:\\Games\\", "C:\\Games"},
        {"C:\\X\\\\Y", "C:\\X\\Y\\", "C:\\X\\Y"},
        {"C:\\X\\..\\Y\\", "C:\\Y\\", "C:\\X"},
        {"C:\\Work\\.\\Deep\\.", "C:\\Work\\Deep\\", "C:\\Work\\Deep"},
        {"C:\\..\\..\\Top", "C:\\Top\\", "C:\\Top"},
        {"C:\\A\\notes.txt\\B\\", "C:\\A\\B\\", "C:\\A\\B"},
        {"Q:\\Setup\\OXU", "C:\\Setup\\OXU\\", "C:\\Setup\\OXU"},
        {"A:\\Setup", "C:\\Setup\\", "C:\\Setup"},
        {"\\\\server\\share\\OXU", "C:\\server\\share\\OXU\\", "C:\\server\\share\\OXU"},
    };
    for (const Case& c : cases) {
        MemoryFileSystem fs;
        BuildWorld(fs);
        EXPECT_EQ(Reach(fs, c.path), c.reached) << c.path;
        EXPECT_TRUE(fs.FolderExists(c.created)) << c.path;
        // An empty path takes no step, so this second call reports the current folder as the first
        // call left it.
        EXPECT_EQ(Reach(fs, ""), c.reached) << c.path << ": the current folder stays where the walk ended";
    }
}

TEST_F(MakePathTest, DotsAreNeverCreated) {
    EXPECT_EQ(Reach(fs, "C:\\Work\\..\\.\\N"), "C:\\N\\");
    std::vector<std::string> names;
    fs.ListFolder("C:\\*.*", [&](const DirEntry& e) { names.push_back(e.name); });
    // The exact list would show a stray "." or ".." entry. From C:\Work the path climbs to C:\,
    // stays there for the dot and makes N.
    EXPECT_EQ(names, (std::vector<std::string>{"Program Files", "Work", "A", "N"}));
}

TEST_F(MakePathTest, AbsolutePathTwiceIsStableRelativePathTwiceNests) {
    EXPECT_EQ(Reach(fs, "C:\\Program Files\\OXU\\"), "C:\\Program Files\\OXU\\");
    EXPECT_EQ(Reach(fs, "C:\\Program Files\\OXU\\"), "C:\\Program Files\\OXU\\");
    EXPECT_FALSE(fs.FolderExists("C:\\Program Files\\OXU\\Program Files"));

    // The earlier calls left C:\Program Files\OXU current, and a relative path starts there. The
    // next call starts where this one ended, so the same two names nest once more.
    EXPECT_EQ(Reach(fs, "Games\\OXU"), "C:\\Program Files\\OXU\\Games\\OXU\\");
    EXPECT_EQ(Reach(fs, "Games\\OXU"), "C:\\Program Files\\OXU\\Games\\OXU\\Games\\OXU\\");
}

TEST_F(MakePathTest, FolderThatCannotBeCreatedIsPassedOver) {
    fs.RefuseCreation("C:\\Locked");
    EXPECT_EQ(Reach(fs, "C:\\Locked\\OXU\\"), "C:\\OXU\\");
    EXPECT_FALSE(fs.FolderExists("C:\\Locked"));
}

// Thirty folders of ten characters: 333 in all, longer than MAX_PATH.
std::string DeepFolder() {
    std::string path = "C:\\";
    // Adding 1000 keeps every number at four digits, so each step adds 6 + 4 + 1 = 11 characters:
    // 3 + 30 * 11 = 333.
    for (int i = 0; i < 30; ++i) path += "folder" + std::to_string(1000 + i) + "\\";
    return path;
}

TEST_F(MakePathTest, AFolderLongerThanMaxPathComesBackInFull) {
    const std::string deep = DeepFolder();
    ASSERT_EQ(deep.size(), 333u);
    EXPECT_EQ(Reach(fs, deep), deep);
    EXPECT_TRUE(fs.FolderExists(deep));
}

TEST(MakePath, NoFolderToTellIsAnErrorNotAnEmptyPath) {
    // Without any drive there is no current folder to report, and the failure quotes the path that
    // was asked for.
    MemoryFileSystem noDrives;
    EXPECT_EQ(Reach(noDrives, "C:\\OXU"), "Cannot tell which folder \"C:\\OXU\" leads to");
}

TEST_F(MakePathTest, OtherDriveKeepsItsOwnCurrentFolder) {
    EXPECT_EQ(Reach(fs, "D:\\Data\\New"), "D:\\Data\\New\\");
    // A bare drive letter returns to the folder remembered for that drive. The walk on D: left
    // C:\Work untouched, and going to C: does not reset D: to D:\Data.
    EXPECT_EQ(Reach(fs, "C:"), "C:\\Work\\");
    EXPECT_EQ(Reach(fs, "D:"), "D:\\Data\\New\\");
}

TEST_F(MakePathTest, ReportsTheFoldersItMadeWithTheRightsTheirPlaceCalls) {
    struct Case {
        const char* path;
        std::vector<std::string> made;
        FolderRights rights;
    };
    // Program Files (x86) starts with the same letters as Program Files but is not below it, so
    // its folders are protected: the match must end at a whole name. Folders that existed already,
    // such as C:\Work, are not reported. The last row makes nothing, so its rights are not
    // compared.
    const Case cases[] = {
        {"C:\\Apps\\OXU Game", {"C:\\Apps\\", "C:\\Apps\\OXU Game\\"}, FolderRights::kProtected},
        {"C:\\Work\\OXU", {"C:\\Work\\OXU\\"}, FolderRights::kProtected},
        {"C:\\Program Files\\OXU\\Data", {"C:\\Program Files\\OXU\\", "C:\\Program Files\\OXU\\Data\\"},
         FolderRights::kInherited},
        {"c:\\PROGRAM FILES\\OXU", {"C:\\PROGRAM FILES\\OXU\\"}, FolderRights::kInherited},
        {"C:\\Program Files (x86)\\OXU", {"C:\\Program Files (x86)\\", "C:\\Program Files (x86)\\OXU\\"},
         FolderRights::kProtected},
        {"C:\\Work\\Deep", {}, FolderRights::kInherited},
    };
    for (const Case& c : cases) {
        MemoryFileSystem fs;
        BuildWorld(fs);
        const auto made = MakePath(fs, c.path, kProgramFiles);
        ASSERT_TRUE(made.ok()) << c.path;
        std::vector<std::string> paths;
        for (const Folder& folder : made->made) {
            paths.push_back(folder.Path());
            EXPECT_EQ(fs.RightsOf(folder.Path()), c.rights) << folder.Path();
        }
        EXPECT_EQ(paths, c.made) << c.path;
    }
}

TEST_F(MakePathTest, FoldersOnTheWayMayBeLinksButNotTheFolderReached) {
    fs.MakeFolders("C:\\Games", kAttrDirectory | kAttrReparsePoint);
    EXPECT_EQ(Reach(fs, "C:\\Games\\OXU"), "C:\\Games\\OXU\\");

    fs.MakeFolders("C:\\Apps\\Joined", kAttrDirectory | kAttrReparsePoint);
    EXPECT_EQ(Reach(fs, "C:\\Apps\\Joined"), "The folder \"C:\\Apps\\Joined\" is a link to another place");
}

TEST_F(MakePathTest, ALinkThatCannotBeEnteredEndsTheWalkAndUndoesWhatItMade) {
    // A junction whose target is gone: its name is there, and leads nowhere.
    fs.MakeFolders("C:\\Apps");
    // Unlike the plain file notes.txt, which is passed over, an entry marked as a link stops the
    // walk with an error.
    fs.PutFile("C:\\Apps\\OXU", {}, kAttrReparsePoint);
    EXPECT_EQ(Reach(fs, "C:\\Apps\\OXU\\Links"), "The folder \"C:\\Apps\\OXU\" is a link that cannot be entered");
    EXPECT_FALSE(fs.FolderExists("C:\\Apps\\Links")) << "never a silent change of folder";

    // Made and Made\Too are created, the two ".." climb back to C:\, and then the dead link is
    // met. Both new folders must be removed although the walk had already left them.
    EXPECT_EQ(Reach(fs, "C:\\Made\\Too\\..\\..\\Apps\\OXU"),
              "The folder \"C:\\Apps\\OXU\" is a link that cannot be entered");
    EXPECT_FALSE(fs.FolderExists("C:\\Made")) << "the folders made before the link go again";
}

}  // namespace
}  // namespace oxu
