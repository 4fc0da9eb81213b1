/*
 * Walks the recorded rows from the last to the first and sends each to the file system or the
 * registry by its kind. A row that fails turns the result false but does not stop the walk. Link
 * folders are gathered on the way and removed after it, because a link still inside would keep its
 * folder from being empty.
 */
#include "system/PriorStates.h"

#include "system/MakePath.h"

namespace oxu {

namespace {

// A failed delete still counts as done when nothing stands at the path, so a second run over the
// same rows succeeds. An Inspect that fails proves nothing and gives false.
bool Gone(FileSystem& fileSystem, const std::string& path) {
    if (fileSystem.DeleteFile(path)) return true;
    const auto facts = fileSystem.Inspect(path);
    return facts && !facts->exists;
}

// Its bytes written beside it, flushed, then moved over whatever stands there.
bool RestoreLink(FileSystem& fileSystem, const PriorState& link) {
    if (!link.existed) return Gone(fileSystem, link.path);
    const std::string beside = link.path + ".OXU-Setup";
    if (!Gone(fileSystem, beside)) return false;
    auto file = fileSystem.CreateNewFile(beside, 0, FolderRights::kInherited);
    const bool written = file && file->Write(link.bytes.data(), link.bytes.size()) == link.bytes.size() && file->Flush();
    // Closed before the move or the delete below: Windows refuses both while a handle without
    // delete sharing is open.
    file.reset();
    if (written && fileSystem.MoveReplacing(beside, link.path)) return true;
    Gone(fileSystem, beside);
    return false;
}

// A value whose key is gone is gone too; a key made by the run goes once its
// subkeys (undone before it) have.
bool RestoreRegistry(Registry& registry, const PriorState& row) {
    if (row.kind == PriorState::Kind::kKey) {
        const long status = registry.DeleteKey(row.root, row.path);
        return status == reg::kSuccess || status == reg::kFileNotFound;
    }
    RegKey key = 0;
    // CreateKey below would bring a missing key back just to delete a value from it, so a value
    // that was not there before is looked for with OpenKey first.
    if (!row.existed) {
        const long present = registry.OpenKey(row.root, row.path, key);
        if (present == reg::kFileNotFound) return true;
        if (present != reg::kSuccess) return false;
        registry.CloseKey(key);
    }
    std::uint32_t disposition = 0;
    if (registry.CreateKey(row.root, row.path, nullptr, key, disposition) != reg::kSuccess) return false;
    const long status =
        row.existed ? registry.SetValue(key, row.name, row.type, reinterpret_cast<const std::uint8_t*>(row.bytes.data()),
                                        static_cast<std::uint32_t>(row.bytes.size()))
                    : registry.DeleteValue(key, row.name);
    registry.CloseKey(key);
    return status == reg::kSuccess || (!row.existed && status == reg::kFileNotFound);
}

}  // namespace

bool RestorePriorStates(Registry& registry, FileSystem& fileSystem, const std::vector<PriorState>& prior) {
    bool all = true;
    std::vector<Folder> linkFolders;
    for (auto row = prior.rbegin(); row != prior.rend(); ++row) {
        switch (row->kind) {
            // The walk runs backwards, so inserting at the front restores the recorded order: rows
            // A, A\B are met as A\B, A and end as A, A\B, outermost first.
            case PriorState::Kind::kLinkFolder: linkFolders.insert(linkFolders.begin(), Folder(row->path)); break;
            // The call stands left of &&, so it runs even when an earlier row has failed.
            case PriorState::Kind::kLink: all = RestoreLink(fileSystem, *row) && all; break;
            case PriorState::Kind::kKey:
            case PriorState::Kind::kValue: all = RestoreRegistry(registry, *row) && all; break;
        }
    }
    RemoveMadeFolders(fileSystem, linkFolders);
    return all;
}

}  // namespace oxu
