#pragma once
// What the uninstaller asks of the system: a few file, folder and registry
// operations, the user's answer, and the hand-over's first process. Plain
// UTF-8 texts and no exceptions, so that the Windows program stays small; the
// unit tests hand in an in-memory stand-in.
#include <cstddef>
#include <cstdint>

#include "platform/FixedText.h"
#include "system/JournalRecovery.h"

namespace oxu::uninstall {

enum class Removal {
    kRemoved,
    kMissing,   // there was nothing to remove
    kInUse,     // a program holds it open
    kNotEmpty,  // a folder that still holds something
    kNotAFile,  // a folder or a link where a file was expected
    kFailed,    // anything else, such as missing rights
};

// The two folders that the uninstaller removes from.
enum class Place { kInstallFolder, kLinkFolder };

enum class Opening {
    kOpened,
    kMissing,  // no folder of that name
    kLink,     // a link: what it points to is never worked in
    kFailed,   // anything else, such as missing rights
};

// A link is a junction, a symbolic link or any other reparse point: its own
// entry is looked at, never what it points to, and it is never removed. The
// link folder lies in the user's Start menu, which that user may change while
// an administrator's uninstaller runs: each folder is opened once, as itself,
// and every removal in it is made through that handle, never through a link,
// whatever becomes of the folder's path meanwhile.
class Files {
public:
    // A file itself: not a folder, not a link. The first look, by path.
    virtual bool FileExists(const char* path) = 0;
    // Holds the folder for the removals below; a link is refused, and not held.
    virtual Opening OpenFolder(Place place, const char* folder) = 0;
    // A file itself, by name in the held folder: a folder or a link of that name stays (kNotAFile).
    virtual Removal DeleteFile(Place place, const char* name) = 0;
    // The held folder itself, only when it is empty; it is held no longer once removed.
    virtual Removal RemoveFolder(Place place) = 0;
    // True when `folder` is the held folder, however either is spelled: the
    // same volume and file, not the same text.
    virtual bool IsHeldFolder(Place place, const char* folder) = 0;

    // What a setup run killed in the install folder left (system/JournalRecovery.h):
    // a file itself, by name in the held folder, read into the buffer as far
    // as it fits; the bytes read, kNoFile when there is none, kUnreadable otherwise.
    static constexpr long kNoFile = -1;
    static constexpr long kUnreadable = -2;
    virtual long ReadFile(Place place, const char* name, char* buffer, std::size_t capacity) = 0;
    // A file of the held folder takes another name there, replacing a file of that name.
    virtual bool RenameFile(Place place, const char* from, const char* to) = 0;
    // The name of a setup run's staged file in `folder`; false when none is left.
    virtual bool FindStaged(const char* folder, TransactionName& name) = 0;

protected:
    ~Files() = default;
};

enum class Hive { kLocalMachine, kCurrentUser };

// The registry stores text as UTF-16: a value is read whole when it is stored
// in at most kValueUnits units, its closing zero included, and is held as
// UTF-8, which takes at most 3 bytes for each of those units.
inline constexpr std::size_t kValueUnits = 4096;
using ValueText = char[3 * kValueUnits + 1];

// The same view of the registry that the 32-bit installer wrote to.
class Registry {
public:
    // A REG_SZ value read whole, "" naming the default one; false when absent,
    // of another type or stored longer than kValueUnits.
    virtual bool ReadString(Hive hive, const char* key, const char* name, ValueText& text) = 0;
    virtual bool KeyExists(Hive hive, const char* key) = 0;
    // Only when the system says there is no such key: one that cannot be
    // opened, as without the rights to, is not missing.
    virtual bool KeyIsMissing(Hive hive, const char* key) = 0;
    // The key with all its subkeys and values; true also when it was not there.
    virtual bool DeleteKeyTree(Hive hive, const char* key) = 0;

protected:
    ~Registry() = default;
};

class User {
public:
    virtual bool AskYesNo(const char* question) = 0;
    virtual void Tell(const char* message, bool problem) = 0;

protected:
    ~User() = default;
};

// The hand-over's first process, as its copy sees it: it still runs from the
// install folder's uninstaller, whose file Windows will not delete but lets
// move, and it waits for the copy's exit code to end with it.
class RunningOriginal {
public:
    // Moves the file out of the install folder, to be deleted once the first process has ended.
    virtual bool MoveOutOfInstallFolder(const char* file) = 0;
    virtual void SendVerdict(int exitCode) = 0;
    // Returns once the first process has ended, or when it had long enough to.
    virtual void WaitForEnd() = 0;
    // The file that moved; true once it is gone.
    virtual bool DeleteMovedFile() = 0;
    // A moment in which a program that has just ended lets go of its file.
    virtual void Pause() = 0;
    virtual void DeleteMovedFileAtRestart() = 0;
    // The copy's own file and folder, which cannot go while it runs.
    virtual void DeleteCopyAtRestart() = 0;

protected:
    ~RunningOriginal() = default;
};

// The two handle values that the first process passes on to its copy.
struct Handover {
    std::uintptr_t originalProcess = 0;  // waited for before the original's file goes
    std::uintptr_t verdictPipe = 0;      // receives the exit code
};

enum class CopyVerdict {
    kNotStarted,  // nothing was handed over; the copy goes again by the end of the run
    kHeard,       // the copy sent its exit code
    kLost,        // the copy ended without one
};

// The hand-over's mechanism only: the uninstaller decides when to hand over,
// what the copy's command line says, and what a lost verdict means.
class HandoverMechanism {
public:
    // The file this process runs from; empty when it cannot be told.
    virtual PathText OwnFile() = 0;
    // The copy in a private folder of its own, and the handles that it is to
    // inherit; false when either could not be made. A copy that never starts
    // goes again by the end of the run.
    virtual bool MakeCopy(PathText& copy, Handover& handover) = 0;
    // Starts the copy made with `commandLine` and waits for its verdict.
    virtual CopyVerdict RunCopy(const char* commandLine, int& exitCode) = 0;
    // In the copy: true only for what a first process gives its copy.
    virtual bool IsGenuine(const Handover& handover) = 0;
    // In the copy: the first process that gave `handover`.
    virtual RunningOriginal& Original(const Handover& handover) = 0;

protected:
    ~HandoverMechanism() = default;
};

// How the system compares names without regard to case: a comparison that
// decides what to delete must agree with the file system's and the
// registry's own, whatever Unicode version the program was built with.
class Names {
public:
    virtual bool Same(const char* a, const char* b) = 0;
    virtual bool StartsWith(const char* text, const char* start) = 0;

protected:
    ~Names() = default;
};

struct Platform {
    Files& files;
    Registry& registry;
    User& user;
    Names& names;
};

}  // namespace oxu::uninstall
