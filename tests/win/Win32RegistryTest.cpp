// The registry helpers against Wine's real registry, in a scratch key of their own.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/win32/Win32Api.h"  // before shlobj.h

#include <shlobj.h>

#include "platform/win32/Win32Registry.h"
#include "system/FolderLookups.h"
#include "system/RegistryHelpers.h"

namespace oxu {
namespace {

// Relative to HKEY_CURRENT_USER. The fixture deletes the whole tree before and after each test, so
// it must name no key that anything else keeps.
constexpr const char* kScratch = "Software\\OxuInstallerTests";

// The folder as the shell gives it to this process: a 32-bit program on 64-bit
// Windows gets "Program Files (x86)", as the shipped program does.
std::string ShellFolder(int csidl) {
    // A failed lookup gives an empty string, which a caller has to rule out before it compares.
    char path[MAX_PATH] = {};
    return SUCCEEDED(::SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path)) ? path : "";
}

// The deletion in SetUp also clears what a run that was broken off left behind, so each test
// starts without the scratch key.
class Win32RegistryTest : public ::testing::Test {
protected:
    void SetUp() override { ::RegDeleteTreeA(HKEY_CURRENT_USER, kScratch); }
    void TearDown() override { ::RegDeleteTreeA(HKEY_CURRENT_USER, kScratch); }

    // Makes the key if it is missing, so calling it changes the registry. The caller closes the
    // key it gets.
    RegKey Open(const std::string& sub = "") {
        RegKey key = 0;
        OpenOrCreateKey(registry, reg::kCurrentUser, std::string(kScratch) + sub, key);
        return key;
    }
    // The size passed is that of bytes and counts no terminator by itself: a test that wants one
    // adds '\0' to the text.
    void Put(const char* name, DWORD type, const std::string& bytes) {
        RegKey key = Open();
        ::RegSetValueExA(reinterpret_cast<HKEY>(key), name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                         static_cast<DWORD>(bytes.size()));
        registry.CloseKey(key);
    }
    // The fallback "default" stands for both a missing and a refused value, so no test may store
    // that word as its text.
    std::string Read(const char* name) {
        RegKey key = Open();
        std::string text = ReadRegString(registry, key, name, "default");
        registry.CloseKey(key);
        return text;
    }

    Win32Registry registry;
};

// The result tells whether the key was there already, not whether the call worked: a new key gives
// false with a usable handle, and the second call gives true.
TEST_F(Win32RegistryTest, MissingKeyIsCreatedWithItsClassExistingKeyIsOpened) {
    RegKey key = 0;
    EXPECT_FALSE(OpenOrCreateKey(registry, reg::kCurrentUser, std::string(kScratch) + "\\A\\B", key));
    ASSERT_NE(key, 0u);
    char keyClass[32] = {};
    DWORD classLength = sizeof keyClass;
    ::RegQueryInfoKeyA(reinterpret_cast<HKEY>(key), keyClass, &classLength, nullptr, nullptr, nullptr, nullptr,
                       nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_STREQ(keyClass, "myclass");
    registry.CloseKey(key);

    EXPECT_TRUE(OpenOrCreateKey(registry, reg::kCurrentUser, std::string(kScratch) + "\\A\\B", key));
    registry.CloseKey(key);
}

// The limit counts the terminator: 499 characters and a null make 500 bytes and fit, while 500 and
// a null make 501 and give the fallback, not a shortened path. Binary data ends at its first null,
// and %X% stays unexpanded.
TEST_F(Win32RegistryTest, ValuesAroundTheBufferSize) {
    const std::string path499(499, 'p');
    Put("fits", REG_SZ, path499 + '\0');
    Put("toolong", REG_SZ, std::string(500, 'p') + '\0');
    Put("unterminated", REG_SZ, "C:\\Short");
    Put("binary", REG_BINARY, std::string("ab\0c", 4));
    Put("expand", REG_EXPAND_SZ, std::string("%X%\0", 4));
    EXPECT_EQ(Read("fits"), path499);
    EXPECT_EQ(Read("toolong"), "default");
    EXPECT_EQ(Read("unterminated"), "C:\\Short");
    EXPECT_EQ(Read("binary"), "ab");
    EXPECT_EQ(Read("expand"), "%X%");
    EXPECT_EQ(Read("absent"), "default");
}

// An unpaired surrogate names no folder: such a value is not there, rather than read with U+FFFD in its place.
TEST_F(Win32RegistryTest, AValueThatIsNotTextIsRefused) {
    RegKey key = Open();
    // Written through the wide call, since the ANSI one could not carry a lone surrogate. The
    // literal is split because B would otherwise be read as another hex digit of the escape.
    const wchar_t value[] = L"C:\\Games\\A\xD800" L"B";
    ::RegSetValueExW(reinterpret_cast<HKEY>(key), L"InstallLocation", 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                     sizeof value);
    registry.CloseKey(key);
    EXPECT_EQ(Read("InstallLocation"), "default");
}

TEST_F(Win32RegistryTest, OpenKeyReadsWithoutCreating) {
    RegKey key = 0;
    EXPECT_NE(registry.OpenKey(reg::kCurrentUser, std::string(kScratch) + "\\Missing", key), reg::kSuccess);
    EXPECT_EQ(key, 0u);
    // Looking for the parent is enough: Missing could not exist without it, and SetUp had removed
    // it.
    HKEY probe = nullptr;
    EXPECT_NE(::RegOpenKeyExA(HKEY_CURRENT_USER, kScratch, 0, KEY_READ, &probe), ERROR_SUCCESS) << "a key was made";

    Put("InstallLocation", REG_SZ, std::string("C:\\Games\\OXU\\") + '\0');
    ASSERT_EQ(registry.OpenKey(reg::kCurrentUser, kScratch, key), reg::kSuccess);
    EXPECT_EQ(ReadRegString(registry, key, "InstallLocation", ""), "C:\\Games\\OXU\\");
    registry.CloseKey(key);
}

TEST_F(Win32RegistryTest, FolderLookupsReadTheFoldersTheShellGivesThisProgram) {
    for (const auto& [csidl, lookUp] : {std::pair{CSIDL_PROGRAM_FILES, &GetProgramFilesDir},
                                        std::pair{CSIDL_STARTMENU, &GetStartMenuDir},
                                        std::pair{CSIDL_PROGRAMS, &GetProgramsDir}}) {
        const std::string expected = ShellFolder(csidl);
        // Without this, a shell lookup that failed would match a helper that also returned
        // nothing.
        ASSERT_FALSE(expected.empty()) << csidl;
        EXPECT_EQ(lookUp(registry), expected) << csidl;
    }
}

}  // namespace
}  // namespace oxu
