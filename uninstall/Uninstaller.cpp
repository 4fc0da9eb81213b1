#include "uninstall/Uninstaller.h"

#include "product/Product.h"
#include "resources/payload/ShippedFileNames.h"
#include "system/FolderLookups.h"

namespace oxu::uninstall {

namespace {

constexpr const char* kQuestion = "Remove OXU and all of its components?";
constexpr const char* kRemoved = "OXU was removed.";
constexpr const char* kPartlyRemoved = "OXU was removed, except for these, which stayed:\n\n";
constexpr const char* kNothingRemoved = "Nothing was removed. ";
constexpr const char* kNothingLeft = "There are no OXU files in this folder, so nothing is left to remove:\n\n";

// A program that has just ended may hold its file for a moment longer.
constexpr int kFinishTries = 50;

// kValueUnits is longer than any value the installer writes (three folders of
// the longest path), so that each of ours is read whole: a value that does not
// fit is not one the installer wrote.

// The system's own folders, as the registry records them: never removed as
// the install folder or the link folder, even when empty.
struct SystemFolder {
    Hive hive;
    const char* key;
    const char* value;
};
constexpr const char* kCurrentVersionKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
constexpr SystemFolder kSystemFolders[] = {
    {Hive::kCurrentUser, kShellFoldersKey, kStartMenuValue},
    {Hive::kCurrentUser, kShellFoldersKey, kProgramsValue},
    {Hive::kCurrentUser, kShellFoldersKey, "Desktop"},
    {Hive::kLocalMachine, kShellFoldersKey, "Common Start Menu"},
    {Hive::kLocalMachine, kShellFoldersKey, "Common Programs"},
    {Hive::kLocalMachine, kShellFoldersKey, "Common Desktop"},
    {Hive::kLocalMachine, kCurrentVersionKey, "ProgramFilesDir"},
    {Hive::kLocalMachine, kCurrentVersionKey, "ProgramFilesDir (x86)"},
    {Hive::kLocalMachine, kCurrentVersionKey, "ProgramW6432Dir"},
    {Hive::kLocalMachine, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", "SystemRoot"},
    {Hive::kCurrentUser, "Volatile Environment", "USERPROFILE"},  // the user's profile
};

const char* HiveName(Hive hive) {
    switch (hive) {
        case Hive::kLocalMachine: return "HKEY_LOCAL_MACHINE\\";
        case Hive::kCurrentUser: return "HKEY_CURRENT_USER\\";
    }
    return "";
}

// "X:\" or "\\server\share\": a drive or share itself. The command line
// takes no other spelling of one (see CheckFolder in CommandLine.cpp).
bool IsRoot(const char* folder) {
    if (folder[0] && folder[1] == ':') return folder[2] == '\\' && folder[3] == 0;
    int separators = 0;
    for (const char* p = folder + 2; *p; ++p) separators += *p == '\\';
    return folder[0] == '\\' && folder[1] == '\\' && separators <= 2;
}

PathText WithTrailingSeparator(const char* folder) {
    PathText text(folder);
    if (!text.empty() && text.back() != '\\') text.Append('\\');
    return text;
}

// How each command that the installer wrote for this folder starts: the program there, in quotes.
// Any folder that the command line takes fits with a program's short name.
FixedText<kPathCapacity + 32> QuotedProgram(const char* folder, const char* program) {
    FixedText<kPathCapacity + 32> text;
    text.Append('"').Append(folder).Append(program).Append('"');
    return text;
}

}  // namespace

int RejectCommandLine(const ParsedCommandLine& parsed, User& user) {
    if (!parsed.arguments.silent)
        user.Tell(FixedText<1024>(kNothingRemoved).Append(Describe(parsed.error)).c_str(), true);
    return kBadArguments;
}

Uninstaller::Uninstaller(const Arguments& arguments, Platform& platform)
    : arguments_(arguments), platform_(platform), linkDir_(arguments.linkDir.c_str()) {
    if (!linkDir_.empty()) return;
    // An empty link folder text: the installer's empty choice, the folder that holds the Programs folder.
    ValueText startMenu = {}, programs = {};
    platform_.registry.ReadString(Hive::kCurrentUser, kShellFoldersKey, kStartMenuValue, startMenu);
    platform_.registry.ReadString(Hive::kCurrentUser, kShellFoldersKey, kProgramsValue, programs);
    const bool nested = startMenu[0] && platform_.names.StartsWith(programs, startMenu);
    linkDir_ = WithTrailingSeparator(nested ? startMenu : programs);
}

bool Uninstaller::Confirm(int& exitCode) {
    if (!HoldsOxuFiles()) {
        Tell(Report(kNothingLeft).Append(arguments_.installDir.c_str()).c_str(), true);
        exitCode = kBadArguments;
        return false;
    }
    if (!arguments_.silent && !platform_.user.AskYesNo(kQuestion)) {
        exitCode = kSomethingStayed;
        return false;
    }
    return true;
}

int Uninstaller::Remove() {
    RemoveAllButOwnFile();
    RemoveFile(Place::kInstallFolder, arguments_.installDir.c_str(), ownFileName_);
    RemoveFolders();
    return Outcome();
}

// The uninstall entry and this program's own file go last, the entry first:
// a removal cut short at any moment leaves them both while anything else of
// OXU is left, so that it can be started again from Windows' list.
void Uninstaller::RemoveAllButOwnFile() {
    const char* installDir = arguments_.installDir.c_str();
    stayed_.Clear();
    if (Open(Place::kInstallFolder, installDir)) {
        for (const char* name : kShippedFileNames) {
            if (platform_.names.Same(name, kUninstallerFile))
                ownFileName_ = name;
            else
                RemoveFile(Place::kInstallFolder, installDir, name);
        }
    }
    const char* linkDir = linkDir_.c_str();
    if (*linkDir && Open(Place::kLinkFolder, linkDir)) {
        for (const Shortcut& shortcut : kShortcutTable) RemoveFile(Place::kLinkFolder, linkDir, shortcut.link);
        RemoveFile(Place::kLinkFolder, linkDir, kUninstallerLink);
    }
    RemoveDocumentTypes();
    RemoveUninstallEntry();
}

int Uninstaller::Outcome() {
    if (stayed_.empty()) {
        Tell(kRemoved, false);
        return kAllRemoved;
    }
    Tell(Report(kPartlyRemoved).Append(stayed_.c_str()).c_str(), true);
    return kSomethingStayed;
}

int Uninstaller::RemoveHandedOver(RunningOriginal& original) {
    RemoveAllButOwnFile();
    const char* installDir = arguments_.installDir.c_str();
    const bool moved = held_[static_cast<int>(Place::kInstallFolder)] &&
                       original.MoveOutOfInstallFolder(Join(installDir, kUninstallerFile).c_str());
    // Where it does not move, its deletion names it as in use.
    if (!moved) RemoveFile(Place::kInstallFolder, installDir, ownFileName_);
    RemoveFolders();
    const int exitCode = Outcome();
    original.SendVerdict(exitCode);
    original.WaitForEnd();
    const auto finish = [&] { return moved ? original.DeleteMovedFile() : FinishAfterOriginal(); };
    bool finished = finish();
    for (int tries = 1; !finished && tries < kFinishTries; ++tries) {
        original.Pause();
        finished = finish();
    }
    if (moved && !finished) original.DeleteMovedFileAtRestart();
    original.DeleteCopyAtRestart();
    return exitCode;
}

bool Uninstaller::FinishAfterOriginal() {
    const Removal own = platform_.files.DeleteFile(Place::kInstallFolder, kUninstallerFile);
    if (own != Removal::kRemoved && own != Removal::kMissing) return false;
    RemoveFolders();
    return true;
}

// The inner folder first: the link folder may hold the install folder, be it, or lie inside it.
void Uninstaller::RemoveFolders() {
    const char* installDir = arguments_.installDir.c_str();
    const bool linkFolderHoldsInstallFolder = !linkDir_.empty() && platform_.names.StartsWith(installDir, linkDir_.c_str());
    if (!linkFolderHoldsInstallFolder) RemoveLinkFolder();
    RemoveFolder(Place::kInstallFolder, installDir);
    if (linkFolderHoldsInstallFolder) RemoveLinkFolder();
}

void Uninstaller::RemoveLinkFolder() {
    if (!linkDir_.empty()) RemoveFolder(Place::kLinkFolder, linkDir_.c_str());
}

// The uninstaller's own file, or our uninstall entry naming this folder: any
// other file of a payload name may be another product's in a folder given by mistake.
bool Uninstaller::HoldsOxuFiles() {
    const char* installDir = arguments_.installDir.c_str();
    if (platform_.files.FileExists(Join(installDir, kUninstallerFile).c_str())) return true;
    ValueText text;
    return platform_.registry.ReadString(Hive::kLocalMachine, kUninstallKey, kUninstallStringValue, text) &&
           platform_.names.StartsWith(text, QuotedProgram(installDir, kUninstallerFile).c_str());
}

// True when the folder is held to remove from. A link stays with everything
// it points to: its target is no folder of ours to work in.
bool Uninstaller::Open(Place place, const char* folder) {
    switch (platform_.files.OpenFolder(place, folder)) {
        case Opening::kOpened: return held_[static_cast<int>(place)] = true;
        case Opening::kMissing: return false;
        case Opening::kLink: Stayed(folder, "a link, kept with what it points to"); return false;
        case Opening::kFailed: Stayed(folder, "could not be opened"); return false;
    }
    return false;
}

void Uninstaller::RemoveFile(Place place, const char* folder, const char* name) {
    const PathText path = Join(folder, name);
    switch (platform_.files.DeleteFile(place, name)) {
        case Removal::kRemoved:
        case Removal::kMissing: return;
        case Removal::kInUse: return Stayed(path.c_str(), "in use");
        case Removal::kNotAFile: return Stayed(path.c_str(), "not a file");
        case Removal::kNotEmpty:
        case Removal::kFailed: return Stayed(path.c_str(), "could not be removed");
    }
}

void Uninstaller::RemoveFolder(Place place, const char* folder) {
    bool& held = held_[static_cast<int>(place)];
    if (!held || IsSystemFolder(place, folder)) return;
    switch (platform_.files.RemoveFolder(place)) {
        case Removal::kRemoved:
        case Removal::kMissing: held = false; return;
        case Removal::kNotEmpty: return Stayed(folder, "not empty");
        case Removal::kInUse: return Stayed(folder, "in use");
        case Removal::kNotAFile:
        case Removal::kFailed: return Stayed(folder, "could not be removed");
    }
}

bool Uninstaller::RemoveKey(Hive hive, const char* key) {
    if (platform_.registry.DeleteKeyTree(hive, key)) return true;
    Stayed(PathText(HiveName(hive)).Append(key).c_str(), "could not be removed");
    return false;
}

// The value (in `valueKey`) that tells whose `key` is. A key that is there
// while its value cannot be read stays, and is named: it may be ours.
bool Uninstaller::ReadOwnerValue(Hive hive, const char* key, const char* valueKey, const char* name, ValueText& text) {
    if (platform_.registry.ReadString(hive, valueKey, name, text)) return true;
    if (platform_.registry.KeyExists(hive, key))
        Stayed(PathText(HiveName(hive)).Append(key).c_str(), "value could not be read");
    return false;
}

// Only entries that still point into this install folder: another installation's stay.
void Uninstaller::RemoveUninstallEntry() {
    ValueText text;
    if (ReadOwnerValue(Hive::kLocalMachine, kUninstallKey, kUninstallKey, kUninstallStringValue, text) &&
        platform_.names.StartsWith(text, QuotedProgram(arguments_.installDir.c_str(), kUninstallerFile).c_str()))
        RemoveKey(Hive::kLocalMachine, kUninstallKey);
}

void Uninstaller::RemoveDocumentTypes() {
    const char* installDir = arguments_.installDir.c_str();
    ValueText text;
    for (const DocumentType& type : kAssociationTable) {
        const PathText typeKeyName = Join(type.extension + 1, kTypeKeySuffix);
        const PathText typeKey = Join(kMachineClassesKey, typeKeyName.c_str());
        if (platform_.registry.KeyExists(Hive::kLocalMachine, typeKey.c_str()) &&
            (!ReadOwnerValue(Hive::kLocalMachine, typeKey.c_str(), Join(typeKey.c_str(), kOpenCommandKey).c_str(), "",
                             text) ||
             !platform_.names.StartsWith(text, QuotedProgram(installDir, type.program).c_str()) ||
             !RemoveKey(Hive::kLocalMachine, typeKey.c_str())))
            continue;
        // The extension only while it names a type that is gone: the one just
        // removed, or one that a removal cut short had removed.
        const PathText extensionKey = Join(kMachineClassesKey, type.extension);
        if (ReadOwnerValue(Hive::kLocalMachine, extensionKey.c_str(), extensionKey.c_str(), "", text) &&
            platform_.names.Same(text, typeKeyName.c_str()))
            RemoveKey(Hive::kLocalMachine, extensionKey.c_str());
    }
}

// By identity: a short 8.3 name or a \\localhost\C$\ spelling is the same folder.
bool Uninstaller::IsSystemFolder(Place place, const char* folder) {
    if (IsRoot(folder)) return true;
    for (const SystemFolder& system : kSystemFolders) {
        ValueText text = {};
        if (platform_.registry.ReadString(system.hive, system.key, system.value, text) && text[0] &&
            platform_.files.IsHeldFolder(place, text))
            return true;
    }
    return false;
}

void Uninstaller::Stayed(const char* what, const char* why) { stayed_.Append(what).Append(" (").Append(why).Append(")\n"); }

void Uninstaller::Tell(const char* message, bool problem) {
    if (!arguments_.silent) platform_.user.Tell(message, problem);
}

}  // namespace oxu::uninstall
