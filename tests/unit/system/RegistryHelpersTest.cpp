/*
 * Checks reading registry strings, opening or creating keys and the folder lookups built on both,
 * against an in-memory registry. Test data is stored under full paths that begin with the root's
 * short name, while the functions under test take a root handle and a subkey. Keys opened directly
 * must be closed by the caller, and the handle counts show that the lookups close their own.
 */
#include <gtest/gtest.h>

#include "platform/memory/MemoryRegistry.h"
#include "system/FolderLookups.h"
#include "system/RegistryHelpers.h"

namespace oxu {
namespace {

constexpr const char* kShellFolders = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
constexpr const char* kCurrentVersion = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion";

std::string ReadFromKey(MemoryRegistry& registry, const char* keyPath, const char* name) {
    RegKey key = 0;
    // Cuts the five characters of "HKLM\", so keyPath must lie under that root. The result is
    // ignored because it is false for a key just created, whose handle is still good.
    OpenOrCreateKey(registry, reg::kLocalMachine, std::string(keyPath).substr(5), key);
    std::string text = ReadRegString(registry, key, name, "default");
    registry.CloseKey(key);
    return text;
}

TEST(ReadRegString, ValueSizesAroundTheBuffer) {
    struct Case {
        const char* what;
        MemoryRegistry::Value value;
        std::string expected;
    };
    auto sz = [](std::string text, bool terminated) {
        std::vector<std::uint8_t> bytes(text.begin(), text.end());
        if (terminated) bytes.push_back(0);
        return MemoryRegistry::Value{reg::kSz, bytes};
    };
    const std::string path499(499, 'p');
    // The buffer holds 500 bytes: 499 characters and the zero fit, while 501 bytes give the
    // default and not a shortened text. The value's type is not checked, so the number bytes 'A',
    // 0, 0, 0 read as "A".
    const Case cases[] = {
        {"499 characters and the zero fill the buffer", sz(path499, true), path499},
        {"500 characters and the zero do not fit", sz(std::string(500, 'p'), true), "default"},
        {"no terminating zero: exactly the bytes reported", sz("C:\\Short", false), "C:\\Short"},
        {"not a string: bytes up to the first zero", {reg::kBinary, {'a', 'b', 0, 'c'}}, "ab"},
        {"expand string stays unexpanded", {reg::kExpandSz, {'%', 'X', '%', 0}}, "%X%"},
        {"a number's bytes up to its first zero", {reg::kDword, {'A', 0, 0, 0}}, "A"},
    };
    for (const auto& c : cases) {
        MemoryRegistry registry;
        registry.PutValue(kCurrentVersion, "V", c.value);
        EXPECT_EQ(ReadFromKey(registry, kCurrentVersion, "V"), c.expected) << c.what;
    }
}

TEST(ReadRegString, MissingValueOrBadKeyGivesTheDefault) {
    MemoryRegistry registry;
    EXPECT_EQ(ReadFromKey(registry, kCurrentVersion, "Absent"), "default");
    EXPECT_EQ(ReadRegString(registry, 0x4242, "V", "fallback"), "fallback");
}

TEST(OpenOrCreateKey, ExistingKeyKeepsItsClassMissingKeyIsCreated) {
    MemoryRegistry registry;
    registry.PutString("HKCU\\Software\\Existing", "x", "1");
    RegKey key = 0;
    EXPECT_TRUE(OpenOrCreateKey(registry, reg::kCurrentUser, "Software\\Existing", key));
    EXPECT_NE(key, 0u);
    registry.CloseKey(key);
    EXPECT_EQ(registry.KeyClass("HKCU\\Software\\Existing"), "");

    // False means that the key did not exist before, not that opening failed. A caller has to look
    // at the handle to tell a new key from a failure.
    EXPECT_FALSE(OpenOrCreateKey(registry, reg::kCurrentUser, "Software\\Fresh\\Deep", key));
    EXPECT_NE(key, 0u);
    registry.CloseKey(key);
    EXPECT_EQ(registry.KeyClass("HKCU\\Software\\Fresh\\Deep"), "myclass");
    EXPECT_EQ(registry.OpenHandleCount(), 0u);
}

TEST(OpenOrCreateKey, FailureGivesNoHandle) {
    MemoryRegistry registry;
    registry.DenyWrites(reg::kLocalMachine);
    // Starts out nonzero so that the check below proves the handle is cleared on failure.
    RegKey key = 0x77;
    EXPECT_FALSE(OpenOrCreateKey(registry, reg::kLocalMachine, "Software", key));
    EXPECT_EQ(key, 0u);
}

TEST(FolderLookups, ReadTheirValuesAsStored) {
    MemoryRegistry registry;
    registry.PutString(kShellFolders, "Start Menu", "C:\\WINDOWS\\Start Menu");
    registry.PutString(kShellFolders, "Programs", "C:\\WINDOWS\\Start Menu\\Programs\\");
    registry.PutString(kCurrentVersion, "ProgramFilesDir", "C:\\Program Files");
    // Nothing is normalised: the Start Menu path comes back without a closing backslash and the
    // Programs path with one.
    EXPECT_EQ(GetStartMenuDir(registry), "C:\\WINDOWS\\Start Menu");
    EXPECT_EQ(GetProgramsDir(registry), "C:\\WINDOWS\\Start Menu\\Programs\\");
    EXPECT_EQ(GetProgramFilesDir(registry), "C:\\Program Files");
    EXPECT_EQ(registry.OpenHandleCount(), 0u);
}

TEST(FolderLookups, MissingKeyIsLeftBehindEmpty) {
    MemoryRegistry registry;
    // The lookup opens its key through the same open-or-create step, so merely reading leaves a
    // new key of class "myclass" behind.
    EXPECT_EQ(GetStartMenuDir(registry), "");
    EXPECT_TRUE(registry.KeyExists(kShellFolders));
    EXPECT_EQ(registry.KeyClass(kShellFolders), "myclass");
    EXPECT_EQ(GetProgramsDir(registry), "");
}

TEST(FolderLookups, KeyWithoutFullAccessGivesEmptyText) {
    MemoryRegistry registry;
    registry.PutString(kCurrentVersion, "ProgramFilesDir", "C:\\Program Files");
    registry.DenyWrites(reg::kLocalMachine);
    // The value is there, but the key is opened with write access too. When that is denied there
    // is no handle to read from, and the result is empty.
    EXPECT_EQ(GetProgramFilesDir(registry), "");
}

}  // namespace
}  // namespace oxu
