#pragma once
// Undoes what the installer did, and nothing else: the payload's files by
// name in the install folder, the four links by name in the link folder,
// each folder only once it is empty, and the registry entries only while
// they still point at this install folder.
#include "uninstall/CommandLine.h"
#include "platform/UninstallPlatform.h"
#include "product/Product.h"
#include "texts/UninstallerTexts.h"

namespace oxu::uninstall {

enum ExitCode : int {
    kAllRemoved = 0,
    kSomethingStayed = 1,  // also: the user said No
    kBadArguments = 2,     // also: no OXU files in the install folder, so nothing left to remove
    kAnotherRun = 1618,    // ERROR_INSTALL_ALREADY_RUNNING, which deployment tools retry on
};

// A command line that could not be read: says what is wrong unless it asked
// for silence, removes nothing, and gives the exit code.
int RejectCommandLine(const ParsedCommandLine& parsed, User& user, const texts::UninstallerTexts& texts);

class Uninstaller {
public:
    Uninstaller(const Arguments& arguments, Platform& platform, const texts::UninstallerTexts& texts);

    // The checks and the question. False when the run ends here, with `exitCode`
    // and, unless silent, a message: bad arguments, nothing left, or the user's No.
    bool Confirm(int& exitCode);

    // Removes everything and tells the outcome unless silent.
    int Remove();

    // The same in the hand-over's copy. The first process's file is moved out
    // of the install folder after the rest, so that the folder goes before
    // the outcome is told (where it cannot move, the outcome names it and the
    // folder as stayed); then the first process hears the exit code and ends,
    // and its file goes: the moved one, or the one that stayed with the
    // folders after it. What cannot go, the copy included, goes at the next restart.
    int RemoveHandedOver(RunningOriginal& original);

private:
    using Report = FixedText<4096>;

    // After an original that could not move has ended: its file, then the
    // folders. False while the file is still there.
    bool FinishAfterOriginal();

    // What a setup run killed in the install folder left, finished or undone
    // by the setup program's own rules: false when it could not be, and
    // nothing may be removed.
    bool FinishInterruptedSetup();
    int NothingRemoved();
    void RemoveAllButOwnFile();
    int Outcome();

    bool HoldsOxuFiles();
    bool Open(Place place, const char* folder);
    void RemoveFile(Place place, const char* folder, const char* name);
    void RemoveFolder(Place place, const char* folder);
    void RemoveFolders();
    void RemoveLinkFolder();
    bool RemoveKey(Hive hive, const char* key);
    bool ReadOwnerValue(Hive hive, const char* key, const char* valueKey, const char* name, ValueText& text);
    void RemoveDocumentTypes();
    void RemoveUninstallEntry();
    bool IsSystemFolder(Place place, const char* folder);
    void Stayed(const char* what, const char* why);
    void Tell(const char* message, bool problem);

    const Arguments& arguments_;
    Platform& platform_;
    const texts::UninstallerTexts& texts_;
    PathText linkDir_;  // the link folder, found for an empty text
    Report stayed_;
    bool held_[2] = {};  // by Place
    const char* ownFileName_ = kUninstallerFile;  // as the payload spells it
    Recovery recovered_ = Recovery::kNothingInterrupted;
};

}  // namespace oxu::uninstall
