/*
 * Chooses between inherited and protected rights by whether a path's text lies under Program
 * Files.
 */
#include "system/FolderRightsPolicy.h"

#include "platform/Text.h"

namespace oxu {

bool IsWithin(std::string_view path, const Folder& folder) {
    // Both sides end with "\", so "C:\Program Files (x86)" is not within "C:\Program Files", while
    // the folder itself is. An empty folder would otherwise match every path.
    return !folder.Empty() && StartsWithIgnoringCase(Folder(path).Path(), folder.Path());
}

FolderRights RightsOfNewFolder(std::string_view parent, const Folder& programFiles) {
    return IsWithin(parent, programFiles) ? FolderRights::kInherited : FolderRights::kProtected;
}

FolderRights RightsOfFiles(const Folder& installFolder, bool madeByThisRun, const Folder& programFiles) {
    return madeByThisRun || IsWithin(installFolder.Path(), programFiles) ? FolderRights::kInherited
                                                                         : FolderRights::kProtected;
}

}  // namespace oxu
