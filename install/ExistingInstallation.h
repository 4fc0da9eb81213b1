#pragma once
#include <optional>
#include <string>

#include "platform/FileSystem.h"
#include "platform/Registry.h"

namespace oxu {

// The folder of the installation that is there, ending with "\": the one that
// the uninstall entry names as its InstallLocation, while that folder holds
// the uninstaller as a file itself (not a folder or a link), the uninstaller's
// own rule for an OXU folder. Reads without creating a key and without
// needing write rights.
std::optional<std::string> ExistingInstallFolder(Registry& registry, FileSystem& fileSystem);

}  // namespace oxu
