#pragma once
// What one run of the installer will do, as plain data made before anything
// is written: the wizard and the silent run make it with the same functions
// and carry it out with the same steps.
#include <cstdint>
#include <string>
#include <vector>

#include "payload/Manifest.h"
#include "platform/FileSystem.h"
#include "platform/Registry.h"
#include "system/Folder.h"
#include "system/MakePath.h"

namespace oxu {

struct RegistryValue {
    std::string name;  // empty: the key's default value
    std::uint32_t type = reg::kSz;
    std::string text;         // for reg::kSz
    std::int32_t number = 0;  // for reg::kDword
};

// A key opened (made where missing) from its root, then its values written in order.
struct RegistryKeyWrite {
    RegKey root = reg::kLocalMachine;
    std::string key;  // below the root, without a leading "\"
    std::vector<RegistryValue> values;
};

struct ShortcutSpec {
    std::string target;
    std::string link;
    std::string arguments;
};

struct InstallPlan {
    Folder installDir;
    std::vector<Folder> madeFolders;  // made on the way by this run: they go again when the files fail
    FolderRights filesRights = FolderRights::kInherited;
    Folder linkDir;
    Manifest payload;
    std::vector<RegistryKeyWrite> registry;
    std::vector<ShortcutSpec> shortcuts;
};

// The files' part: the payload as read once, into the folder MakePath reached;
// the files get Program Files' rights outside it.
InstallPlan PlanFiles(Manifest payload, MadePath made, const Folder& programFiles);
// The registration's part, for the link folder MakePath reached: the document
// types, the uninstall entry and the four shortcuts.
void PlanRegistration(InstallPlan& plan, Folder linkDir);

}  // namespace oxu
