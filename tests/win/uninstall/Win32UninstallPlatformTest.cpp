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
    void SetUp() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, kScratchKeyWide); }
    void TearDown() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, kScratchKeyWide); }

    void Put(const std::wstring& key, const wchar_t* name, DWORD type, const void* data, std::size_t bytes) {
        HKEY created = nullptr;
        ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &created,
                                    nullptr),
                  ERROR_SUCCESS);
        UniqueKey owner(created);
        ASSERT_EQ(::RegSetValueExW(created, name, 0, type, static_cast<const BYTE*>(data), static_cast<DWORD>(bytes)),
                  ERROR_SUCCESS);
    }
    // The text's units and, unless told otherwise, its closing zero, as the installer stores them.
    void PutString(const std::wstring& key, const wchar_t* name, const std::wstring& text, bool closingZero = true) {
        Put(key, name, REG_SZ, text.c_str(), (text.size() + closingZero) * sizeof(wchar_t));
    }

    static constexpr const wchar_t* kScratchKeyWide = L"Software\\OxuUninstallTests";
    Win32UninstallRegistry registry;
};

// Read whole as stored, in UTF-16, up to kValueUnits units with the closing
// zero, whatever their UTF-8 takes: the installer's folders may hold any letters.
TEST_F(Win32UninstallRegistryTest, ReadsStringsWholeInUtf16) {
    const std::wstring key = std::wstring(kScratchKeyWide) + L"\\\u03a9\u03b4";
    const std::string keyUtf8 = std::string(kScratchKey) + "\\Ωδ";
    PutString(key, L"", L"\"C:\\Jeux\\\u03a9mega\\\u6e38\u620f OXU\\oxu_edit\" \"%1\"", false);  // without its zero
    const DWORD number = 1;
    Put(key, L"Number", REG_DWORD, &number, sizeof number);
    PutString(key, L"Longest", std::wstring(uninstall::kValueUnits - 1, L'\u6e38'));
    PutString(key, L"Longer", std::wstring(uninstall::kValueUnits, L'\u6e38'));
    PutString(key, L"\u0418\u043c\u044f", L"\u0417\u043d\u0430\u0447\u0435\u043d\u0438\u0435");
    uninstall::ValueText text;

    ASSERT_TRUE(registry.ReadString(uninstall::Hive::kCurrentUser, keyUtf8.c_str(), "", text));
    EXPECT_STREQ(text, "\"C:\\Jeux\\Ωmega\\游戏 OXU\\oxu_edit\" \"%1\"");
    ASSERT_TRUE(registry.ReadString(uninstall::Hive::kCurrentUser, keyUtf8.c_str(), "Longest", text));
    std::string longest;
    for (std::size_t i = 0; i + 1 < uninstall::kValueUnits; ++i) longest += "游";
    EXPECT_EQ(text, longest);
    EXPECT_FALSE(registry.ReadString(uninstall::Hive::kCurrentUser, keyUtf8.c_str(), "Longer", text));
    ASSERT_TRUE(registry.ReadString(uninstall::Hive::kCurrentUser, keyUtf8.c_str(), "Имя", text));
    EXPECT_STREQ(text, "Значение");
    EXPECT_FALSE(registry.ReadString(uninstall::Hive::kCurrentUser, keyUtf8.c_str(), "Number", text));
    EXPECT_FALSE(registry.ReadString(uninstall::Hive::kCurrentUser, keyUtf8.c_str(), "Missing", text));
}

TEST_F(Win32UninstallRegistryTest, DeletesAKeyWithItsSubkeys) {
    const std::string key = std::string(kScratchKey) + "\\oxu_file";
    PutString(std::wstring(kScratchKeyWide) + L"\\oxu_file\\shell\\open\\command", L"", L"open");
    PutString(std::wstring(kScratchKeyWide) + L"\\.oxu", L"", L"oxu_file");

    EXPECT_TRUE(registry.KeyExists(uninstall::Hive::kCurrentUser, key.c_str()));
    EXPECT_TRUE(registry.DeleteKeyTree(uninstall::Hive::kCurrentUser, key.c_str()));
    EXPECT_FALSE(registry.KeyExists(uninstall::Hive::kCurrentUser, key.c_str()));
    uninstall::ValueText text;
    EXPECT_TRUE(registry.ReadString(uninstall::Hive::kCurrentUser, (std::string(kScratchKey) + "\\.oxu").c_str(), "",
                                    text));
    EXPECT_TRUE(registry.DeleteKeyTree(uninstall::Hive::kCurrentUser, key.c_str()));  // already gone
}

}  // namespace
}  // namespace oxu::win32
