#pragma once
// The journal of one install folder's file transaction: a few lines of text
// that say how far the switch of names has come, so that a run killed at any
// moment is finished or undone by the next one. It is replaced whole (written
// beside, flushed, then moved over the old one), so it is never read torn.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/Outcome.h"
#include "system/Folder.h"

namespace oxu {

enum class JournalPhase {
    kStaging,     // new files are being written under staging names; no payload name has changed
    kCommitting,  // every staged file is whole on the disk; the names are being switched
    kUndoing,     // the switch failed and is being taken back
};

struct JournalFile {
    std::string name;   // the payload file's own name in the folder
    bool replaces = false;  // a file of that name was there before
};

struct Journal {
    JournalPhase phase = JournalPhase::kStaging;
    std::vector<Folder> madeFolders;  // outermost first
    std::vector<JournalFile> files;   // the n-th is staged and backed up under the n-th names below
};

// The names the transaction uses in the install folder, never shown.
inline constexpr const char* kJournalName = "OXU-Setup.journal";
std::string StagedName(std::size_t index);
std::string BackupName(std::size_t index);
bool IsStagedName(std::string_view name);
// A name the journal may lead a recovery to touch: one entry of the folder itself.
bool IsOneName(std::string_view name);

std::string FormatJournal(const Journal& journal);
std::optional<Journal> ParseJournal(std::string_view text);

// The journal takes its place in one rename, once its bytes are on the disk.
Status WriteJournal(FileSystem& fileSystem, const Folder& folder, const Journal& journal, FolderRights rights);

}  // namespace oxu
