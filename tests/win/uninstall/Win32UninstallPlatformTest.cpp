// The uninstaller's Win32 adapters against Wine's real file system and
// registry: what each removal reports, in a folder and a key of their own.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/win32/Boundary.h"
#include "platform/win32/Win32UninstallPlatform.h"
#include "tests/win/system/FolderLink.h"
#include "tests/win/system/ScratchFolder.h"

namespace oxu::win32 {
namespace {

using uninstall::Removal;

constexpr const char* kScratchKey = "Software\\OxuUninstallTests";

// In a held folder of any name: each removal by name, and why one stays.
TEST(Win32UninstallFiles, RemovesByNameInTheHeldFolderAndSaysWhyOneStays) {
    test::ScratchFolder scratch("C:\\oxu-win-uninstall");
    const std::string folder = scratch.Path() + "\\Ωmega 游戏\\";
    const std::wstring wide = Wide(folder);
    ASSERT_TRUE(::CreateDirectoryW(wide.c_str(), nullptr));
    for (const wchar_t* name : {L"Zo\u00eb.txt", L"held.txt"})
        UniqueFile(::CreateFileW((wide + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
    UniqueFile(::CreateFileW((wide + L"read-only.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_READONLY, nullptr));
    ASSERT_TRUE(::CreateDirectoryW((wide + L"sub").c_str(), nullptr));
    Win32UninstallFiles files;
    const auto place = uninstall::Place::kInstallFolder;

    EXPECT_EQ(files.OpenFolder(place, (scratch.Path() + "\\missing\\").c_str()), uninstall::Opening::kMissing);
    ASSERT_EQ(files.OpenFolder(place, folder.c_str()), uninstall::Opening::kOpened);
    EXPECT_TRUE(files.FileExists((folder + "Zoë.txt").c_str()));
    EXPECT_FALSE(files.FileExists((folder + "sub").c_str()));
    EXPECT_EQ(files.DeleteFile(place, "sub"), Removal::kNotAFile);
    EXPECT_EQ(files.DeleteFile(place, "Zoë.txt"), Removal::kRemoved);
    EXPECT_FALSE(files.FileExists((folder + "Zoë.txt").c_str()));
    EXPECT_EQ(files.DeleteFile(place, "Zoë.txt"), Removal::kMissing);
    EXPECT_EQ(files.DeleteFile(place, "read-only.txt"), Removal::kFailed);
    {
        UniqueFile held(::CreateFileW((wide + L"held.txt").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(held);
        EXPECT_EQ(files.DeleteFile(place, "held.txt"), Removal::kInUse);
    }
    EXPECT_EQ(files.RemoveFolder(place), Removal::kNotEmpty);

    EXPECT_EQ(files.DeleteFile(place, "held.txt"), Removal::kRemoved);
    ::SetFileAttributesW((wide + L"read-only.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(files.DeleteFile(place, "read-only.txt"), Removal::kRemoved);
    ::RemoveDirectoryW((wide + L"sub").c_str());
    EXPECT_EQ(files.RemoveFolder(place), Removal::kRemoved);
    EXPECT_EQ(::GetFileAttributesW(wide.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(files.RemoveFolder(place), Removal::kMissing);
}

// A command prompt's current folder: what it holds goes, the folder stays in use.
TEST(Win32UninstallFiles, AFolderHeldWithoutLettingItGoKeepsOnlyItself) {
    test::ScratchFolder scratch("C:\\oxu-win-uninstall-held");
    const std::string folder = scratch.Path() + "\\OXU\\";
    ASSERT_TRUE(::CreateDirectoryW(Wide(folder).c_str(), nullptr));
    UniqueFile(::CreateFileW(Wide(folder + "OXU.exe").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
    UniqueFile current(::CreateFileW(Wide(folder).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    ASSERT_TRUE(current);
    Win32UninstallFiles files;
    const auto place = uninstall::Place::kLinkFolder;

    ASSERT_EQ(files.OpenFolder(place, folder.c_str()), uninstall::Opening::kOpened);
    EXPECT_EQ(files.DeleteFile(place, "OXU.exe"), Removal::kRemoved);
    EXPECT_EQ(files.RemoveFolder(place), Removal::kInUse);
    EXPECT_TRUE(test::FolderExists(folder));
}

// A folder moved to another drive and linked back, or a link that the user
// who owns the Start menu put in the link folder's place: neither the link
// nor anything it points to is touched, also where it stands in a held folder.
TEST(Win32UninstallFiles, ALinkToAFolderIsNeverWorkedIn) {
    test::ScratchFolder scratch("C:\\oxu-win-uninstall-link");
    const std::string target = scratch.Path() + "\\moved";
    ASSERT_TRUE(::CreateDirectoryA(target.c_str(), nullptr));
    std::ofstream(target + "\\resource.dll") << "ours";
    const test::FolderLink link(scratch.Path() + "\\linked", target);
    ASSERT_TRUE(link.IsLink()) << "no link to a folder could be made here";
    const std::string linked = scratch.Path() + "\\linked";
    Win32UninstallFiles files;

    EXPECT_EQ(files.OpenFolder(uninstall::Place::kLinkFolder, (linked + "\\").c_str()), uninstall::Opening::kLink);
    EXPECT_EQ(files.DeleteFile(uninstall::Place::kLinkFolder, "resource.dll"), Removal::kMissing);
    EXPECT_EQ(files.RemoveFolder(uninstall::Place::kLinkFolder), Removal::kMissing);
    ASSERT_EQ(files.OpenFolder(uninstall::Place::kInstallFolder, (scratch.Path() + "\\").c_str()),
              uninstall::Opening::kOpened);
    EXPECT_EQ(files.DeleteFile(uninstall::Place::kInstallFolder, "linked"), Removal::kNotAFile);
    EXPECT_FALSE(files.FileExists(linked.c_str()));

    EXPECT_TRUE(link.IsLink());
    EXPECT_TRUE(test::FileExists(target + "\\resource.dll"));
}

// The system-folder guard's mechanism: the held folder by its volume and file
// index, whatever spelling names it. Wine makes up 8.3 names of its own.
TEST(Win32UninstallFiles, TheHeldFolderIsKnownByAnySpellingAndNoOtherFolderIsIt) {
    test::ScratchFolder scratch("C:\\oxu-win-uninstall-identity");
    const std::string folder = scratch.Path() + "\\Long Desktop Folder";
    const std::string other = scratch.Path() + "\\Long Desktop Folder 2";
    ASSERT_TRUE(::CreateDirectoryW(Wide(folder).c_str(), nullptr));
    ASSERT_TRUE(::CreateDirectoryW(Wide(other).c_str(), nullptr));
    wchar_t shortName[MAX_PATH] = {};
    ASSERT_TRUE(::GetShortPathNameW(Wide(folder).c_str(), shortName, MAX_PATH));
    ASSERT_NE(Utf8(shortName), folder);
    Win32UninstallFiles files;
    const auto place = uninstall::Place::kInstallFolder;

    EXPECT_FALSE(files.IsHeldFolder(place, folder.c_str())) << "nothing is held yet";
    ASSERT_EQ(files.OpenFolder(place, (folder + "\\").c_str()), uninstall::Opening::kOpened);
    for (const std::string& spelling : {folder, folder + "\\", Utf8(shortName), Utf8(shortName) + "\\"}) {
        SCOPED_TRACE(spelling);
        EXPECT_TRUE(files.IsHeldFolder(place, spelling.c_str()));
    }
    EXPECT_FALSE(files.IsHeldFolder(place, other.c_str()));
    EXPECT_FALSE(files.IsHeldFolder(place, scratch.Path().c_str()));
    EXPECT_FALSE(files.IsHeldFolder(place, (scratch.Path() + "\\missing").c_str()));
    EXPECT_FALSE(files.IsHeldFolder(uninstall::Place::kLinkFolder, folder.c_str()));
}

// A name too long for the boundary's buffer is refused, never cut short: an
// empty key name would be the hive itself, an empty file name the folder.
TEST(Win32UninstallBoundary, ANameThatDoesNotFitIsRefusedNotCutShort) {
    test::ScratchFolder scratch("C:\\oxu-win-uninstall-long");
    const std::string folder = scratch.Path() + "\\";
    const std::string tooLong(uninstall::kPathCapacity + 10, 'x');
    Win32UninstallFiles files;
    Win32UninstallRegistry registry;
    uninstall::ValueText text;

    EXPECT_FALSE(files.FileExists((folder + tooLong).c_str()));
    EXPECT_EQ(files.OpenFolder(uninstall::Place::kInstallFolder, (folder + tooLong + "\\").c_str()),
              uninstall::Opening::kFailed);
    ASSERT_EQ(files.OpenFolder(uninstall::Place::kInstallFolder, folder.c_str()), uninstall::Opening::kOpened);
    EXPECT_FALSE(files.IsHeldFolder(uninstall::Place::kInstallFolder, (folder + tooLong).c_str()));
    EXPECT_EQ(files.DeleteFile(uninstall::Place::kInstallFolder, tooLong.c_str()), Removal::kFailed);
    EXPECT_TRUE(test::FolderExists(folder));
    // Cut to nothing, the value's name would be the key's default value, and the key's name the hive.
    ASSERT_EQ(::RegSetValueW(HKEY_CURRENT_USER, L"Software\\OxuUninstallLongTest", REG_SZ, L"default", 7),
              ERROR_SUCCESS);
    EXPECT_FALSE(registry.ReadString(uninstall::Hive::kCurrentUser, "Software\\OxuUninstallLongTest", tooLong.c_str(),
                                     text));
    ASSERT_FALSE(registry.KeyExists(uninstall::Hive::kCurrentUser, tooLong.c_str())) << "the hive itself was opened";
    EXPECT_FALSE(registry.DeleteKeyTree(uninstall::Hive::kCurrentUser, tooLong.c_str()));
    EXPECT_FALSE(registry.DeleteKeyTree(uninstall::Hive::kCurrentUser, ""));
    EXPECT_TRUE(registry.KeyExists(uninstall::Hive::kCurrentUser, "Software\\OxuUninstallLongTest"));
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\OxuUninstallLongTest");
}

// Compared by the system's own rule: ordinal, ignoring case as the file
// system does; a text that does not fit is never the same as another.
TEST(Win32UninstallNames, CompareAsTheSystemDoes) {
    Win32UninstallNames names;
    EXPECT_TRUE(names.Same("C:\\Program Files\\OXU\\", "c:\\PROGRAM FILES\\oxu\\"));
    EXPECT_TRUE(names.Same("\u03a9mega \u0436", "\u03c9MEGA \u0416"));
    EXPECT_FALSE(names.Same("OXU", "OXU2"));
    EXPECT_FALSE(names.Same("stra\u00dfe", "STRASSE"));  // no folding beyond one letter for one
    EXPECT_TRUE(names.StartsWith("\"C:\\OXU\\uninstoxu.exe\" \"C:\\OXU\\\"", "\"c:\\oxu\\UNINSTOXU.EXE\""));
    EXPECT_FALSE(names.StartsWith("\"C:\\OXU", "\"C:\\OXU\\uninstoxu.exe\""));
    EXPECT_TRUE(names.StartsWith("anything", ""));
    const std::string tooLong(3 * uninstall::kValueUnits + 10, 'x');
    EXPECT_FALSE(names.Same(tooLong.c_str(), tooLong.c_str()));
    EXPECT_FALSE(names.StartsWith(tooLong.c_str(), "x"));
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
    EXPECT_FALSE(registry.KeyIsMissing(uninstall::Hive::kCurrentUser, key.c_str()));
    EXPECT_TRUE(registry.DeleteKeyTree(uninstall::Hive::kCurrentUser, key.c_str()));
    EXPECT_FALSE(registry.KeyExists(uninstall::Hive::kCurrentUser, key.c_str()));
    EXPECT_TRUE(registry.KeyIsMissing(uninstall::Hive::kCurrentUser, key.c_str()));
    uninstall::ValueText text;
    EXPECT_TRUE(registry.ReadString(uninstall::Hive::kCurrentUser, (std::string(kScratchKey) + "\\.oxu").c_str(), "",
                                    text));
    EXPECT_TRUE(registry.DeleteKeyTree(uninstall::Hive::kCurrentUser, key.c_str()));  // already gone
}

}  // namespace
}  // namespace oxu::win32
