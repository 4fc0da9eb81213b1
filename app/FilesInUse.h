#pragma once
#include <cstdint>
#include <string>

#include "platform/FileSystem.h"
#include "platform/ModuleResources.h"

namespace oxu {

// Before the first byte is written: every payload file already in the folder
// (ending with "\") must open for writing, or the step stops with
// EInstallRefused naming the file and why, so that a running game never ends
// up half replaced. The names come from the manifest at startId.
void RefuseFilesInUse(FileSystem& fileSystem, ModuleResources& resources, ResHandle module, std::int32_t startId,
                      const std::string& folder);

}  // namespace oxu
