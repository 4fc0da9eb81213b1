#include "install/ExistingInstallation.h"

#include "platform/Text.h"
#include "product/Product.h"
#include "system/RegistryHelpers.h"

namespace oxu {

namespace {

// An entry names a folder that anyone may have made since: an update writes
// the payload only where an OXU installation still stands. The listing tells
// the entry's own attributes, never those of a link's target.
bool HoldsTheUninstaller(FileSystem& fileSystem, const std::string& folder) {
    bool held = false;
    fileSystem.ListFolder(folder + kUninstallerFile, [&held](const DirEntry& entry) {
        held = held || (SameTextIgnoringCase(entry.name, kUninstallerFile) &&
                        (entry.attributes & (kAttrDirectory | kAttrReparsePoint)) == 0);
    });
    return held;
}

}  // namespace

std::optional<std::string> ExistingInstallFolder(Registry& registry, FileSystem& fileSystem) {
    RegKey entry = 0;
    if (registry.OpenKey(reg::kLocalMachine, kUninstallKey, entry) != reg::kSuccess) return std::nullopt;
    std::string folder = ReadRegString(registry, entry, kInstallLocationValue, "");
    registry.CloseKey(entry);
    if (folder.empty()) return std::nullopt;
    if (folder.back() != '\\') folder += '\\';
    if (!HoldsTheUninstaller(fileSystem, folder)) return std::nullopt;
    return folder;
}

}  // namespace oxu
