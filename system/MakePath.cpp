/*
 * Walks a path one component at a time by changing the process's current folder, creating what
 * cannot be entered. Walk remembers the folders it made, so that a failure can remove them again
 * and a success can hand them to the caller in MadePath. The process is left in the folder
 * reached, and relative paths used elsewhere are affected by that.
 */
#include "system/MakePath.h"

#include "system/FolderRightsPolicy.h"

namespace oxu {

namespace {

bool IsLink(FileSystem& fileSystem, const std::string& path) {
    const auto facts = fileSystem.Inspect(path);
    return facts && facts->exists && (facts->attributes & kAttrReparsePoint);
}

class Walk {
public:
    Walk(FileSystem& fileSystem, const Folder& programFiles) : fileSystem_(fileSystem), programFiles_(programFiles) {}

    Status EnterOrCreate(const std::string& folder) {
        if (fileSystem_.SetCurrentDirectory(folder)) return {};
        // Read before the creation, because the parent's place decides the new folder's rights.
        const std::string here = fileSystem_.GetCurrentDirectory();
        if (fileSystem_.CreateDirectory(folder, RightsOfNewFolder(here, programFiles_))) {
            // The component is a relative name, so the full path is asked for after entering.
            // Folders that could be entered at once are not recorded, and so are not removed on
            // failure.
            if (fileSystem_.SetCurrentDirectory(folder)) made_.push_back(Folder(fileSystem_.GetCurrentDirectory()));
            return {};
        }
        if (IsLink(fileSystem_, folder))
            return Failure(texts::TextId::kFolderLinkNotEntered, Folder(here) / folder);
        return {};
    }

    Expected<MadePath> Reached(const std::string& path) {
        const std::string reached = fileSystem_.GetCurrentDirectory();
        // An empty answer would send the files, links and registry entries nowhere.
        if (reached.empty()) return Undone(Failure(texts::TextId::kCannotTellFolder, path));
        const auto facts = fileSystem_.Inspect(reached);
        if (!facts) return Undone(Failure(texts::TextId::kCannotTellFolder, path));
        // Files written there would land wherever the link leads, and so would the removal's.
        if (facts->attributes & kAttrReparsePoint)
            return Undone(Failure(texts::TextId::kFolderIsALink, reached));
        return MadePath{Folder(reached), std::move(made_)};
    }

    Failure Undone(Failure failure) {
        RemoveMadeFolders(fileSystem_, made_);
        return failure;
    }

private:
    FileSystem& fileSystem_;
    const Folder& programFiles_;
    std::vector<Folder> made_;
};

}  // namespace

void RemoveMadeFolders(FileSystem& fileSystem, const std::vector<Folder>& made) {
    // Without this, front() below would be called on an empty list.
    if (made.empty()) return;
    // A process's current folder cannot be removed, and the walk that made them left it there.
    fileSystem.SetCurrentDirectory(made.front().Path() + "..");
    for (auto folder = made.rbegin(); folder != made.rend(); ++folder) fileSystem.RemoveDirectory(folder->Path());
}

Expected<MadePath> MakePath(FileSystem& fileSystem, const std::string& path, const Folder& programFiles) {
    Walk walk(fileSystem, programFiles);
    std::string rest = path;
    if (rest.size() >= 2 && rest[1] == ':') {
        // "X:" alone enters the folder that is current on that drive.
        fileSystem.SetCurrentDirectory(rest.substr(0, 2));
        rest.erase(0, 2);
    }
    // "C:\Apps\OXU" enters C:, then its root, then Apps and OXU. "C:Apps" skips this step and goes
    // on from the folder current on that drive.
    if (!rest.empty() && rest.front() == '\\') {
        fileSystem.SetCurrentDirectory("\\");
        rest.erase(0, 1);
    }
    while (!rest.empty()) {
        const std::size_t separator = rest.find('\\');
        const std::string component = rest.substr(0, separator);
        rest = separator == std::string::npos ? std::string() : rest.substr(separator + 1);
        // Doubled and trailing separators give empty components, which name no folder.
        if (component.empty()) continue;
        if (const Status entered = walk.EnterOrCreate(component); !entered.ok()) return walk.Undone(entered.failure());
    }
    return walk.Reached(path);
}

}  // namespace oxu
