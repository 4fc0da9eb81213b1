/*
 * Reads the head of a transaction's journal and carries out what its phase asks for on the names
 * in the folder. JournalHead::Read checks the text once and keeps views into it, so the text must
 * outlive the head; the steps then fetch rows by number and derive the staged and backup names
 * from the same number. RecoverNames picks the steps by phase, either forward through SwitchNames
 * and DeleteReplacedFiles or back through TakeBackNames. The steps look at what the folder holds
 * before acting, which is what lets them be repeated.
 */
#include "system/JournalRecovery.h"

#include <charconv>
#include <cstring>

namespace oxu {

namespace {

constexpr std::string_view kHeader = "OXU setup journal 1";
constexpr std::string_view kNamePrefix = "OXU-Setup.";
constexpr std::string_view kStagedSuffix = ".staged";
// In the order of JournalPhase, since Read casts the index found here to the phase: "registering"
// is 3, as kRegistering is. A new phase has to be added at the same place in both.
constexpr std::string_view kPhaseWords[] = {"staging", "committing", "undoing", "registering"};

// A payload name as the folder's calls take it: Windows' longest name, in UTF-8.
struct NameText {
    // A UTF-16 unit takes at most three bytes in UTF-8, which makes 780 bytes and the ending zero.
    char text[3 * 260 + 1];
};

// False for a line that the text ends inside: a journal's last line ends too.
bool NextLine(std::string_view& text, std::string_view& line) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) return false;
    line = std::string_view(text.data(), end);
    text.remove_prefix(end + 1);
    return true;
}

// The library's starts_with and ends_with may throw, which would link its error paths.
bool StartsWith(std::string_view text, std::string_view start) {
    return text.size() >= start.size() && std::memcmp(text.data(), start.data(), start.size()) == 0;
}

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && std::memcmp(text.data() + text.size() - end.size(), end.data(), end.size()) == 0;
}

bool TakePrefix(std::string_view& line, std::string_view prefix) {
    if (!StartsWith(line, prefix)) return false;
    line.remove_prefix(prefix.size());
    return true;
}

// "replaces a.dll" gives the name a.dll with replaces set. A line with neither word, or with a
// name that is not one entry of the folder, is no file row, and that is how Read finds the end of
// the rows.
bool FileRow(std::string_view line, JournalFileRow& file) {
    file.replaces = TakePrefix(line, "replaces ");
    if (!file.replaces && !TakePrefix(line, "adds ")) return false;
    file.name = line;
    return IsOneName(line);
}

NameText Terminated(std::string_view name) {
    NameText text;
    // There is no check of the length here: the name must have passed IsOneName, which keeps it
    // shorter than the buffer.
    std::memcpy(text.text, name.data(), name.size());
    text.text[name.size()] = 0;
    return text;
}

TransactionName IndexedName(std::size_t index, std::string_view suffix) {
    TransactionName name;
    std::memcpy(name.text, kNamePrefix.data(), kNamePrefix.size());
    // The number has 40 - 10 - 7 - 1 = 22 characters of room and a 64-bit index needs at most 20,
    // so the result needs no check.
    char* out = std::to_chars(name.text + kNamePrefix.size(), name.text + sizeof name.text - suffix.size() - 1, index).ptr;
    std::memcpy(out, suffix.data(), suffix.size());
    out[suffix.size()] = 0;
    return name;
}

}  // namespace

bool IsOneName(std::string_view name) {
    // A line break in a name would split its journal row in two; the separators and the colon
    // would lead out of the folder's plain entries.
    return !name.empty() && name.size() < sizeof NameText::text && name != "." && name != ".." &&
           name.find_first_of("\\/:\r\n") == std::string_view::npos;
}

TransactionName StagedName(std::size_t index) { return IndexedName(index, kStagedSuffix); }

TransactionName BackupName(std::size_t index) { return IndexedName(index, ".backup"); }

bool IsStagedName(std::string_view name) {
    if (!TakePrefix(name, kNamePrefix) || !EndsWith(name, kStagedSuffix)) return false;
    name.remove_suffix(kStagedSuffix.size());
    std::size_t index = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
    // "OXU-Setup.12.staged" leaves "12" here. "12x" fails because the number ends early, and a
    // number too large for the index fails by its error.
    return !name.empty() && error == std::errc() && end == name.data() + name.size();
}

std::optional<JournalHead> JournalHead::Read(std::string_view text) {
    std::string_view line;
    if (!NextLine(text, line) || line != kHeader || !NextLine(text, line) || !TakePrefix(line, "phase "))
        return std::nullopt;
    JournalHead head;
    std::size_t phase = 0;
    while (phase < std::size(kPhaseWords) && kPhaseWords[phase] != line) ++phase;
    if (phase == std::size(kPhaseWords)) return std::nullopt;
    head.phase_ = static_cast<JournalPhase>(phase);
    // Reads at least one line past the phase. When the loop ends, `line` is the first one that is
    // not a made folder, which may already be a file row.
    do {
        if (!NextLine(text, line)) return std::nullopt;
    } while (StartsWith(line, "made "));
    const char* const first = line.data();
    for (JournalFileRow file; FileRow(line, file); ++head.files_)
        if (!NextLine(text, line)) return std::nullopt;
    // The rows run up to the start of the first line that is not one: "adds a" and "replaces b"
    // with their line ends give files_ = 2 and a view of 7 + 11 = 18 bytes.
    head.fileLines_ = std::string_view(first, static_cast<std::size_t>(line.data() - first));
    return head;
}

JournalFileRow JournalHead::file(std::size_t index) const {
    std::string_view text = fileLines_, line;
    // The line is read before the index is tested, so index 0 stops on the first row and index 1
    // on the second. The index must be below files(); Read has already accepted each row, so
    // FileRow's answer is not needed.
    while (NextLine(text, line) && index--) {
    }
    JournalFileRow file;
    FileRow(line, file);
    return file;
}

bool SwitchNames(TransactionFolder& folder, const JournalHead& journal, std::size_t& failed) {
    for (failed = 0; failed < journal.files(); ++failed) {
        const JournalFileRow file = journal.file(failed);
        const TransactionName staged = StagedName(failed);
        const auto stagedThere = folder.Holds(staged.text);
        if (!stagedThere) return false;
        // A staged file that is gone has already taken its name in an earlier, interrupted switch.
        if (!*stagedThere) continue;
        const NameText target = Terminated(file.name);
        if (file.replaces) {
            const TransactionName backup = BackupName(failed);
            const auto backupThere = folder.Holds(backup.text);
            // A backup already there is the old file, moved aside before the run was killed.
            // Moving the target again could put something else over that last copy.
            if (!backupThere || (!*backupThere && !folder.Move(target.text, backup.text))) return false;
        }
        if (!folder.Move(staged.text, target.text)) return false;
    }
    return true;
}

bool TakeBackNames(TransactionFolder& folder, const JournalHead& journal) {
    bool all = true;
    for (std::size_t i = journal.files(); i-- > 0;) {
        const JournalFileRow file = journal.file(i);
        const NameText target = Terminated(file.name);
        // The call stands before `&& all` so that it runs even after an earlier failure: as much
        // as possible is taken back.
        all = folder.Delete(StagedName(i).text) && all;
        if (!file.replaces) {
            all = folder.Delete(target.text) && all;
            continue;
        }
        // Moved back already, or never moved aside.
        const TransactionName backup = BackupName(i);
        const auto backupThere = folder.Holds(backup.text);
        all = backupThere && (!*backupThere || folder.Move(backup.text, target.text)) && all;
    }
    return all;
}

void DeleteReplacedFiles(TransactionFolder& folder, const JournalHead& journal) {
    bool allGone = true;
    for (std::size_t i = 0; i < journal.files(); ++i)
        if (journal.file(i).replaces) allGone = folder.Delete(BackupName(i).text) && allGone;
    // If the journal itself stays, the next recovery finds no staged file to switch and tries the
    // deletion again.
    if (allGone) folder.Delete(kJournalName);
}

std::size_t DeleteStagedFiles(TransactionFolder& folder) {
    std::size_t deleted = 0;
    // A failed delete ends the loop, since FindStaged could go on giving the same name forever.
    for (TransactionName name; folder.FindStaged(name) && folder.Delete(name.text);) ++deleted;
    return deleted;
}

NamesRecovered RecoverNames(TransactionFolder& folder, const JournalHead& journal, RecoveryFor purpose) {
    std::size_t failed = 0, files = journal.files();
    switch (journal.phase()) {
        case JournalPhase::kStaging:
            // The count comes from the folder, because the journal written before the first staged
            // file has no rows to count.
            files = DeleteStagedFiles(folder);
            break;
        case JournalPhase::kRegistering:
            if (purpose == RecoveryFor::kSetup) {
                if (!TakeBackNames(folder, journal)) return {Recovery::kUndone, false, files};
                break;
            }
            [[fallthrough]];
        case JournalPhase::kCommitting:
            if (!SwitchNames(folder, journal, failed)) return {Recovery::kFinished, false, files};
            DeleteReplacedFiles(folder, journal);
            // Done even if a replaced file would not go: the new names stand, and the journal is
            // kept for another try.
            return {Recovery::kFinished, true, files};
        case JournalPhase::kUndoing:
            if (!TakeBackNames(folder, journal)) return {Recovery::kUndone, false, files};
            break;
    }
    return {Recovery::kUndone, folder.Delete(kJournalName), files};
}

}  // namespace oxu
