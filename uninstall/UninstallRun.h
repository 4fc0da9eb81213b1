#pragma once
// The uninstaller's whole run, from its command line to its exit code:
// reject a bad line, take the run, confirm, hand over to a copy where this
// process runs from the install folder, and remove.
#include "platform/RunLock.h"
#include "platform/UninstallPlatform.h"
#include "texts/UninstallerTexts.h"

namespace oxu::uninstall {

// Speaks to the user in `texts`' language.
int RunUninstaller(const char* commandLine, const texts::UninstallerTexts& texts, Platform& platform, RunLock& lock,
                   HandoverMechanism& handover);

}  // namespace oxu::uninstall
