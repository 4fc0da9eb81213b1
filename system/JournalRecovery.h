#pragma once
// How a file transaction's journal reads, and what a run killed in each of
// its phases leaves to do with the payload's names in the install folder.
// Plain C++ without the heap or exceptions, so that the setup program and the
// uninstaller finish or undo an interrupted run by the same rules.
#include <cstddef>
#include <optional>
#include <string_view>

namespace oxu {

enum class JournalPhase {
    kStaging,     // new files are being written under staging names; no payload name has changed
    kCommitting,  // every staged file is whole on the disk; the names are being switched
    kUndoing,     // the switch failed and is being taken back
    // The names are switched, or being switched, for a run that writes its
    // registration next; the files replaced are kept until it has.
    kRegistering,
};

// The names the transaction uses in the install folder, never shown.
inline constexpr const char* kJournalName = "OXU-Setup.journal";
inline constexpr const char* kJournalBesideName = "OXU-Setup.journal.new";  // its next form, until it takes its place
struct TransactionName {
    char text[40];
};
TransactionName StagedName(std::size_t index);
TransactionName BackupName(std::size_t index);
bool IsStagedName(std::string_view name);
// A name the journal may lead a recovery to touch: one entry of the folder itself.
bool IsOneName(std::string_view name);

struct JournalFileRow {
    std::string_view name;  // the payload file's own name in the folder
    bool replaces = false;  // a file of that name was there before
};

// A journal's first lines: its phase and the payload files, the n-th staged
// and backed up under the n-th names above. What follows them is the setup
// program's alone, so that the uninstaller may read only as far as they go.
class JournalHead {
public:
    // nullopt for a text that is no journal, or that ends inside these lines.
    static std::optional<JournalHead> Read(std::string_view text);

    JournalPhase phase() const { return phase_; }
    std::size_t files() const { return files_; }
    JournalFileRow file(std::size_t index) const;

private:
    JournalPhase phase_ = JournalPhase::kStaging;
    std::string_view fileLines_;
    std::size_t files_ = 0;
};

// The install folder, by the names in it.
class TransactionFolder {
public:
    // nullopt when it cannot be told.
    virtual std::optional<bool> Holds(const char* name) = 0;
    // The file takes the other name, replacing one there, and the change is on the disk.
    virtual bool Move(const char* from, const char* to) = 0;
    // True once nothing is left of that name.
    virtual bool Delete(const char* name) = 0;
    // Some staged file's name left in the folder; false when there is none.
    virtual bool FindStaged(TransactionName& name) = 0;

protected:
    ~TransactionFolder() = default;
};

// Each step is safe to repeat from wherever a killed run left it, so that one
// code path serves the run itself and the recovery.

// Every staged file still there takes its name, the file it replaces moved
// aside first; false, with the file that did not, when one does not.
bool SwitchNames(TransactionFolder& folder, const JournalHead& journal, std::size_t& failed);
// Each name gets back what it held: the file moved aside, or nothing. False while one has not.
bool TakeBackNames(TransactionFolder& folder, const JournalHead& journal);
// The files replaced, then the journal once all of them are gone: while one
// is left, the journal stays so that the next run deletes it.
void DeleteReplacedFiles(TransactionFolder& folder, const JournalHead& journal);
std::size_t DeleteStagedFiles(TransactionFolder& folder);

enum class Recovery {
    kNothingInterrupted,
    kFinished,  // an interrupted switch of names was completed: the new files stand
    kUndone,    // an interrupted run was taken back: the files are as before it
};

// Whom the recovery serves: the setup program undoes a run that had not
// written its registration yet, since the next run writes it afresh; the
// uninstaller, which removes the new files next, keeps them and only deletes
// what they replaced.
enum class RecoveryFor { kSetup, kRemoval };

struct NamesRecovered {
    Recovery outcome = Recovery::kNothingInterrupted;
    bool done = false;  // false: the journal stays, and the folder must not be changed further
    std::size_t files = 0;  // the payload files the interrupted run had switched or staged
};

// Finishes or undoes the names of the journal's run and deletes the journal.
NamesRecovered RecoverNames(TransactionFolder& folder, const JournalHead& journal, RecoveryFor purpose);

}  // namespace oxu
