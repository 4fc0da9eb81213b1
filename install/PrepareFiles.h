#pragma once
#include <cstdint>
#include <string>

#include "install/InstallPlan.h"
#include "platform/FileSystem.h"
#include "platform/ModuleResources.h"
#include "platform/Outcome.h"
#include "platform/Registry.h"
#include "system/FileTransaction.h"

namespace oxu {

// The files' part of the plan, once the free space is settled: the payload
// read and checked, every folder of the path entered or made, what a killed
// run left there finished or undone (`recovered` says which), and every
// payload file already in the folder reached free to be replaced. A damaged
// payload fails before any folder is made; a later failure removes the
// folders made again.
Expected<InstallPlan> PrepareFiles(FileSystem& fileSystem, Registry& registry, ModuleResources& resources, ResHandle module,
                                   std::int32_t startId, const std::string& folder, const Folder& programFiles,
                                   RecoveryReport& recovered);

}  // namespace oxu
