/*
 * Plays the uninstaller's file, registry and user calls on the in-memory file system and registry.
 * OpenFolder resolves a path and keeps it in the slot of its Place; DeleteFile, RemoveFolder,
 * ReadFile and RenameFile then add names to that slot and treat an empty one as no folder. File
 * and registry operations ask Proceeds before they change anything, so from the crash point on
 * they fail and leave the state as it was.
 */
#include "platform/memory/MemoryUninstallPlatform.h"

#include <algorithm>
#include <cstring>

namespace oxu {

namespace {

std::string KeyPath(uninstall::Hive hive, const char* key) {
    switch (hive) {
        case uninstall::Hive::kLocalMachine: return std::string("HKLM\\") + key;
        case uninstall::Hive::kCurrentUser: return std::string("HKCU\\") + key;
    }
    return key;
}

std::string WithoutTrailingSeparator(std::string path) {
    // The length test spares a drive root: "C:\" keeps its separator, while "C:\App\" becomes
    // "C:\App".
    if (path.size() > 3 && path.back() == '\\') path.pop_back();
    return path;
}

// How a path is kept in the sets of held and linked paths.
std::string PathKey(const char* path) { return UpperCase(WithoutTrailingSeparator(path)); }

// The UTF-16 units in which Windows stores the text: two for a letter beyond
// the Basic Multilingual Plane, one for any other (a stray byte becomes U+FFFD).
std::size_t Utf16Units(const std::string& text) {
    // NextCodePoint moves `at` forward, which is what ends the loop. An "a" followed by one emoji
    // beyond U+FFFF gives 1 + 2 = 3 units.
    std::size_t units = 0;
    for (std::size_t at = 0; at < text.size();) {
        const char32_t letter = NextCodePoint(text, at);
        units += letter > 0xFFFF && letter < kStrayByte ? 2 : 1;
    }
    return units;
}

}  // namespace

bool MemoryUninstallPlatform::IsHeldOpen(const std::string& path) const {
    return heldOpen_.count(PathKey(path.c_str())) != 0;
}

void MemoryUninstallPlatform::MakeLink(const std::string& path) {
    links_.insert(PathKey(path.c_str()));
}

void MemoryUninstallPlatform::AddSpelling(const std::string& spelling, const std::string& folder) {
    spellings_.emplace_back(PathKey(spelling.c_str()), PathKey(folder.c_str()));
}

// The first matching spelling wins, in the order added. A match must end at the end of the path or
// at a separator: with "C:\PROGRA~1" for "C:\Program Files", "C:\Progra~1\App" becomes "C:\PROGRAM
// FILES\App", but "C:\Progra~10" is left as it is.
std::string MemoryUninstallPlatform::Resolved(const char* path) const {
    const std::string key = UpperCase(std::string(path));
    for (const auto& [spelling, folder] : spellings_)
        if (key.starts_with(spelling) && (key.size() == spelling.size() || key[spelling.size()] == '\\'))
            return folder + (path + spelling.size());
    return path;
}

void MemoryUninstallPlatform::DenyOpening(const std::string& path) { unopenable_.insert(PathKey(path.c_str())); }

bool MemoryUninstallPlatform::IsLink(const char* path) const {
    return links_.count(PathKey(path)) != 0;
}

bool MemoryUninstallPlatform::FileExists(const char* path) {
    const std::string resolved = Resolved(path);
    // Proceeds stands first so that the call counts as an operation even when there is no such
    // file. A link is reported as no file.
    return Proceeds() && fileSystem_.FileExists(resolved) && !IsLink(resolved.c_str());
}

// `folder` must end with a separator, since the pattern is added to it directly. The "." and ".."
// entries are left out, so an empty folder gives 0.
std::size_t MemoryUninstallPlatform::CountEntries(const std::string& folder) {
    std::size_t count = 0;
    fileSystem_.ListFolder(folder + "*.*", [&](const DirEntry& entry) {
        count += entry.name != "." && entry.name != "..";
    });
    return count;
}

uninstall::Opening MemoryUninstallPlatform::OpenFolder(uninstall::Place place, const char* folder) {
    std::string& held = held_[static_cast<int>(place)];
    // Cleared before anything can fail, so that a failed opening leaves no folder held, not the
    // one from an earlier call.
    held.clear();
    if (!Proceeds()) return uninstall::Opening::kFailed;
    const std::string resolved = Resolved(folder);
    // Tested before the folder is looked up, so a path marked as a link answers kLink and is never
    // held.
    if (IsLink(resolved.c_str())) return uninstall::Opening::kLink;
    if (unopenable_.count(PathKey(resolved.c_str()))) return uninstall::Opening::kFailed;
    if (!fileSystem_.FolderExists(resolved)) return uninstall::Opening::kMissing;
    // Kept with the closing separator it was passed with, which later calls need: they form a path
    // as "C:\App\" + "a.txt".
    held = resolved;
    return uninstall::Opening::kOpened;
}

uninstall::Removal MemoryUninstallPlatform::DeleteFile(uninstall::Place place, const char* name) {
    const std::string& folder = held_[static_cast<int>(place)];
    if (!Proceeds()) return uninstall::Removal::kFailed;
    if (folder.empty()) return uninstall::Removal::kMissing;
    const std::string path = folder + name;
    // The order of the tests decides the answer: a folder or a link is kNotAFile even when held
    // open, and kInUse is given only for a file that exists.
    if (fileSystem_.FolderExists(path) || IsLink(path.c_str())) return uninstall::Removal::kNotAFile;
    if (!fileSystem_.FileExists(path)) return uninstall::Removal::kMissing;
    if (IsHeldOpen(path)) return uninstall::Removal::kInUse;
    return fileSystem_.RemoveEntry(path) ? uninstall::Removal::kRemoved : uninstall::Removal::kFailed;
}

uninstall::Removal MemoryUninstallPlatform::RemoveFolder(uninstall::Place place) {
    std::string& folder = held_[static_cast<int>(place)];
    if (!Proceeds()) return uninstall::Removal::kFailed;
    if (folder.empty() || !fileSystem_.FolderExists(folder)) return uninstall::Removal::kMissing;
    // Contents are tested before the hold, so a held folder that still has entries answers
    // kNotEmpty, not kInUse.
    if (CountEntries(folder)) return uninstall::Removal::kNotEmpty;
    if (IsHeldOpen(folder)) return uninstall::Removal::kInUse;
    if (!fileSystem_.RemoveEntry(WithoutTrailingSeparator(folder))) return uninstall::Removal::kFailed;
    // Ends the hold, so later calls for this place find no folder. After a failure the slot keeps
    // its path and the removal can be tried again.
    folder.clear();
    return uninstall::Removal::kRemoved;
}

long MemoryUninstallPlatform::ReadFile(uninstall::Place place, const char* name, char* buffer, std::size_t capacity) {
    const std::string& folder = held_[static_cast<int>(place)];
    if (!Proceeds() || folder.empty()) return kUnreadable;
    const auto bytes = fileSystem_.ReadFile(folder + name);
    // A folder of that name is there but cannot be read as a file, so it is told apart from a name
    // that does not exist.
    if (!bytes) return fileSystem_.FolderExists(folder + name) ? kUnreadable : kNoFile;
    // A longer file is cut to the buffer: 10 bytes with a capacity of 4 return 4. No terminator is
    // added.
    const std::size_t count = std::min(bytes->size(), capacity);
    std::memcpy(buffer, bytes->data(), count);
    return static_cast<long>(count);
}

bool MemoryUninstallPlatform::RenameFile(uninstall::Place place, const char* from, const char* to) {
    const std::string& folder = held_[static_cast<int>(place)];
    // The target is tested for a hold because the move would replace it.
    return Proceeds() && !folder.empty() && !IsHeldOpen(folder + to) && fileSystem_.MoveReplacing(folder + from, folder + to);
}

bool MemoryUninstallPlatform::FindStaged(const char* folder, TransactionName& name) {
    if (!Proceeds()) return false;
    bool found = false;
    fileSystem_.ListFolder(Resolved(folder) + "*", [&](const DirEntry& entry) {
        // Once `found` is set, later entries are passed over and the first match stays. A name
        // that would not fit with its terminator is skipped, not cut.
        if (found || !IsStagedName(entry.name) || entry.name.size() >= sizeof name.text) return;
        std::memcpy(name.text, entry.name.c_str(), entry.name.size() + 1);
        found = true;
    });
    return found;
}

bool MemoryUninstallPlatform::IsHeldFolder(uninstall::Place place, const char* folder) {
    const std::string& held = held_[static_cast<int>(place)];
    // The held path was resolved when it was opened, so only the argument needs it here. Letter
    // case and a closing separator make no difference.
    return Proceeds() && !held.empty() && PathKey(held.c_str()) == PathKey(Resolved(folder).c_str());
}

bool MemoryUninstallPlatform::ReadString(uninstall::Hive hive, const char* key, const char* name,
                                         uninstall::ValueText& text) {
    if (!Proceeds() || unopenableKeys_.count(UpperCase(KeyPath(hive, key)))) return false;
    const auto value = registry_.GetString(KeyPath(hive, key), name);
    // The 1 is for the terminator: a text of kValueUnits - 1 units still fits, one of kValueUnits
    // fails and leaves `text` untouched.
    if (!value || Utf16Units(*value) + 1 > uninstall::kValueUnits) return false;
    std::memcpy(text, value->c_str(), value->size() + 1);
    return true;
}

bool MemoryUninstallPlatform::KeyExists(uninstall::Hive hive, const char* key) {
    const std::string path = KeyPath(hive, key);
    return Proceeds() && registry_.KeyExists(path) && !unopenableKeys_.count(UpperCase(path));
}

// Not the opposite of KeyExists: after a crash, or for an existing key that cannot be opened, both
// return false. True therefore means that the key is known to be absent.
bool MemoryUninstallPlatform::KeyIsMissing(uninstall::Hive hive, const char* key) {
    return Proceeds() && !registry_.KeyExists(KeyPath(hive, key));
}

bool MemoryUninstallPlatform::DeleteKeyTree(uninstall::Hive hive, const char* key) {
    return DeleteTree(KeyPath(hive, key));
}

// As RegDeleteTree does: each subkey's tree first, one key at a time, so that
// a run cut short, or a key that cannot go, may leave a key without its
// deepest subkeys.
bool MemoryUninstallPlatform::DeleteTree(const std::string& path) {
    // The names come as a list of their own, so removing subkeys does not disturb the loop.
    for (const std::string& name : registry_.SubKeyNames(path))
        if (!DeleteTree(path + "\\" + name)) return false;
    // Each key is one operation, counted after its subkeys. For a key A with subkeys B and C the
    // order is B, C, A, so a crash at operation 3 leaves A alone.
    if (!Proceeds() || undeletableKeys_.count(UpperCase(path))) return false;
    registry_.RemoveKey(path);
    return true;
}

// Questions and messages do not count as operations, so they are still recorded after a crash.
bool MemoryUninstallPlatform::AskYesNo(const char* question) {
    questions_.emplace_back(question);
    return answer_;
}

void MemoryUninstallPlatform::Tell(const char* message, bool problem) {
    messages_.emplace_back(message);
    lastProblem_ = problem;
}

}  // namespace oxu
