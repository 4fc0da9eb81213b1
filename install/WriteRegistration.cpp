#include "install/WriteRegistration.h"

#include "system/ShellLink.h"
#include "system/TRegistry.h"

namespace oxu {

namespace {

Status WriteValue(TRegistry& registry, const RegistryValue& value) {
    if (value.type == reg::kDword) return registry.WriteInteger(value.name, value.number);
    return registry.WriteString(value.name, value.text);
}

}  // namespace

RegistrationOutcome WriteRegistration(const InstallPlan& plan, Registry& registry, ShellLinks& shellLinks) {
    RegistrationOutcome outcome;
    {
        TRegistry keys(registry);
        for (const RegistryKeyWrite& write : plan.registry) {
            keys.SetRootKey(write.root);
            if (!keys.OpenKey("\\" + write.key)) ++outcome.passedOver;
            for (const RegistryValue& value : write.values) {
                outcome.stopped = WriteValue(keys, value);
                if (!outcome.stopped.ok()) return outcome;
            }
            keys.CloseKey();
        }
    }
    for (const ShortcutSpec& shortcut : plan.shortcuts)
        if (!CreateShellLink(shellLinks, shortcut.target, shortcut.link, "", shortcut.arguments)) ++outcome.passedOver;
    return outcome;
}

}  // namespace oxu
