#pragma once
// The payload files of one install folder change as one step. Each file is
// written under a staging name in the folder and flushed when closed; Commit
// moves the files they replace aside, gives every staged file its name, and
// deletes the replaced ones only when all names have switched. A journal in
// the folder (system/TransactionJournal.h) records the phase, so that a run
// killed at any moment is finished or undone by FinishOrUndoInterrupted.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/Outcome.h"
#include "system/Folder.h"
#include "system/TransactionJournal.h"

namespace oxu {

class FileTransaction {
public:
    // `madeFolders`: the folders this run made for it (MadePath::made), which
    // go again when the transaction is undone; `filesRights`: what the files
    // written get (RightsOfFiles). FinishOrUndoInterrupted has run first.
    FileTransaction(FileSystem& fileSystem, Folder folder, std::vector<Folder> madeFolders, FolderRights filesRights);
    // Undoes everything unless committed: no staged file is left, every file is as before.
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

private:
    class StagedFile;

    std::string PathOf(const std::string& name) const { return folder_ / name; }
    Status Refused(Failure failure);
    void Undo();

    FileSystem& fileSystem_;
    Folder folder_;
    FolderRights filesRights_;
    Journal journal_;
    bool journalWritten_ = false;
    bool ended_ = false;  // committed, or undone after a failure
    std::size_t openFiles_ = 0;
    std::vector<Failure> unwritten_;  // staged files whose bytes may not be on the disk
};

enum class Recovery {
    kNothingInterrupted,
    kFinished,  // an interrupted switch of names was completed: the new files stand
    kUndone,    // an interrupted run was taken back: the files are as before it
};

struct RecoveryReport {
    Recovery outcome = Recovery::kNothingInterrupted;
    std::size_t files = 0;  // the payload files the interrupted run had switched or staged
};

// Finishes or undoes what a killed run left in the folder; the setup program
// and the uninstaller call it before they change anything there.
Expected<RecoveryReport> FinishOrUndoInterrupted(FileSystem& fileSystem, const Folder& folder);

}  // namespace oxu
