#pragma once
#include "install/InstallPlan.h"
#include "payload/DeZLIB.h"
#include "platform/FileSystem.h"
#include "platform/Outcome.h"

namespace oxu {

// Unpacks the plan's payload into its install folder as one step: every file
// is written beside the one it replaces and all take their names together at
// the end. On a failure every file is as before, nothing staged is left and
// the folders this run made are gone.
Status UnpackFiles(const InstallPlan& plan, TDeZLIB& engine, FileSystem& fileSystem);

}  // namespace oxu
