#pragma once
#include <vector>

#include "install/InstallPlan.h"
#include "platform/FileSystem.h"
#include "platform/Outcome.h"
#include "platform/Registry.h"
#include "platform/ShellLinks.h"
#include "system/TransactionJournal.h"

namespace oxu {

// How the registration ended: stopped by a value that could not be written,
// or done, with the keys and links that could not be made passed over.
struct RegistrationOutcome {
    Status stopped;
    int passedOver = 0;
};

// The plan's keys and values in order, through the registry class: a key that
// cannot be opened is passed over, a value that cannot be written stops the
// step. Then the shortcuts, each one that cannot be saved passed over.
RegistrationOutcome WriteRegistration(const InstallPlan& plan, Registry& registry, ShellLinks& shellLinks);

// What the registration will change, as it stands before it writes, as the
// rows that undo it: the link folders made for it, then for each key the keys
// it will make and the values it will set, then each link it will save over
// or add. A link, folder or file of several names at a link's path is left
// out: the shell link does not write through it.
Expected<std::vector<PriorState>> RecordPriorState(const InstallPlan& plan, const std::vector<Folder>& madeLinkFolders,
                                                   Registry& registry, FileSystem& fileSystem);

}  // namespace oxu
