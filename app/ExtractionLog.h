#pragma once
#include "app/InstallLog.h"
#include "payload/DeZLIB.h"

namespace oxu {

// Logs the folder the payload goes to, at its first file, and each file. The
// engine calls a copy of the handler, so the handler keeps its one state in
// `folderLogged`, which must outlive the extraction.
void LogTheExtraction(TDeZLIB& extraction, InstallLog& log, bool& folderLogged);

}  // namespace oxu
