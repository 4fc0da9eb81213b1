#include "system/FileTransaction.h"

#include "platform/Text.h"

namespace oxu {

namespace {

// The steps below are each safe to repeat from wherever a killed run left
// them, so that one code path serves the run itself and the recovery.

std::size_t DeleteStagedFiles(FileSystem& fileSystem, const Folder& folder) {
    std::vector<std::string> staged;
    fileSystem.ListFolder(folder.Path() + "*", [&](const DirEntry& entry) {
        if (!(entry.attributes & kAttrDirectory) && IsStagedName(entry.name)) staged.push_back(entry.name);
    });
    for (const std::string& name : staged) fileSystem.DeleteFile(folder / name);
    return staged.size();
}

Failure CannotReplace(const Folder& folder, const std::string& name) {
    return Failure(texts::TextId::kCannotCreateFile, folder / name);
}

// A staged file still there has not taken its name yet; the file it replaces
// is moved aside first, unless it already was.
Status SwitchNames(FileSystem& fileSystem, const Folder& folder, const std::vector<JournalFile>& files) {
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string staged = folder / StagedName(i);
        const std::string target = folder / files[i].name;
        const auto stagedFacts = fileSystem.Inspect(staged);
        if (!stagedFacts) return CannotReplace(folder, files[i].name);
        if (!stagedFacts->exists) continue;
        if (files[i].replaces) {
            const std::string backup = folder / BackupName(i);
            const auto backupFacts = fileSystem.Inspect(backup);
            if (!backupFacts || (!backupFacts->exists && !fileSystem.MoveReplacing(target, backup)))
                return CannotReplace(folder, files[i].name);
        }
        if (!fileSystem.MoveReplacing(staged, target)) return CannotReplace(folder, files[i].name);
    }
    return {};
}

// Each name gets back what it held: the file moved aside, or nothing.
void TakeBackNames(FileSystem& fileSystem, const Folder& folder, const std::vector<JournalFile>& files) {
    for (std::size_t i = files.size(); i-- > 0;) {
        fileSystem.DeleteFile(folder / StagedName(i));
        if (files[i].replaces)
            fileSystem.MoveReplacing(folder / BackupName(i), folder / files[i].name);
        else
            fileSystem.DeleteFile(folder / files[i].name);
    }
}

void DeleteReplacedFiles(FileSystem& fileSystem, const Folder& folder, const std::vector<JournalFile>& files) {
    bool allGone = true;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!files[i].replaces) continue;
        const std::string backup = folder / BackupName(i);
        if (fileSystem.DeleteFile(backup)) continue;
        const auto facts = fileSystem.Inspect(backup);
        allGone = allGone && facts && !facts->exists;
    }
    // Kept while a replaced file is left, so that the next run deletes it.
    if (allGone) fileSystem.DeleteFile(folder / kJournalName);
}

void RemoveMadeFolders(FileSystem& fileSystem, const std::vector<Folder>& madeFolders) {
    if (madeFolders.empty()) return;
    // A process's current folder cannot be removed, and the walk that made them left it there.
    fileSystem.SetCurrentDirectory(madeFolders.front().Path() + "..");
    for (auto folder = madeFolders.rbegin(); folder != madeFolders.rend(); ++folder)
        fileSystem.RemoveDirectory(folder->Path());
}

std::string JournalBeside(const Folder& folder) { return folder / kJournalName + ".new"; }

}  // namespace

class FileTransaction::StagedFile : public WritableFile {
public:
    StagedFile(FileTransaction& transaction, std::unique_ptr<DurableFile> file, std::string target)
        : transaction_(transaction), file_(std::move(file)), target_(std::move(target)) {
        ++transaction_.openFiles_;
    }
    ~StagedFile() override {
        if (!file_->Flush()) transaction_.unwritten_.push_back(Failure(texts::TextId::kCannotWriteFile, target_));
        file_.reset();
        --transaction_.openFiles_;
    }
    std::size_t Write(const void* data, std::size_t size) override { return file_->Write(data, size); }

private:
    FileTransaction& transaction_;
    std::unique_ptr<DurableFile> file_;
    std::string target_;
};

FileTransaction::FileTransaction(FileSystem& fileSystem, Folder folder, std::vector<Folder> madeFolders,
                                 FolderRights filesRights)
    : fileSystem_(fileSystem), folder_(std::move(folder)), filesRights_(filesRights) {
    journal_.madeFolders = std::move(madeFolders);
}

FileTransaction::~FileTransaction() {
    if (!ended_) Undo();
}

Expected<std::unique_ptr<WritableFile>> FileTransaction::Stage(const std::string& name) {
    const std::string target = PathOf(name);
    const Failure cannotCreate(texts::TextId::kCannotCreateFile, target);
    if (ended_ || !IsOneName(name)) return cannotCreate;
    for (const JournalFile& staged : journal_.files)
        if (SameTextIgnoringCase(staged.name, name)) return cannotCreate;
    if (!journalWritten_) {
        // A journal left by a killed run is finished or undone first, never overwritten.
        const auto left = fileSystem_.Inspect(folder_ / kJournalName);
        if (!left || left->exists) return Failure(texts::TextId::kCannotWriteFile, folder_ / kJournalName);
        if (const Status written = WriteJournal(fileSystem_, folder_, journal_, filesRights_); !written.ok())
            return written.failure();
        journalWritten_ = true;
    }
    const auto facts = fileSystem_.Inspect(target);
    if (!facts) return cannotCreate;
    if (facts->exists) {
        if (facts->attributes & kAttrReparsePoint)
            return Failure(texts::TextId::kCannotCreateLinkedFile, target);
        if (facts->attributes & kAttrDirectory)
            return Failure(texts::TextId::kCannotCreateOverFolder, target);
        if (facts->hardLinks > 1)
            return Failure(texts::TextId::kCannotCreateHardLinked, target);
    }
    // A file the user hid stays hidden once replaced.
    auto file = fileSystem_.CreateNewFile(folder_ / StagedName(journal_.files.size()),
                                          facts->attributes & (kAttrHidden | kAttrSystem), filesRights_);
    if (!file) return cannotCreate;
    journal_.files.push_back({name, facts->exists});
    return std::unique_ptr<WritableFile>(std::make_unique<StagedFile>(*this, std::move(file), target));
}

Status FileTransaction::Commit() {
    if (ended_) return Failure(texts::TextId::kCannotCreateFile, folder_.Path());
    if (openFiles_ > 0) return Refused(Failure(texts::TextId::kFileStillOpen, folder_.Path()));
    if (!unwritten_.empty()) return Refused(unwritten_.front());
    if (!journalWritten_) {
        ended_ = true;
        return {};
    }
    journal_.phase = JournalPhase::kCommitting;
    if (const Status written = WriteJournal(fileSystem_, folder_, journal_, filesRights_); !written.ok()) {
        journal_.phase = JournalPhase::kStaging;
        return Refused(written.failure());
    }
    if (const Status switched = SwitchNames(fileSystem_, folder_, journal_.files); !switched.ok())
        return Refused(switched.failure());
    // Every name holds its new file: from here on, a killed run is finished, not undone.
    ended_ = true;
    DeleteReplacedFiles(fileSystem_, folder_, journal_.files);
    return {};
}

Status FileTransaction::Refused(Failure failure) {
    Undo();
    return failure;
}

void FileTransaction::Undo() {
    ended_ = true;
    if (journal_.phase == JournalPhase::kCommitting) {
        // Should this run be killed while taking back, the next one goes on taking back.
        journal_.phase = JournalPhase::kUndoing;
        (void)WriteJournal(fileSystem_, folder_, journal_, filesRights_);
        TakeBackNames(fileSystem_, folder_, journal_.files);
    } else if (journalWritten_) {
        DeleteStagedFiles(fileSystem_, folder_);
    }
    if (journalWritten_) fileSystem_.DeleteFile(folder_ / kJournalName);
    RemoveMadeFolders(fileSystem_, journal_.madeFolders);
}

Expected<RecoveryReport> FinishOrUndoInterrupted(FileSystem& fileSystem, const Folder& folder) {
    const std::string path = folder / kJournalName;
    const Failure unreadable(texts::TextId::kCannotReadFile, path);
    // A journal's next form that never took its place.
    fileSystem.DeleteFile(JournalBeside(folder));
    const auto facts = fileSystem.Inspect(path);
    if (!facts) return unreadable;
    if (!facts->exists) return RecoveryReport{};
    const auto text = fileSystem.ReadText(path);
    const auto journal = text ? ParseJournal(*text) : std::nullopt;
    if (!journal) return unreadable;
    RecoveryReport report{Recovery::kUndone, journal->files.size()};
    switch (journal->phase) {
        case JournalPhase::kStaging:
            report.files = DeleteStagedFiles(fileSystem, folder);
            break;
        case JournalPhase::kCommitting:
            if (const Status switched = SwitchNames(fileSystem, folder, journal->files); !switched.ok())
                return switched.failure();
            DeleteReplacedFiles(fileSystem, folder, journal->files);
            return RecoveryReport{Recovery::kFinished, journal->files.size()};
        case JournalPhase::kUndoing:
            TakeBackNames(fileSystem, folder, journal->files);
            break;
    }
    fileSystem.DeleteFile(path);
    RemoveMadeFolders(fileSystem, journal->madeFolders);
    return report;
}

}  // namespace oxu
