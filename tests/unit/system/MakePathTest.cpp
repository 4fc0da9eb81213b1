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
    fs.SetCurrentDirectory("D:\\Data");
    fs.SetCurrentDirectory("C:\\Work");
}

// The folder reached, or the failure's text.
std::string Reached(FileSystem& fileSystem, const std::string& path) {
    const auto reached = MakePath(fileSystem, path);
    return reached.ok() ? reached->Path() : "failed: " + reached.failure().text;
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
        EXPECT_EQ(Reached(fs, c.path), c.reached) << c.path;
        EXPECT_TRUE(fs.FolderExists(c.created)) << c.path;
        EXPECT_EQ(Reached(fs, ""), c.reached) << c.path << ": the current folder stays where the walk ended";
    }
}

TEST_F(MakePathTest, DotsAreNeverCreated) {
    EXPECT_EQ(Reached(fs, "C:\\Work\\..\\.\\N"), "C:\\N\\");
    std::vector<std::string> names;
    fs.ListFolder("C:\\*.*", [&](const DirEntry& e) { names.push_back(e.name); });
    EXPECT_EQ(names, (std::vector<std::string>{"Program Files", "Work", "A", "N"}));
}

TEST_F(MakePathTest, AbsolutePathTwiceIsStableRelativePathTwiceNests) {
    EXPECT_EQ(Reached(fs, "C:\\Program Files\\OXU\\"), "C:\\Program Files\\OXU\\");
    EXPECT_EQ(Reached(fs, "C:\\Program Files\\OXU\\"), "C:\\Program Files\\OXU\\");
    EXPECT_FALSE(fs.FolderExists("C:\\Program Files\\OXU\\Program Files"));

    EXPECT_EQ(Reached(fs, "Games\\OXU"), "C:\\Program Files\\OXU\\Games\\OXU\\");
    EXPECT_EQ(Reached(fs, "Games\\OXU"), "C:\\Program Files\\OXU\\Games\\OXU\\Games\\OXU\\");
}

TEST_F(MakePathTest, FolderThatCannotBeCreatedIsPassedOver) {
    fs.RefuseCreation("C:\\Locked");
    EXPECT_EQ(Reached(fs, "C:\\Locked\\OXU\\"), "C:\\OXU\\");
    EXPECT_FALSE(fs.FolderExists("C:\\Locked"));
}

// Thirty folders of ten characters: 333 in all, longer than MAX_PATH.
std::string DeepFolder() {
    std::string path = "C:\\";
    for (int i = 0; i < 30; ++i) path += "folder" + std::to_string(1000 + i) + "\\";
    return path;
}

TEST_F(MakePathTest, AFolderLongerThanMaxPathComesBackInFull) {
    const std::string deep = DeepFolder();
    ASSERT_EQ(deep.size(), 333u);
    EXPECT_EQ(Reached(fs, deep), deep);
    EXPECT_TRUE(fs.FolderExists(deep));
}

TEST(MakePath, NoFolderToTellIsAnErrorNotAnEmptyPath) {
    MemoryFileSystem noDrives;
    EXPECT_EQ(Reached(noDrives, "C:\\OXU"), "failed: Cannot tell which folder \"C:\\OXU\" leads to");
}

TEST_F(MakePathTest, OtherDriveKeepsItsOwnCurrentFolder) {
    EXPECT_EQ(Reached(fs, "D:\\Data\\New"), "D:\\Data\\New\\");
    EXPECT_EQ(Reached(fs, "C:"), "C:\\Work\\");
    EXPECT_EQ(Reached(fs, "D:"), "D:\\Data\\New\\");
}

}  // namespace
}  // namespace oxu
