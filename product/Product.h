#pragma once
// The names that the installer writes and the uninstaller looks for: the
// product word, the uninstaller, the links, the document type and the keys.
// Both programs read them here, so what one writes the other finds.
#include <initializer_list>

#include "product/ProductBuild.h"  // generated: kProductVersion, kPublisher

namespace oxu {

inline constexpr const char* kProductName = "OXU";

// The uninstaller in the install folder, as the uninstall command and its link name it.
inline constexpr const char* kUninstallerFile = "uninstoxu.exe";
inline constexpr const char* kUninstallerLink = "Uninstall OXU.lnk";

// Under HKEY_LOCAL_MACHINE, from the root.
inline constexpr const char* kUninstallKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\OXU";
inline constexpr const char* kDisplayNameValue = "DisplayName";
inline constexpr const char* kUninstallStringValue = "UninstallString";
// What Windows' list of installed programs and deployment tools read besides.
inline constexpr const char* kDisplayIconValue = "DisplayIcon";
inline constexpr const char* kDisplayVersionValue = "DisplayVersion";
inline constexpr const char* kInstallLocationValue = "InstallLocation";  // the install folder, ending with "\"
inline constexpr const char* kEstimatedSizeValue = "EstimatedSize";      // REG_DWORD, KiB
inline constexpr const char* kNoModifyValue = "NoModify";                // REG_DWORD 1: only removal is offered
inline constexpr const char* kNoRepairValue = "NoRepair";
inline constexpr const char* kPublisherValue = "Publisher";
inline constexpr const char* kQuietUninstallStringValue = "QuietUninstallString";
// The uninstaller's switch for running without a question or a message.
inline constexpr const char* kSilentSwitch = "/S";

// The game's program in the install folder, whose icon the entry shows.
inline constexpr const char* kGameProgramFile = "OXU.exe";

// The machine's document types, under HKEY_LOCAL_MACHINE from the root. Not
// through HKEY_CLASSES_ROOT: Windows sends its writes and deletes to the
// user's own HKEY_CURRENT_USER\Software\Classes wherever the key is there.
inline constexpr const char* kMachineClassesKey = "Software\\Classes\\";

// A document type under kMachineClassesKey: the type key is the extension
// without its dot, followed by kTypeKeySuffix.
struct DocumentType {
    const char* extension;
    const char* typeName;
    const char* program;  // in the install folder, without its extension
    const char* argument;
};
inline constexpr DocumentType kAssociationTable[] = {
    {".oxu", "OXU Level", "oxu_edit", "\"%1\""},
};
inline constexpr const char* kTypeKeySuffix = "_file";
inline constexpr const char* kOpenCommandKey = "\\shell\\open\\command";

struct Shortcut {
    const char* target;  // in the install folder
    const char* link;    // in the link folder
};
inline constexpr Shortcut kShortcutTable[] = {
    {"oxu.exe", "OXU.lnk"},
    {"oxu.wri", "OXU Readme.lnk"},
    {"oxu_edit.exe", "OXU Leveleditor.lnk"},
};

// True when `text` is exactly the three parts one after the other.
constexpr bool IsJoined(const char* text, const char* first, const char* second, const char* third) {
    for (const char* part : {first, second, third})
        for (; *part; ++part, ++text)
            if (*text != *part) return false;
    return *text == 0;
}
static_assert(IsJoined(kUninstallerLink, "Uninstall ", kProductName, ".lnk"));
static_assert(IsJoined(kUninstallKey, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\", kProductName, ""));

}  // namespace oxu
