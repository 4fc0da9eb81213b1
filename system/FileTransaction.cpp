/*
 * Puts a set of files into one folder so that they switch together, with a journal on the disk
 * running ahead of each change. Stage writes the journal, then hands out writers that report back
 * to the transaction when destroyed; Commit does the switch in one call, while Switch, Record and
 * Finish split it around registry writes. Failures in those steps mostly pass through Refused to
 * Undo, which puts back registry rows first, then names, then the folders made.
 * FinishOrUndoInterrupted repeats that work in a later run from the journal's text, and ended_
 * keeps a transaction from being undone twice.
 */
#include "system/FileTransaction.h"

#include "platform/Text.h"
#include "system/MakePath.h"
#include "system/PriorStates.h"

namespace oxu {

namespace {

// The install folder's names through the file system, for the steps that the
// uninstaller shares (system/JournalRecovery.h).
class FolderNames final : public TransactionFolder {
public:
    FolderNames(FileSystem& fileSystem, const Folder& folder) : fileSystem_(fileSystem), folder_(folder) {}

    std::optional<bool> Holds(const char* name) override {
        const auto facts = fileSystem_.Inspect(folder_ / name);
        if (!facts) return std::nullopt;
        return facts->exists;
    }
    bool Move(const char* from, const char* to) override {
        return fileSystem_.MoveReplacing(folder_ / from, folder_ / to);
    }
    bool Delete(const char* name) override {
        // A failed delete still counts as done when the name turns out not to exist, so a step
        // repeated after a killed run succeeds. If that cannot be told either, the answer is
        // false.
        if (fileSystem_.DeleteFile(folder_ / name)) return true;
        const auto facts = fileSystem_.Inspect(folder_ / name);
        return facts && !facts->exists;
    }
    bool FindStaged(TransactionName& name) override {
        bool found = false;
        fileSystem_.ListFolder(folder_.Path() + "*", [&](const DirEntry& entry) {
            // The callback cannot stop the listing, so later entries are passed over once one is
            // found. The size test guards the 40-byte buffer: a number padded with zeros to 23
            // digits passes IsStagedName, but makes 10 + 23 + 7 = 40 characters and leaves no room
            // for the ending zero.
            if (found || (entry.attributes & kAttrDirectory) || !IsStagedName(entry.name) ||
                entry.name.size() >= sizeof name.text)
                return;
            entry.name.copy(name.text, entry.name.size());
            name.text[entry.name.size()] = 0;
            found = true;
        });
        return found;
    }

private:
    FileSystem& fileSystem_;
    const Folder& folder_;
};

Failure CannotReplace(const Folder& folder, std::string_view name) {
    return Failure(texts::TextId::kCannotCreateFile, folder / name);
}

std::string JournalBeside(const Folder& folder) { return folder / kJournalBesideName; }

}  // namespace

class FileTransaction::StagedFile : public WritableFile {
public:
    StagedFile(FileTransaction& transaction, std::unique_ptr<DurableFile> file, std::string target)
        : transaction_(transaction), file_(std::move(file)), target_(std::move(target)) {
        ++transaction_.openFiles_;
    }
    ~StagedFile() override {
        // A destructor cannot return a failure, so it is left in unwritten_, where SwitchNamesIn
        // finds it and refuses the switch.
        if (!file_->Flush()) transaction_.unwritten_.push_back(Failure(texts::TextId::kCannotWriteFile, target_));
        // The file is closed before the count drops, so a count of zero means that no staged file
        // is still held open.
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
    // After Record, this may still write through the registry given there, which therefore has to
    // outlive the transaction.
    if (!ended_) Undo();
}

Expected<std::unique_ptr<WritableFile>> FileTransaction::Stage(const std::string& name) {
    const std::string target = PathOf(name);
    const Failure cannotCreate(texts::TextId::kCannotCreateFile, target);
    if (ended_ || journal_.phase != JournalPhase::kStaging || !IsOneName(name)) return cannotCreate;
    // Names that differ in case alone mean one file on Windows; two rows for it would move each
    // other's files aside.
    for (const JournalFile& staged : journal_.files)
        if (SameTextIgnoringCase(staged.name, name)) return cannotCreate;
    if (!journalWritten_) {
        // A journal left by a killed run is finished or undone first, never overwritten.
        const auto left = fileSystem_.Inspect(folder_ / kJournalName);
        // A folder that cannot be inspected is treated as if a journal stood there.
        // journalWritten_ is still false, so a later Undo leaves that journal and its files alone.
        if (!left || left->exists) return Failure(texts::TextId::kCannotWriteFile, folder_ / kJournalName);
        // Written before the first staged file exists, so a killed run can be recognised. It has
        // no file rows yet, which is why recovery from the staging phase searches the folder for
        // staged names instead.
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
        // Giving the name to a new file would part it from its other hard links, which would keep
        // the old contents.
        if (facts->hardLinks > 1)
            return Failure(texts::TextId::kCannotCreateHardLinked, target);
    }
    // A file the user hid stays hidden once replaced.
    auto file = fileSystem_.CreateNewFile(folder_ / StagedName(journal_.files.size()).text,
                                          facts->attributes & (kAttrHidden | kAttrSystem), filesRights_);
    if (!file) return cannotCreate;
    // The row's position is the number in the staged name: the first file is row 0 and was created
    // under StagedName(0). Adding the row after the creation succeeds leaves the number free for
    // the next call when it fails.
    journal_.files.push_back({name, facts->exists});
    return std::unique_ptr<WritableFile>(std::make_unique<StagedFile>(*this, std::move(file), target));
}

Status FileTransaction::SwitchNamesIn(JournalPhase phase) {
    // A call at the wrong moment is refused without undoing anything, unlike the refusals below.
    if (ended_ || journal_.phase != JournalPhase::kStaging) return Failure(texts::TextId::kCannotCreateFile, folder_.Path());
    if (openFiles_ > 0) return Refused(Failure(texts::TextId::kFileStillOpen, folder_.Path()));
    if (!unwritten_.empty()) return Refused(unwritten_.front());
    // Without a journal no file was staged, so there are no names to switch.
    if (!journalWritten_) return {};
    journal_.phase = phase;
    // The new phase goes into the journal before the first name moves, since it tells a later run
    // whether to finish or take back a half-done switch.
    if (const Status written = WriteJournal(fileSystem_, folder_, journal_, filesRights_); !written.ok()) {
        // No name has moved yet; back in the staging phase, Undo has just the staged files to
        // delete.
        journal_.phase = JournalPhase::kStaging;
        return Refused(written.failure());
    }
    // The JournalHead read from this text holds views into it, so the text needs a variable that
    // lives through the switch.
    const std::string text = FormatJournal(journal_);
    FolderNames names(fileSystem_, folder_);
    std::size_t failed = 0;
    // On failure, `failed` is the row that did not switch, and gives the message its file name.
    if (!SwitchNames(names, *JournalHead::Read(text), failed))
        return Refused(CannotReplace(folder_, journal_.files[failed].name));
    return {};
}

Status FileTransaction::Commit() {
    if (const Status switched = SwitchNamesIn(JournalPhase::kCommitting); !switched.ok()) return switched;
    // Every name holds its new file: from here on, a killed run is finished, not undone.
    ended_ = true;
    // A replaced file that will not go does not fail the commit: the journal then stays, and the
    // next run deletes both.
    if (journalWritten_) {
        FolderNames names(fileSystem_, folder_);
        DeleteReplacedFiles(names, *JournalHead::Read(FormatJournal(journal_)));
    }
    return {};
}

Status FileTransaction::Switch() { return SwitchNamesIn(JournalPhase::kRegistering); }

Status FileTransaction::Record(Registry& registry, std::vector<PriorState> prior) {
    if (ended_) return Failure(texts::TextId::kCannotWriteFile, folder_ / kJournalName);
    // Kept for Undo, which needs the registry to put the prior rows back.
    registry_ = &registry;
    journal_.phase = JournalPhase::kRegistering;
    journal_.prior = std::move(prior);
    if (Status written = WriteJournal(fileSystem_, folder_, journal_, filesRights_); !written.ok()) {
        // Nothing was written where the rows point yet, and a journal that
        // does not hold them cannot lead a killed run back: only the link folders made go.
        std::erase_if(journal_.prior, [](const PriorState& row) { return row.kind != PriorState::Kind::kLinkFolder; });
        return Refused(written.failure());
    }
    // With no file staged, this is the first journal of the run; Undo and Finish have to know that
    // it is there.
    journalWritten_ = true;
    return {};
}

Status FileTransaction::Finish() {
    if (ended_) return Failure(texts::TextId::kCannotWriteFile, folder_ / kJournalName);
    if (!journalWritten_) {
        ended_ = true;
        return {};
    }
    // A copy is changed, so that if it cannot be written, journal_ still holds the registering
    // phase and the prior rows that Refused needs for undoing.
    Journal finishing = journal_;
    finishing.phase = JournalPhase::kCommitting;
    finishing.prior.clear();
    // Once this is on the disk, a killed run is finished: the replaced files may go.
    if (Status written = WriteJournal(fileSystem_, folder_, finishing, filesRights_); !written.ok())
        return Refused(written.failure());
    ended_ = true;
    FolderNames names(fileSystem_, folder_);
    DeleteReplacedFiles(names, *JournalHead::Read(FormatJournal(finishing)));
    return {};
}

Status FileTransaction::Refused(Failure failure) {
    // The caller gets the failure that began this; what Undo could not take back is not reported.
    Undo();
    return failure;
}

void FileTransaction::Undo() {
    // Set first, so that the destructor does not undo a second time.
    ended_ = true;
    if (!journalWritten_) return RemoveMadeFolders(fileSystem_, journal_.madeFolders);
    // Should a row not go back, the journal stays for the next run to try again.
    if (!journal_.prior.empty() && !RestorePriorStates(*registry_, fileSystem_, journal_.prior)) return;
    FolderNames names(fileSystem_, folder_);
    // RecoverNames would finish a committing journal, so the phase has to change before it is
    // called. A registering one is taken back as it stands. The write's result is ignored because
    // the taking back goes ahead either way.
    if (journal_.phase == JournalPhase::kCommitting) {
        // Should this run be killed while taking back, the next one goes on taking back.
        journal_.phase = JournalPhase::kUndoing;
        (void)WriteJournal(fileSystem_, folder_, journal_, filesRights_);
    }
    const std::string text = FormatJournal(journal_);
    const NamesRecovered recovered = RecoverNames(names, *JournalHead::Read(text), RecoveryFor::kSetup);
    // `done` includes the journal's own deletion; while it is there, the install folder is not
    // empty and could not be removed.
    if (recovered.done) RemoveMadeFolders(fileSystem_, journal_.madeFolders);
}

Expected<RecoveryReport> FinishOrUndoInterrupted(FileSystem& fileSystem, Registry& registry, const Folder& folder) {
    const std::string path = folder / kJournalName;
    const Failure unreadable(texts::TextId::kCannotReadFile, path);
    // A journal's next form that never took its place.
    fileSystem.DeleteFile(JournalBeside(folder));
    const auto facts = fileSystem.Inspect(path);
    if (!facts) return unreadable;
    if (!facts->exists) return RecoveryReport{};
    const auto text = fileSystem.ReadText(path);
    const auto journal = text ? ParseJournal(*text) : std::nullopt;
    // A journal that cannot be understood stays where it is, and the failure stops the setup
    // before it changes anything.
    if (!journal) return unreadable;
    // Registry rows go back before any file name does. A failure here returns with the files and
    // the journal untouched, so the next run can start over.
    if (journal->phase == JournalPhase::kRegistering && !RestorePriorStates(registry, fileSystem, journal->prior))
        return Failure(texts::TextId::kCannotUndoRegistration, path);
    FolderNames names(fileSystem, folder);
    const NamesRecovered recovered = RecoverNames(names, *JournalHead::Read(*text), RecoveryFor::kSetup);
    // RecoverNames does not tell which file failed, so the empty name makes the message show the
    // folder itself.
    if (!recovered.done) return CannotReplace(folder, "");
    // After a finished run the new files live in those folders, so they go just for an undone one.
    if (recovered.outcome == Recovery::kUndone) RemoveMadeFolders(fileSystem, journal->madeFolders);
    return RecoveryReport{recovered.outcome, recovered.files};
}

}  // namespace oxu
