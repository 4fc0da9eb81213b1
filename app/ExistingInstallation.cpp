/*
 * Finds an earlier install through its uninstall entry under HKEY_LOCAL_MACHINE, and returns its
 * folder, ending with "\", provided that folder still exists.
 */
#include "app/ExistingInstallation.h"

#include "product/Product.h"
#include "system/RegistryHelpers.h"

namespace oxu {

std::optional<std::string> ExistingInstallFolder(Registry& registry, FileSystem& fileSystem) {
    RegKey entry = 0;
    if (registry.OpenKey(reg::kLocalMachine, kUninstallKey, entry) != reg::kSuccess) return std::nullopt;
    std::string folder = ReadRegString(registry, entry, kInstallLocationValue, "");
    registry.CloseKey(entry);
    // Must come before back(), which is undefined on an empty string.
    if (folder.empty()) return std::nullopt;
    if (folder.back() != '\\') folder += '\\';
    if (!fileSystem.FolderExists(folder)) return std::nullopt;
    return folder;
}

}  // namespace oxu
