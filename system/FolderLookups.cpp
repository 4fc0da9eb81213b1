/*
 * Reads folder paths from fixed registry places, each through LookUp, which opens a key, reads one
 * text and closes the key.
 */
#include "system/FolderLookups.h"

#include "system/RegistryHelpers.h"

namespace oxu {

namespace {

constexpr const char* kCurrentVersion = "Software\\Microsoft\\Windows\\CurrentVersion";

std::string LookUp(Registry& registry, RegKey root, const char* keyPath, const char* valueName) {
    RegKey key = 0;
    OpenOrCreateKey(registry, root, keyPath, key);
    // The handle alone tells success: it starts as 0, and one still 0 gives the empty text with
    // nothing to close.
    if (!key) return {};
    std::string text = ReadRegString(registry, key, valueName, "");
    registry.CloseKey(key);
    return text;
}

}  // namespace

std::string GetStartMenuDir(Registry& registry) {
    return LookUp(registry, reg::kCurrentUser, kShellFoldersKey, kStartMenuValue);
}

std::string GetProgramsDir(Registry& registry) { return LookUp(registry, reg::kCurrentUser, kShellFoldersKey, kProgramsValue); }

std::string GetProgramFilesDir(Registry& registry) {
    return LookUp(registry, reg::kLocalMachine, kCurrentVersion, "ProgramFilesDir");
}

}  // namespace oxu
