#pragma once
// Which rights what this program makes gets: Program Files keeps what it
// gives; elsewhere a folder above may let any user change what it holds
// (C:\ does), so the folders and files made there get Program Files' kind.
#include <string_view>

#include "platform/FileSystem.h"
#include "system/Folder.h"

namespace oxu {

// Told by the text, with the system's case rules; a spelling that hides the
// folder (a short name) only makes the rights explicit, never weaker.
bool IsWithin(std::string_view path, const Folder& folder);

FolderRights RightsOfNewFolder(std::string_view parent, const Folder& programFiles);

// The files written into the install folder: a folder made by this run
// already passes on protected rights; one that was there gets them explicitly.
FolderRights RightsOfFiles(const Folder& installFolder, bool madeByThisRun, const Folder& programFiles);

}  // namespace oxu
