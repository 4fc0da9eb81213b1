#pragma once
// The journal of one install folder's file transaction: a few lines of text
// that say how far the switch of names has come, and what the registration
// found before it wrote, so that a run killed at any moment is finished or
// undone by the next one. It is replaced whole (written beside, flushed, then
// moved over the old one), so it is never read torn. Its first lines are read
// by system/JournalRecovery.h, which the uninstaller shares.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/Outcome.h"
#include "platform/Registry.h"
#include "system/Folder.h"
#include "system/JournalRecovery.h"

namespace oxu {

struct JournalFile {
    std::string name;       // the payload file's own name in the folder
    bool replaces = false;  // a file of that name was there before
};

// What stood where the registration writes, before it wrote: one row of its undoing.
struct PriorState {
    enum class Kind {
        kLinkFolder,  // made by the run: removed again
        kKey,         // made by the run: deleted again
        kValue,       // `existed`: set back to `type` and `bytes`; otherwise deleted
        kLink,        // `existed`: its file's `bytes` written back; otherwise deleted
    };
    Kind kind = Kind::kValue;
    RegKey root = 0;          // a key's or value's
    std::string path;         // the key below its root; the link's or folder's path
    std::string name;         // the value's
    bool existed = false;
    std::uint32_t type = 0;   // the value's
    std::string bytes;
    friend bool operator==(const PriorState&, const PriorState&) = default;
};

struct Journal {
    JournalPhase phase = JournalPhase::kStaging;
    std::vector<Folder> madeFolders;  // outermost first
    std::vector<JournalFile> files;   // the n-th is staged and backed up under the n-th names
    std::vector<PriorState> prior;    // in the order written; undone from the last
};

std::string FormatJournal(const Journal& journal);
std::optional<Journal> ParseJournal(std::string_view text);

// The journal takes its place in one rename, once its bytes are on the disk.
Status WriteJournal(FileSystem& fileSystem, const Folder& folder, const Journal& journal, FolderRights rights);

}  // namespace oxu
