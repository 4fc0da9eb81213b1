#include "app/Unit1.h"
#include "product/Product.h"
#include "system/MakePath.h"
#include "system/ShellLink.h"
#include "system/TRegistry.h"

namespace oxu {

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The type key with its open command, and the extension pointing at it, for every user of the machine.
void RegisterDocumentType(TRegistry& registry, const DocumentType& type, const std::string& installDir) {
    const std::string classes = "\\" + std::string(kMachineClassesKey);
    const std::string typeKeyName = std::string(type.extension + 1) + kTypeKeySuffix;
    const std::string typeKey = classes + typeKeyName;
    registry.OpenKey(typeKey);
    registry.WriteString("", type.typeName);
    registry.CloseKey();
    registry.OpenKey(typeKey + "\\shell");
    registry.CloseKey();
    registry.OpenKey(typeKey + "\\shell\\open");
    registry.CloseKey();
    registry.OpenKey(typeKey + kOpenCommandKey);
    registry.WriteString("", Quoted(installDir + type.program) + " " + type.argument);
    registry.CloseKey();
    registry.OpenKey(classes + type.extension);
    registry.WriteString("", typeKeyName);
    registry.CloseKey();
}

// Whole KiB, rounded up: what the folder takes, as Windows' list shows it.
std::int32_t KiB(std::int32_t bytes) { return static_cast<std::int32_t>((std::int64_t{bytes} + 1023) / 1024); }

// What Windows' list of installed programs and deployment tools read besides the name and the command.
void DescribeTheEntry(TRegistry& registry, const std::string& installDir, const std::string& uninstallCommand,
                      std::int32_t payloadBytes) {
    registry.WriteString(kDisplayIconValue, installDir + kGameProgramFile);
    registry.WriteString(kDisplayVersionValue, kProductVersion);
    registry.WriteString(kInstallLocationValue, installDir);
    registry.WriteInteger(kEstimatedSizeValue, KiB(payloadBytes));
    registry.WriteInteger(kNoModifyValue, 1);
    registry.WriteInteger(kNoRepairValue, 1);
    if (*kPublisher) registry.WriteString(kPublisherValue, kPublisher);
    registry.WriteString(kQuietUninstallStringValue, uninstallCommand + " " + kSilentSwitch);
}

}  // namespace

void TForm1::Button2Click() {
    LinkSubDir = ComboEdit.Text();
    LinkDir = MakePath(services_.fileSystem, LinkBaseDir + LinkSubDir);
    // The uninstaller's own command-line format: each folder quoted with its trailing "\".
    const std::string uninstallArguments = Quoted(InstallDir) + " " + Quoted(LinkDir);

    TRegistry registry(services_.registry);
    registry.SetRootKey(reg::kLocalMachine);
    for (const DocumentType& type : kAssociationTable) RegisterDocumentType(registry, type, InstallDir);
    registry.OpenKey("\\" + std::string(kUninstallKey));
    const std::string uninstallCommand = Quoted(InstallDir + kUninstallerFile) + " " + uninstallArguments;
    registry.WriteString(kDisplayNameValue, kProductName);
    registry.WriteString(kUninstallStringValue, uninstallCommand);
    // The manifest's total, as the unpacking read it.
    DescribeTheEntry(registry, InstallDir, uninstallCommand, DeZLIB.TotalSize());
    registry.CloseKey();

    for (const Shortcut& shortcut : kShortcutTable)
        CreateShellLink(services_.shellLinks, InstallDir + shortcut.target, LinkDir + shortcut.link, "", "");
    CreateShellLink(services_.shellLinks, InstallDir + kUninstallerFile, LinkDir + kUninstallerLink, "",
                    uninstallArguments);
    Notebook.SetPageIndex(kFinished);
}

}  // namespace oxu
