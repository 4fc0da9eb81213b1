// MakePath against the real file system: what the system itself makes of
// each component, and how it spells the folder reached.
#include <gtest/gtest.h>

#include <optional>

#include "platform/win32/UniqueHandle.h"
#include "platform/win32/Win32FileSystem.h"
#include "system/MakePath.h"
#include "tests/win/system/FolderLink.h"
#include "tests/win/system/ScratchFolder.h"

namespace oxu {
namespace {

// The folder reached, or the failure's text.
std::string Reached(FileSystem& fileSystem, const std::string& path) {
    const auto made = MakePath(fileSystem, path, Folder());
    // The prefix keeps a failure from ever equalling an expected path, and puts its reason into
    // the test's output.
    return made.ok() ? made->reached.Path() : "failed: " + made.failure().text;
}

constexpr const char* kScratch = "C:\\oxu-make-path-test";

TEST(MakePathWin32, WalksTheRealFileSystem) {
    struct Case {
        std::string path;
        std::string reached;
        std::string created;  // a folder that must exist afterwards
    };
    const std::string s = kScratch;
    // A path reached ends with "\" and keeps the spelling asked for, save that the drive letter
    // becomes a capital. "OXU. " loses its closing dot and space, as Windows drops them. A
    // component that cannot be entered is passed over and the walk goes on from where it stands:
    // "notes.txt" is a file, so "B" is made beside it. A missing drive Q: or server likewise
    // leaves the rest of the path under the current folder.
    const Case cases[] = {
        {s + "\\Program Files\\OXU\\", s + "\\Program Files\\OXU\\", s + "\\Program Files\\OXU"},
        {s + "\\Program Files\\OXU", s + "\\Program Files\\OXU\\", s + "\\Program Files\\OXU"},
        {"c:\\OXU-MAKE-PATH-TEST\\oxu", "C:\\OXU-MAKE-PATH-TEST\\oxu\\", s + "\\OXU"},
        {s + "\\OXU. ", s + "\\OXU\\", s + "\\OXU"},
        {s + "\\..\\OXU-Make-Path-Test", "C:\\OXU-Make-Path-Test\\", s},
        {"C:\\", "C:\\", "C:\\"},
        {"C:", s + "\\", s},
        {"", s + "\\", s},
        {"Games\\OXU", s + "\\Games\\OXU\\", s + "\\Games\\OXU"},
        {s + "\\A\\\\B", s + "\\A\\B\\", s + "\\A\\B"},
        {s + "\\A\\..\\B\\", s + "\\B\\", s + "\\A"},
        {s + "\\notes.txt\\B\\", s + "\\B\\", s + "\\B"},
        {"Q:\\oxu-make-path-test\\X", s + "\\X\\", s + "\\X"},
        {"\\\\oxu-make-path-test\\share\\OXU", s + "\\share\\OXU\\", s + "\\share\\OXU"},
    };
    Win32FileSystem fs;
    for (const Case& c : cases) {
        // Made anew for each case, so that a folder left by an earlier case cannot satisfy this
        // one's check.
        test::ScratchFolder scratch(kScratch);
        // The unnamed handle closes at once; only the file is wanted.
        win32::UniqueFile(::CreateFileA((s + "\\notes.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
        // The cases without a usable root count from here.
        ASSERT_TRUE(fs.SetCurrentDirectory(s));
        EXPECT_EQ(Reached(fs, c.path), c.reached) << c.path;
        EXPECT_TRUE(test::FolderExists(c.created)) << c.path;
        EXPECT_EQ(Reached(fs, ""), c.reached) << c.path << ": the current folder stays where the walk ended";
    }
}

TEST(MakePathWin32, AbsolutePathTwiceIsStableRelativePathTwiceNests) {
    test::ScratchFolder scratch(kScratch);
    Win32FileSystem fs;
    const std::string oxu = scratch.Path() + "\\OXU\\";
    EXPECT_EQ(Reached(fs, oxu), oxu);
    EXPECT_EQ(Reached(fs, oxu), oxu);
    // The walk before left "OXU" as the current folder, so the relative path starts there, and the
    // second call starts where the first one ended.
    EXPECT_EQ(Reached(fs, "Games\\OXU"), oxu + "Games\\OXU\\");
    EXPECT_EQ(Reached(fs, "Games\\OXU"), oxu + "Games\\OXU\\Games\\OXU\\");
}

TEST(MakePathWin32, AFolderLongerThanMaxPathComesBackInFull) {
    test::ScratchFolder scratch(kScratch);
    // With MAX_PATH at 260 the loop runs until the path is longer than 520 characters: 22 to begin
    // with and 11 for each folder give 528 after 46 folders.
    std::string deep = scratch.Path() + "\\";
    while (deep.size() <= 2 * MAX_PATH) deep += "folder1234\\";
    Win32FileSystem fs;
    EXPECT_EQ(Reached(fs, deep), deep);
    EXPECT_EQ(fs.GetCurrentDirectory() + "\\", deep);
}

TEST(MakePathWin32, LinksOnTheWayAreFollowedButTheFolderReachedMayNotBeOne) {
    test::ScratchFolder scratch(kScratch);
    test::ScratchFolder drive("C:\\oxu-make-path-games-drive");
    // Declared last and so destroyed first: the link must be gone before the scratch folders are
    // emptied, since RemoveTreeWide would walk through it into the target.
    test::FolderLink games(scratch.Path() + "\\Games", drive.Path());
    ASSERT_TRUE(games.IsLink());
    Win32FileSystem fs;
    const auto made = MakePath(fs, scratch.Path() + "\\Games\\OXU", Folder());
    ASSERT_TRUE(made.ok()) << made.failure().text;
    // The path keeps the link's name, while the new folder itself lies in the link's target.
    EXPECT_EQ(made->reached.Path(), scratch.Path() + "\\Games\\OXU\\");
    EXPECT_TRUE(test::FolderExists(drive.Path() + "\\OXU"));

    const auto reached = MakePath(fs, scratch.Path() + "\\Games", Folder());
    ASSERT_FALSE(reached.ok());
    EXPECT_EQ(reached.failure().text, "The folder \"" + scratch.Path() + "\\Games\" is a link to another place");
}

TEST(MakePathWin32, ALinkThatLeadsNowhereIsAnErrorNotAnotherFolder) {
    test::ScratchFolder scratch(kScratch);
    // Optional, so that the link can be made inside the block, while its target exists, and still
    // outlive it.
    std::optional<test::FolderLink> links;
    {
        test::ScratchFolder gone("C:\\oxu-make-path-gone");
        links.emplace(scratch.Path() + "\\OXU", gone.Path());
    }
    if (!links->IsLink()) GTEST_SKIP() << "Wine 8 shows a link whose target is gone as no entry at all";
    Win32FileSystem fs;
    const auto broken = MakePath(fs, scratch.Path() + "\\OXU\\Links", Folder());
    ASSERT_FALSE(broken.ok());
    EXPECT_EQ(broken.failure().text, "The folder \"" + scratch.Path() + "\\OXU\" is a link that cannot be entered");
    // Passing over the link, as the walk does with a file in the way, would have made "Links"
    // directly in the scratch folder.
    EXPECT_FALSE(test::FolderExists(scratch.Path() + "\\Links")) << "never a silent change of folder";
}

}  // namespace
}  // namespace oxu
