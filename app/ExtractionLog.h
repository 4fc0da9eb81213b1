#pragma once
#include "app/InstallLog.h"
#include "payload/DeZLIB.h"
#include "system/FileTransaction.h"

namespace oxu {

// Logs the folder the payload goes to, at its first file, and each file. The
// engine calls a copy of the handler, so the handler keeps its one state in
// `folderLogged`, which must outlive the extraction.
void LogTheExtraction(TDeZLIB& extraction, InstallLog& log, bool& folderLogged);

// Says what became of a run that was killed in the install folder; nothing when none was.
void LogTheRecovery(InstallLog& log, const RecoveryReport& recovered);

}  // namespace oxu
