#pragma once
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/Outcome.h"
#include "system/Folder.h"

namespace oxu {

struct MadePath {
    Folder reached;
    std::vector<Folder> made;  // the folders this walk created, outermost first
};

// Enters every folder of the path in turn, creating the ones that cannot be
// entered, and returns the folder actually reached. A folder that cannot be
// made is passed over: the walk goes on from wherever it stands. The process's
// current drive and folder are left at the folder reached, which may be longer
// than MAX_PATH. The folders made inside `programFiles` take what it gives,
// the others get protected rights (FolderRights::kProtected).
//
// Folders on the way may be links (a games drive joined into C:\Games); the
// folder reached may not be one, and a link on the way that cannot be entered
// is an error, never a reason to go elsewhere. On an error, the folders this
// walk made are removed again.
Expected<MadePath> MakePath(FileSystem& fileSystem, const std::string& path, const Folder& programFiles);

// Removes the folders a walk made (outermost first), each only while empty,
// from the innermost, once the process's current folder has left them.
void RemoveMadeFolders(FileSystem& fileSystem, const std::vector<Folder>& made);

}  // namespace oxu
