#pragma once
#include <string>

#include "platform/FileSystem.h"
#include "platform/Outcome.h"
#include "system/Folder.h"

namespace oxu {

// Enters every folder of the path in turn, creating the ones that cannot be
// entered, and returns the folder actually reached with a trailing "\".
// Failures are passed over: the walk goes on from wherever it stands. The
// process's current drive and folder are left at the folder reached, which
// may be longer than MAX_PATH. Fails when the system cannot tell that folder.
Expected<Folder> MakePath(FileSystem& fileSystem, const std::string& path);

}  // namespace oxu
