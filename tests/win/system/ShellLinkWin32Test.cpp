// CreateShellLink through the shell's own link object, read back the way
// Explorer reads a shortcut.
#include <gtest/gtest.h>

#include "platform/win32/UniqueHandle.h"
#include "platform/win32/Win32ShellLinks.h"
#include "system/ShellLink.h"
#include "tests/win/system/ScratchFolder.h"
#include "tests/win/system/ShellLinkReader.h"

namespace oxu {
namespace {

class ShellLinkWin32Test : public ::testing::Test {
protected:
    test::ScratchFolder scratch{"C:\\oxu-shell-link-test"};
    Win32ShellLinks links;
};

TEST_F(ShellLinkWin32Test, LinkReadsBackWithItsFields) {
    // Neither this file nor its folders are made: a link may name a target that does not exist.
    const std::string target = scratch.Path() + "\\Program Files\\OXU\\uninstoxu.exe";
    // Quotes, spaces and a "\" right before a closing quote must all come back unchanged.
    const std::string arguments = "\"C:\\Program Files\\OXU\\\" \"C:\\Menu\\Programs\\OXU\\\"";
    const std::string linkPath = scratch.Path() + "\\Uninstall OXU.lnk";
    ASSERT_TRUE(CreateShellLink(links, target, linkPath, "Removes OXU", arguments));
    const auto read = test::ReadShellLink(linkPath);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->target, target);
    // Nobody passes a working folder: it is derived from the target by cutting off the file name
    // and keeping the "\".
    EXPECT_EQ(read->workingFolder, scratch.Path() + "\\Program Files\\OXU\\");
    EXPECT_EQ(read->arguments, arguments);
    EXPECT_EQ(read->description, "Removes OXU");
}

TEST_F(ShellLinkWin32Test, ExistingTargetAndEmptyTexts) {
    const std::string target = scratch.Path() + "\\oxu.exe";
    // Creates an empty file and closes it at once, so this time the target exists.
    win32::UniqueFile(::CreateFileA(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(CreateShellLink(links, target, scratch.Path() + "\\OXU.lnk", "", ""));
    const auto read = test::ReadShellLink(scratch.Path() + "\\OXU.lnk");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->target, target);
    EXPECT_EQ(read->workingFolder, scratch.Path() + "\\");
    EXPECT_EQ(read->arguments, "");
    EXPECT_EQ(read->description, "");
}

TEST_F(ShellLinkWin32Test, LinkPathOf259CharactersFits260DoesNot) {
    const std::string folder = scratch.Path() + "\\";
    // MAX_PATH is 260 with the closing null, which leaves 259 characters. The folder takes 23 and
    // ".lnk" 4, so 232 times "n" fills the longest path and 233 goes one over.
    const std::string longest = folder + std::string(259 - folder.size() - 4, 'n') + ".lnk";
    const std::string tooLong = folder + std::string(260 - folder.size() - 4, 'n') + ".lnk";
    ASSERT_EQ(longest.size(), 259u);
    EXPECT_TRUE(CreateShellLink(links, "C:\\oxu.exe", longest, "", ""));
    EXPECT_TRUE(test::FileExists(longest));
    EXPECT_FALSE(CreateShellLink(links, "C:\\oxu.exe", tooLong, "", ""));
    // The refused path leaves no file behind either.
    EXPECT_FALSE(test::FileExists(tooLong));
}

TEST_F(ShellLinkWin32Test, MissingLinkFolderGivesFalse) {
    // The link's folder must exist beforehand: the call fails and does not create it.
    EXPECT_FALSE(CreateShellLink(links, "C:\\oxu.exe", scratch.Path() + "\\Missing\\OXU.lnk", "", ""));
    EXPECT_FALSE(test::FolderExists(scratch.Path() + "\\Missing"));
    // An empty link path is refused in the same way, with false.
    EXPECT_FALSE(CreateShellLink(links, "C:\\oxu.exe", "", "", ""));
}

}  // namespace
}  // namespace oxu
