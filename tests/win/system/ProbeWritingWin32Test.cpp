#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/win32/Win32FileSystem.h"
#include "tests/win/system/ScratchFolder.h"

namespace oxu {
namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ProbeWritingWin32, TellsWhyAFileCannotBeWrittenAndChangesNothing) {
    test::ScratchFolder scratch("C:\\oxu-probe-test");
    const std::string file = scratch.Path() + "\\OXU.exe";
    std::ofstream(file, std::ios::binary) << "installed";
    Win32FileSystem fileSystem;

    EXPECT_EQ(fileSystem.ProbeWriting(file), WriteRefusal::kNone);
    EXPECT_EQ(ReadAll(file), "installed");

    for (const DWORD sharing : {DWORD{0}, DWORD{FILE_SHARE_READ}, DWORD{FILE_SHARE_READ | FILE_SHARE_WRITE}}) {
        const win32::UniqueFile holder(
            ::CreateFileA(file.c_str(), GENERIC_READ, sharing, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(holder);
        // Even a holder that shares writing keeps our unshared open out.
        EXPECT_EQ(fileSystem.ProbeWriting(file), WriteRefusal::kInUse) << sharing;
    }

    ASSERT_TRUE(::SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_READONLY));
    // Windows refuses to write a read-only file; Wine run as root lets it be written all the same.
    const bool refused =
        !win32::UniqueFile(::CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    EXPECT_EQ(fileSystem.ProbeWriting(file), refused ? WriteRefusal::kReadOnly : WriteRefusal::kNone);
    ASSERT_TRUE(::SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(ReadAll(file), "installed");

    // Missing files and folders are the unpacking's to meet.
    EXPECT_EQ(fileSystem.ProbeWriting(scratch.Path() + "\\missing.exe"), WriteRefusal::kNone);
    EXPECT_EQ(fileSystem.ProbeWriting(scratch.Path() + "\\missing\\OXU.exe"), WriteRefusal::kNone);
    EXPECT_EQ(fileSystem.ProbeWriting(scratch.Path()), WriteRefusal::kNone);
    EXPECT_FALSE(test::FileExists(scratch.Path() + "\\missing.exe"));
}

// Windows refuses to replace a hidden or system file unless the new one asks
// for the same attributes (Wine does not enforce it): an update replaces it,
// and it stays as hidden as the user made it.
TEST(ProbeWritingWin32, AHiddenOrSystemFileIsReplacedAndKeepsThoseAttributes) {
    test::ScratchFolder scratch("C:\\oxu-probe-test");
    const std::string file = scratch.Path() + "\\OXU.wri";
    Win32FileSystem fileSystem;
    for (const DWORD kept : {DWORD{FILE_ATTRIBUTE_HIDDEN}, DWORD{FILE_ATTRIBUTE_SYSTEM},
                             DWORD{FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM}}) {
        std::ofstream(file, std::ios::binary) << "the user's";
        ASSERT_TRUE(::SetFileAttributesA(file.c_str(), kept));
        EXPECT_EQ(fileSystem.ProbeWriting(file), WriteRefusal::kNone) << kept;
        {
            const auto written = fileSystem.CreateFile(file);
            ASSERT_TRUE(written) << kept;
            EXPECT_EQ(written->Write("update", 6), 6u);
        }
        EXPECT_EQ(ReadAll(file), "update");
        EXPECT_EQ(::GetFileAttributesA(file.c_str()) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM), kept);
        ASSERT_TRUE(::SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL));
    }
}

TEST(ProbeWritingWin32, FolderExistsOnlyForFolders) {
    test::ScratchFolder scratch("C:\\oxu-probe-test");
    std::ofstream(scratch.Path() + "\\file.txt") << "x";
    Win32FileSystem fileSystem;
    EXPECT_TRUE(fileSystem.FolderExists(scratch.Path()));
    EXPECT_TRUE(fileSystem.FolderExists(scratch.Path() + "\\"));
    EXPECT_TRUE(fileSystem.FolderExists("C:\\"));
    EXPECT_FALSE(fileSystem.FolderExists(scratch.Path() + "\\file.txt"));
    EXPECT_FALSE(fileSystem.FolderExists(scratch.Path() + "\\missing"));
}

}  // namespace
}  // namespace oxu
