#pragma once
#include "install/InstallPlan.h"
#include "payload/DeZLIB.h"
#include "platform/Outcome.h"
#include "system/FileTransaction.h"

namespace oxu {

// Unpacks the plan's payload into its install folder through the transaction
// made for it: every file is written beside the one it replaces, and takes
// its name only when the caller commits or switches the transaction.
Status UnpackFiles(const InstallPlan& plan, TDeZLIB& engine, FileTransaction& files);

}  // namespace oxu
