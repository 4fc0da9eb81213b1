#include "uninstall/Uninstaller.h"

#include "product/Product.h"
#include "resources/payload/ShippedFileNames.h"
#include "system/FolderLookups.h"
#include "texts/Format.h"

namespace oxu::uninstall {

namespace {

using texts::TextId;

// A text with its "%1" filled in, in a buffer of its own.
template <std::size_t Capacity>
FixedText<Capacity> Formatted(const char* pattern, const char* value) {
    FixedText<Capacity> text;
    texts::FormatInto(pattern, {value},
                      [&text](std::string_view piece) { text.Append(piece.data(), piece.size()); });
    return text;
}

// The journal's lines that the recovery reads come first and are short.
constexpr std::size_t kJournalHeadBytes = 8192;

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

// The install folder's names through the uninstaller's own calls, each in the held folder.
class InstallFolderNames final : public TransactionFolder {
public:
    InstallFolderNames(Files& files, const char* folder) : files_(files), folder_(folder) {}

    std::optional<bool> Holds(const char* name) override { return files_.FileExists(Join(folder_, name).c_str()); }
    bool Move(const char* from, const char* to) override { return files_.RenameFile(Place::kInstallFolder, from, to); }
    bool Delete(const char* name) override {
        const Removal removal = files_.DeleteFile(Place::kInstallFolder, name);
        return removal == Removal::kRemoved || removal == Removal::kMissing;
    }
    bool FindStaged(TransactionName& name) override { return files_.FindStaged(folder_, name); }

private:
    Files& files_;
    const char* folder_;
};

}  // namespace

int RejectCommandLine(const ParsedCommandLine& parsed, User& user, const texts::UninstallerTexts& texts) {
    if (!parsed.arguments.silent)
        user.Tell(Formatted<1024>(texts.Text(TextId::kNothingRemoved), Describe(parsed.error, texts)).c_str(), true);
    return kBadArguments;
}

Uninstaller::Uninstaller(const Arguments& arguments, Platform& platform, const texts::UninstallerTexts& texts)
    : arguments_(arguments), platform_(platform), texts_(texts), linkDir_(arguments.linkDir.c_str()) {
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
        Tell(Formatted<Report::kCapacity>(texts_.Text(TextId::kNothingLeft), arguments_.installDir.c_str()).c_str(), true);
        exitCode = kBadArguments;
        return false;
    }
    if (!arguments_.silent && !platform_.user.AskYesNo(texts_.Text(TextId::kRemoveQuestion))) {
        exitCode = kSomethingStayed;
        return false;
    }
    return true;
}

int Uninstaller::Remove() {
    if (!FinishInterruptedSetup()) return NothingRemoved();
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

bool Uninstaller::FinishInterruptedSetup() {
    const char* installDir = arguments_.installDir.c_str();
    // A folder that cannot be held has nothing removed from it either.
    if (!Open(Place::kInstallFolder, installDir)) return true;
    char journal[kJournalHeadBytes];
    const long read = platform_.files.ReadFile(Place::kInstallFolder, kJournalName, journal, sizeof journal);
    bool done = read == Files::kNoFile;
    if (read >= 0) {
        const auto head = JournalHead::Read(std::string_view(journal, static_cast<std::size_t>(read)));
        InstallFolderNames names(platform_.files, installDir);
        const NamesRecovered recovered = head ? RecoverNames(names, *head, RecoveryFor::kRemoval) : NamesRecovered{};
        done = recovered.done;
        recovered_ = recovered.outcome;
    }
    if (done) platform_.files.DeleteFile(Place::kInstallFolder, kJournalBesideName);
    return done;
}

int Uninstaller::NothingRemoved() {
    const auto why = Formatted<Report::kCapacity>(texts_.Text(TextId::kSetupLeftAsItIs), arguments_.installDir.c_str());
    Tell(Formatted<Report::kCapacity>(texts_.Text(TextId::kNothingRemoved), why.c_str()).c_str(), true);
    return kSomethingStayed;
}

int Uninstaller::Outcome() {
    Report report;
    if (recovered_ != Recovery::kNothingInterrupted)
        report.Append(recovered_ == Recovery::kFinished ? texts_.Text(TextId::kSetupFinishedFirst)
                                                       : texts_.Text(TextId::kSetupUndoneFirst))
            .Append("\n\n");
    if (stayed_.empty()) {
        Tell(report.Append(texts_.Text(TextId::kRemoved)).c_str(), false);
        return kAllRemoved;
    }
    Tell(report.Append(Formatted<Report::kCapacity>(texts_.Text(TextId::kPartlyRemoved), stayed_.c_str()).c_str()).c_str(),
         true);
    return kSomethingStayed;
}

int Uninstaller::RemoveHandedOver(RunningOriginal& original) {
    if (!FinishInterruptedSetup()) {
        const int exitCode = NothingRemoved();
        original.SendVerdict(exitCode);
        original.DeleteCopyAtRestart();
        return exitCode;
    }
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
        case Opening::kLink: Stayed(folder, texts_.Text(TextId::kStayedLink)); return false;
        case Opening::kFailed: Stayed(folder, texts_.Text(TextId::kStayedNotOpened)); return false;
    }
    return false;
}

void Uninstaller::RemoveFile(Place place, const char* folder, const char* name) {
    const PathText path = Join(folder, name);
    switch (platform_.files.DeleteFile(place, name)) {
        case Removal::kRemoved:
        case Removal::kMissing: return;
        case Removal::kInUse: return Stayed(path.c_str(), texts_.Text(TextId::kStayedInUse));
        case Removal::kNotAFile: return Stayed(path.c_str(), texts_.Text(TextId::kStayedNotAFile));
        case Removal::kNotEmpty:
        case Removal::kFailed: return Stayed(path.c_str(), texts_.Text(TextId::kStayedNotRemoved));
    }
}

void Uninstaller::RemoveFolder(Place place, const char* folder) {
    bool& held = held_[static_cast<int>(place)];
    if (!held || IsSystemFolder(place, folder)) return;
    switch (platform_.files.RemoveFolder(place)) {
        case Removal::kRemoved:
        case Removal::kMissing: held = false; return;
        case Removal::kNotEmpty: return Stayed(folder, texts_.Text(TextId::kStayedNotEmpty));
        case Removal::kInUse: return Stayed(folder, texts_.Text(TextId::kStayedInUse));
        case Removal::kNotAFile:
        case Removal::kFailed: return Stayed(folder, texts_.Text(TextId::kStayedNotRemoved));
    }
}

bool Uninstaller::RemoveKey(Hive hive, const char* key) {
    if (platform_.registry.DeleteKeyTree(hive, key)) return true;
    Stayed(PathText(HiveName(hive)).Append(key).c_str(), texts_.Text(TextId::kStayedNotRemoved));
    return false;
}

// The value (in `valueKey`) that tells whose `key` is. A key that is there
// while its value cannot be read stays, and is named: it may be ours.
bool Uninstaller::ReadOwnerValue(Hive hive, const char* key, const char* valueKey, const char* name, ValueText& text) {
    if (platform_.registry.ReadString(hive, valueKey, name, text)) return true;
    if (platform_.registry.KeyExists(hive, key))
        Stayed(PathText(HiveName(hive)).Append(key).c_str(), texts_.Text(TextId::kStayedValueUnreadable));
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
        const PathText commandKey = Join(typeKey.c_str(), kOpenCommandKey);
        if (platform_.registry.KeyExists(Hive::kLocalMachine, typeKey.c_str())) {
            // Its open command must start a program of this install folder. A
            // type key without the command's key is what a removal cut short
            // left, a tree's deepest keys going first: it opens nothing, and goes.
            const bool ours = platform_.registry.KeyIsMissing(Hive::kLocalMachine, commandKey.c_str()) ||
                              (ReadOwnerValue(Hive::kLocalMachine, typeKey.c_str(), commandKey.c_str(), "", text) &&
                               platform_.names.StartsWith(text, QuotedProgram(installDir, type.program).c_str()));
            if (!ours || !RemoveKey(Hive::kLocalMachine, typeKey.c_str())) continue;
        }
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
