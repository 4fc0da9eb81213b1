/*
 * Creates shell links through an in-memory link store and checks the fields saved and the
 * conditions under which saving fails. The store writes its link files into the fixture's file
 * system, so a link can be checked both as saved fields and as a file on the disk. The folder of
 * the link must exist beforehand.
 */
#include <gtest/gtest.h>

#include <new>

#include "platform/memory/MemoryShellLinks.h"
#include "system/ShellLink.h"

namespace oxu {
namespace {

class ShellLinkTest : public ::testing::Test {
protected:
    ShellLinkTest() {
        fs.AddDrive('C');
        fs.MakeFolders("C:\\Menu\\OXU");
    }
    MemoryFileSystem fs;
    // Built on fs, which therefore has to be declared before it.
    MemoryShellLinks links{fs};
};

TEST_F(ShellLinkTest, WorkingFolderIsTheTargetsFolder) {
    struct Case {
        const char* target;
        const char* workingFolder;
    };
    // The working folder is the target up to and including its last backslash or colon. "oxu.exe"
    // has neither and gives an empty text, "C:oxu.exe" gives "C:". In C:\Games:Stream\x a
    // backslash follows the second colon, so the cut comes after "Stream\".
    const Case cases[] = {
        {"C:\\Program Files\\OXU\\oxu.exe", "C:\\Program Files\\OXU\\"},
        {"oxu.exe", ""},
        {"C:oxu.exe", "C:"},
        {"D:\\oxu.exe", "D:\\"},
        {"C:\\Games:Stream\\x", "C:\\Games:Stream\\"},
        {"C:\\Program Files\\OXU\\", "C:\\Program Files\\OXU\\"},
    };
    for (const Case& c : cases) {
        // Each row overwrites the same link. A failure must stop the test here, since the lines
        // below dereference what was saved.
        ASSERT_TRUE(CreateShellLink(links, c.target, "C:\\Menu\\OXU\\OXU.lnk", "", "")) << c.target;
        const auto saved = links.Saved("C:\\Menu\\OXU\\OXU.lnk");
        EXPECT_EQ(saved->target, c.target);
        EXPECT_EQ(saved->workingDirectory, c.workingFolder) << c.target;
    }
}

TEST_F(ShellLinkTest, DescriptionAndArgumentsAreStoredUnchanged) {
    const std::string arguments = "\"C:\\Program Files\\OXU\\\" \"C:\\Menu\\OXU\\\"";
    EXPECT_TRUE(CreateShellLink(links, "C:\\Program Files\\OXU\\uninstoxu.exe", "C:\\Menu\\OXU\\Uninstall OXU.lnk",
                                "Removes OXU", arguments));
    const auto saved = links.Saved("C:\\Menu\\OXU\\Uninstall OXU.lnk");
    EXPECT_EQ(saved->description, "Removes OXU");
    EXPECT_EQ(saved->arguments, arguments);
    EXPECT_TRUE(fs.ReadFile("C:\\Menu\\OXU\\Uninstall OXU.lnk"));
}

TEST_F(ShellLinkTest, LinkIsNotSavedWithoutItsFolderOrBeyond259Units) {
    EXPECT_FALSE(CreateShellLink(links, "C:\\oxu.exe", "C:\\Missing\\OXU.lnk", "", ""));
    EXPECT_FALSE(fs.FolderExists("C:\\Missing"));

    const std::string folder = "C:\\Menu\\OXU\\";
    // The folder has 12 characters and the extension 4, so 243 letters make 259. One more unit and
    // nothing is written.
    const std::string longest = folder + std::string(259 - folder.size() - 4, 'n') + ".lnk";
    ASSERT_EQ(longest.size(), 259u);
    EXPECT_TRUE(CreateShellLink(links, "C:\\oxu.exe", longest, "", ""));
    const std::string tooLong = folder + std::string(260 - folder.size() - 4, 'n') + ".lnk";
    EXPECT_FALSE(CreateShellLink(links, "C:\\oxu.exe", tooLong, "", ""));
    EXPECT_FALSE(fs.ReadFile(tooLong));
}


}  // namespace
}  // namespace oxu
