#pragma once
#include "install/InstallPlan.h"
#include "platform/FileSystem.h"
#include "platform/Outcome.h"

namespace oxu {

// Before the first byte is written: every payload file already in the install
// folder must open for writing, and no folder may stand at a payload file's
// name, or the install stops naming the file and why, so that a running game
// never ends up half replaced.
Status RefuseFilesInUse(FileSystem& fileSystem, const InstallPlan& plan);

}  // namespace oxu
