#include "app/Product.h"
#include "app/Unit1.h"
#include "system/MakePath.h"
#include "system/ShellLink.h"
#include "system/TRegistry.h"

namespace oxu {

namespace {

struct DocumentType {
    const char* extension;
    const char* typeName;
    const char* program;  // in the install folder, without its extension
    const char* argument;
};
constexpr DocumentType kAssociationTable[] = {
    {".oxu", "OXU Level", "oxu_edit", "\"%1\""},
};

struct Shortcut {
    const char* target;  // in the install folder
    const char* link;    // in the link folder
};
constexpr Shortcut kShortcutTable[] = {
    {"oxu.exe", "OXU.lnk"},
    {"oxu.wri", "OXU Readme.lnk"},
    {"oxu_edit.exe", "OXU Leveleditor.lnk"},
};

constexpr const char* kUninstaller = "uninstoxu.exe";
constexpr const char* kUninstallKeys = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The type key with its open command, and the extension pointing at it.
void RegisterDocumentType(TRegistry& registry, const DocumentType& type, const std::string& installDir) {
    const std::string typeKey = "\\" + std::string(type.extension + 1) + "_file";
    registry.OpenKey(typeKey);
    registry.WriteString("", type.typeName);
    registry.CloseKey();
    registry.OpenKey(typeKey + "\\shell");
    registry.CloseKey();
    registry.OpenKey(typeKey + "\\shell\\open");
    registry.CloseKey();
    registry.OpenKey(typeKey + "\\shell\\open\\command");
    registry.WriteString("", Quoted(installDir + type.program) + " " + type.argument);
    registry.CloseKey();
    registry.OpenKey("\\" + std::string(type.extension));
    registry.WriteString("", typeKey.substr(1));
    registry.CloseKey();
}

}  // namespace

void TForm1::Button2Click() {
    LinkSubDir = ComboEdit.Text();
    LinkDir = MakePath(services_.fileSystem, LinkBaseDir + LinkSubDir);
    // The uninstaller's own command-line format: each folder quoted with its trailing "\".
    const std::string uninstallArguments = Quoted(InstallDir) + " " + Quoted(LinkDir);

    TRegistry registry(services_.registry);
    registry.SetRootKey(reg::kClassesRoot);
    for (const DocumentType& type : kAssociationTable) RegisterDocumentType(registry, type, InstallDir);
    registry.SetRootKey(reg::kLocalMachine);
    registry.OpenKey(kUninstallKeys + std::string(kProductName));
    registry.WriteString("DisplayName", kProductName);
    registry.WriteString("UninstallString", Quoted(InstallDir + kUninstaller) + " " + uninstallArguments);
    registry.CloseKey();

    for (const Shortcut& shortcut : kShortcutTable)
        CreateShellLink(services_.shellLinks, InstallDir + shortcut.target, LinkDir + shortcut.link, "", "");
    CreateShellLink(services_.shellLinks, InstallDir + kUninstaller,
                    LinkDir + "Uninstall " + kProductName + ".lnk", "", uninstallArguments);
    Notebook.SetPageIndex(kFinished);
}

}  // namespace oxu
