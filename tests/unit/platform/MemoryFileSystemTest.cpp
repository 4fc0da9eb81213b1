#include "platform/memory/MemoryFileSystem.h"

#include <gtest/gtest.h>

namespace oxu {
namespace {

// The stand-in answers what Windows answers, never with undefined behaviour:
// a root, a missing entry or a missing drive is refused, and nothing changes.
TEST(MemoryFileSystem, RemovingARootOrAMissingEntryIsRefused) {
    MemoryFileSystem fs;
    fs.AddDrive('C');
    fs.MakeFolders("C:\\Games\\OXU");
    fs.PutFile("C:\\Games\\OXU\\OXU.exe");
    for (const char* path : {"C:\\", "C:", "c:\\\\", "C:\\Games\\..", "C:\\Missing\\OXU", "C:\\Games\\OXU\\gone.dat",
                             "Q:\\Games"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(fs.RemoveEntry(path));
        EXPECT_TRUE(fs.FileExists("C:\\Games\\OXU\\OXU.exe"));
    }
    EXPECT_TRUE(fs.RemoveEntry("C:\\games\\oxu\\oxu.EXE"));
    EXPECT_FALSE(fs.FileExists("C:\\Games\\OXU\\OXU.exe"));
    EXPECT_TRUE(fs.RemoveEntry("C:\\Games"));
    EXPECT_FALSE(fs.FolderExists("C:\\Games"));
}

}  // namespace
}  // namespace oxu
