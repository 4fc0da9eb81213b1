// The uninstaller's Win32 adapters against Wine's real file system and
// registry: what each removal reports, in a folder and a key of their own.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/win32/Win32UninstallPlatform.h"
#include "tests/win/system/FolderLink.h"
#include "tests/win/system/ScratchFolder.h"

namespace oxu::win32 {
namespace {

using uninstall::Removal;

constexpr const char* kScratchKey = "Software\\OxuUninstallTests";

TEST(Win32UninstallFiles, ReportsWhyAFileOrFolderStays) {
    test::ScratchFolder scratch("C:\\oxu-win-uninstall");
    const std::string folder = scratch.Path() + "\\";
    std::ofstream(folder + "a.txt") << "a";
    std::ofstream(folder + "held.txt") << "held";
    ::CreateDirectoryA((folder + "sub").c_str(), nullptr);
    Win32UninstallFiles files;

    EXPECT_EQ(files.CountEntries(folder.c_str()), 3u);
    EXPECT_TRUE(files.FileExists((folder + "a.txt").c_str()));
    EXPECT_FALSE(files.FileExists((folder + "sub").c_str()));
    EXPECT_TRUE(files.FolderExists((folder + "sub\\").c_str()));
    EXPECT_EQ(files.DeleteFile((folder + "sub").c_str()), Removal::kNotAFile);

    EXPECT_EQ(files.DeleteFile((folder + "a.txt").c_str()), Removal::kRemoved);
    EXPECT_EQ(files.DeleteFile((folder + "a.txt").c_str()), Removal::kMissing);
    {
        UniqueFile held(::CreateFileA((folder + "held.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(held);
        EXPECT_EQ(files.DeleteFile((folder + "held.txt").c_str()), Removal::kInUse);
        EXPECT_TRUE(files.FileExists((folder + "held.txt").c_str()));
    }
    EXPECT_EQ(files.RemoveEmptyFolder(folder.c_str()), Removal::kNotEmpty);
    EXPECT_EQ(files.DeleteFile((folder + "held.txt").c_str()), Removal::kRemoved);
    EXPECT_EQ(files.RemoveEmptyFolder((folder + "sub\\").c_str()), Removal::kRemoved);
    EXPECT_EQ(files.RemoveEmptyFolder((folder + "sub\\").c_str()), Removal::kMissing);
    EXPECT_EQ(files.CountEntries(folder.c_str()), 0u);
}

// A folder moved to another drive and linked back: what it holds is handled
// through the link, while the link itself and its target stay.
TEST(Win32UninstallFiles, NeverRemovesALinkToAFolder) {
    test::ScratchFolder scratch("C:\\oxu-win-uninstall-link");
    const std::string target = scratch.Path() + "\\moved";
    ASSERT_TRUE(::CreateDirectoryA(target.c_str(), nullptr));
    std::ofstream(target + "\\resource.dll") << "ours";
    const test::FolderLink link(scratch.Path() + "\\linked", target);
    ASSERT_TRUE(link.IsLink()) << "no link to a folder could be made here";
    const std::string linked = scratch.Path() + "\\linked";
    Win32UninstallFiles files;

    EXPECT_TRUE(files.FolderExists((linked + "\\").c_str()));
    EXPECT_FALSE(files.FileExists(linked.c_str()));
    EXPECT_EQ(files.DeleteFile(linked.c_str()), Removal::kNotAFile);
    EXPECT_TRUE(files.FileExists((linked + "\\resource.dll").c_str()));
    EXPECT_EQ(files.DeleteFile((linked + "\\resource.dll").c_str()), Removal::kRemoved);
    EXPECT_EQ(files.CountEntries((linked + "\\").c_str()), 0u);

    EXPECT_EQ(files.RemoveEmptyFolder((linked + "\\").c_str()), Removal::kNotEmpty);
    EXPECT_EQ(files.RemoveEmptyFolder(linked.c_str()), Removal::kNotEmpty);
    EXPECT_TRUE(link.IsLink());
    EXPECT_TRUE(test::FolderExists(target));
}

class Win32UninstallRegistryTest : public ::testing::Test {
protected:
    void SetUp() override { ::RegDeleteTreeA(HKEY_CURRENT_USER, kScratchKey); }
    void TearDown() override { ::RegDeleteTreeA(HKEY_CURRENT_USER, kScratchKey); }

    void Put(const std::string& key, const char* name, DWORD type, const std::string& bytes) {
        HKEY created = nullptr;
        ASSERT_EQ(::RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &created,
                                    nullptr),
                  ERROR_SUCCESS);
        UniqueKey owner(created);
        ::RegSetValueExA(created, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                         static_cast<DWORD>(bytes.size()));
    }

    Win32UninstallRegistry registry;
};

TEST_F(Win32UninstallRegistryTest, ReadsStringsOnly) {
    Put(kScratchKey, "", REG_SZ, std::string("\"C:\\OXU\\oxu_edit\" \"%1\"", 23));  // stored without its zero
    Put(kScratchKey, "Number", REG_DWORD, std::string(4, '\1'));
    char text[64] = {};

    ASSERT_TRUE(registry.ReadString(uninstall::Hive::kCurrentUser, kScratchKey, "", text, sizeof text));
    EXPECT_STREQ(text, "\"C:\\OXU\\oxu_edit\" \"%1\"");
    EXPECT_FALSE(registry.ReadString(uninstall::Hive::kCurrentUser, kScratchKey, "", text, 10));
    EXPECT_FALSE(registry.ReadString(uninstall::Hive::kCurrentUser, kScratchKey, "Number", text, sizeof text));
    EXPECT_FALSE(registry.ReadString(uninstall::Hive::kCurrentUser, kScratchKey, "Missing", text, sizeof text));
}

TEST_F(Win32UninstallRegistryTest, DeletesAKeyWithItsSubkeys) {
    const std::string key = std::string(kScratchKey) + "\\oxu_file";
    Put(key + "\\shell\\open\\command", "", REG_SZ, "open");
    Put(std::string(kScratchKey) + "\\.oxu", "", REG_SZ, "oxu_file");

    EXPECT_TRUE(registry.KeyExists(uninstall::Hive::kCurrentUser, key.c_str()));
    EXPECT_TRUE(registry.DeleteKeyTree(uninstall::Hive::kCurrentUser, key.c_str()));
    EXPECT_FALSE(registry.KeyExists(uninstall::Hive::kCurrentUser, key.c_str()));
    char text[16] = {};
    EXPECT_TRUE(registry.ReadString(uninstall::Hive::kCurrentUser, (std::string(kScratchKey) + "\\.oxu").c_str(), "",
                                    text, sizeof text));
    EXPECT_TRUE(registry.DeleteKeyTree(uninstall::Hive::kCurrentUser, key.c_str()));  // already gone
}

}  // namespace
}  // namespace oxu::win32
