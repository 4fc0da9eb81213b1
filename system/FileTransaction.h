#pragma once
// The payload files of one install folder change as one step. Each file is
// written under a staging name in the folder and flushed when closed; Commit
// moves the files they replace aside, gives every staged file its name, and
// deletes the replaced ones only when all names have switched. A journal in
// the folder (system/TransactionJournal.h) records the phase, so that a run
// killed at any moment is finished or undone by FinishOrUndoInterrupted.
//
// A run that writes its registration after the files (the silent one) keeps
// the replaced files until then: Switch, Record what the registration will
// change, then Finish; until it finishes, a failure or a killed run puts back
// the links, the values and the files alike.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/Outcome.h"
#include "platform/Registry.h"
#include "system/Folder.h"
#include "system/TransactionJournal.h"

namespace oxu {

class FileTransaction {
public:
    // `madeFolders`: the folders this run made for it (MadePath::made), which
    // go again when the transaction is undone; `filesRights`: what the files
    // written get (RightsOfFiles). FinishOrUndoInterrupted has run first.
    FileTransaction(FileSystem& fileSystem, Folder folder, std::vector<Folder> madeFolders, FolderRights filesRights);
    // Undoes everything unless committed or finished: the registration's
    // writes recorded, then the files: no staged file is left, every file is as before.
    ~FileTransaction();
    FileTransaction(const FileTransaction&) = delete;
    FileTransaction& operator=(const FileTransaction&) = delete;

    // Where the file of that name (one name, no folder) is written. A folder,
    // a link or a file with other names (hard links) standing at the name is
    // refused with a message that names it. Closing the file flushes it; it
    // must be closed before Commit, and must not outlive the transaction.
    Expected<std::unique_ptr<WritableFile>> Stage(const std::string& name);
    // Every staged file takes its name, or none does and all is as before.
    Status Commit();

    // As Commit, keeping the files replaced: from here until Finish, a
    // failure or a killed run is undone.
    Status Switch();
    // What stands where the registration will write, before it writes: once
    // on the disk, the writes can be undone with the files.
    Status Record(Registry& registry, std::vector<PriorState> prior);
    // The registration is written: the files replaced go.
    Status Finish();

private:
    class StagedFile;

    std::string PathOf(const std::string& name) const { return folder_ / name; }
    Status SwitchNamesIn(JournalPhase phase);
    Status Refused(Failure failure);
    void Undo();

    FileSystem& fileSystem_;
    Registry* registry_ = nullptr;  // where the prior values recorded go back to
    Folder folder_;
    FolderRights filesRights_;
    Journal journal_;
    bool journalWritten_ = false;
    bool ended_ = false;  // committed or finished, or undone after a failure
    std::size_t openFiles_ = 0;
    std::vector<Failure> unwritten_;  // staged files whose bytes may not be on the disk
};

struct RecoveryReport {
    Recovery outcome = Recovery::kNothingInterrupted;
    std::size_t files = 0;  // the payload files the interrupted run had switched or staged
};

// Finishes or undoes what a killed run left in the folder, the registration
// it had begun included; the setup program calls it before it changes
// anything there. A run killed before its registration was written is undone.
Expected<RecoveryReport> FinishOrUndoInterrupted(FileSystem& fileSystem, Registry& registry, const Folder& folder);

}  // namespace oxu
