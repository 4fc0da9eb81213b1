#include "install/InstallPlan.h"
#include "system/FolderRightsPolicy.h"
#include "product/Product.h"

namespace oxu {

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

RegistryValue Text(std::string name, std::string text) { return {std::move(name), reg::kSz, std::move(text), 0}; }
RegistryValue Number(std::string name, std::int32_t number) { return {std::move(name), reg::kDword, {}, number}; }

// The type key with its open command, and the extension pointing at it, for every user of the machine.
void PlanDocumentType(std::vector<RegistryKeyWrite>& writes, const DocumentType& type, const Folder& installDir) {
    const std::string typeKeyName = std::string(type.extension + 1) + kTypeKeySuffix;
    const std::string typeKey = kMachineClassesKey + typeKeyName;
    writes.push_back({reg::kLocalMachine, typeKey, {Text("", type.typeName)}});
    writes.push_back({reg::kLocalMachine, typeKey + "\\shell", {}});
    writes.push_back({reg::kLocalMachine, typeKey + "\\shell\\open", {}});
    writes.push_back({reg::kLocalMachine, typeKey + kOpenCommandKey,
                      {Text("", Quoted(installDir / type.program) + " " + type.argument)}});
    writes.push_back({reg::kLocalMachine, kMachineClassesKey + std::string(type.extension), {Text("", typeKeyName)}});
}

// Whole KiB, rounded up: what the folder takes, as Windows' list shows it.
std::int32_t KiB(std::int32_t bytes) { return static_cast<std::int32_t>((std::int64_t{bytes} + 1023) / 1024); }

// The name and the command, then what Windows' list of installed programs
// and deployment tools read besides.
RegistryKeyWrite UninstallEntry(const Folder& installDir, const std::string& uninstallCommand,
                                std::int32_t payloadBytes) {
    RegistryKeyWrite entry{reg::kLocalMachine, kUninstallKey, {}};
    auto& values = entry.values;
    values.push_back(Text(kDisplayNameValue, kProductName));
    values.push_back(Text(kUninstallStringValue, uninstallCommand));
    values.push_back(Text(kDisplayIconValue, installDir / kGameProgramFile));
    values.push_back(Text(kDisplayVersionValue, kProductVersion));
    values.push_back(Text(kInstallLocationValue, installDir.Path()));
    values.push_back(Number(kEstimatedSizeValue, KiB(payloadBytes)));
    values.push_back(Number(kNoModifyValue, 1));
    values.push_back(Number(kNoRepairValue, 1));
    if (*kPublisher) values.push_back(Text(kPublisherValue, kPublisher));
    values.push_back(Text(kQuietUninstallStringValue, uninstallCommand + " " + kSilentSwitch));
    return entry;
}

}  // namespace

InstallPlan PlanFiles(Manifest payload, MadePath made, const Folder& programFiles) {
    InstallPlan plan;
    plan.filesRights = RightsOfFiles(made.reached, !made.made.empty(), programFiles);
    plan.installDir = std::move(made.reached);
    plan.madeFolders = std::move(made.made);
    plan.payload = std::move(payload);
    return plan;
}

void PlanRegistration(InstallPlan& plan, Folder linkDir) {
    plan.linkDir = std::move(linkDir);
    const Folder& installDir = plan.installDir;
    // The uninstaller's own command-line format: each folder quoted with its trailing "\".
    const std::string uninstallArguments = Quoted(installDir.Path()) + " " + Quoted(plan.linkDir.Path());
    const std::string uninstallCommand = Quoted(installDir / kUninstallerFile) + " " + uninstallArguments;

    plan.registry.clear();
    for (const DocumentType& type : kAssociationTable) PlanDocumentType(plan.registry, type, installDir);
    // The manifest's total, as the unpacking reads it.
    plan.registry.push_back(UninstallEntry(installDir, uninstallCommand, plan.payload.Total()));

    plan.shortcuts.clear();
    for (const Shortcut& shortcut : kShortcutTable)
        plan.shortcuts.push_back({installDir / shortcut.target, plan.linkDir / shortcut.link, ""});
    plan.shortcuts.push_back({installDir / kUninstallerFile, plan.linkDir / kUninstallerLink, uninstallArguments});
}

}  // namespace oxu
