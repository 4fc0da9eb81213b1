#pragma once
#include "install/InstallPlan.h"
#include "platform/Outcome.h"
#include "platform/Registry.h"
#include "platform/ShellLinks.h"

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

}  // namespace oxu
