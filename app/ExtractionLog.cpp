/*
 * Turns the unpacking and the recovery into log lines, one through the engine's per-file event,
 * the other from a finished report.
 */
#include "app/ExtractionLog.h"

#include <string>

namespace oxu {

void LogTheExtraction(TDeZLIB& extraction, InstallLog& log, bool& folderLogged) {
    // The log is captured by reference too, so it must also outlive the extraction.
    extraction.OnNextFile = [&log, &folderLogged](TDeZLIB& sender, std::string& filename, bool&) {
        if (!folderLogged) log.Line({"Install folder: ", sender.ExtractDir()});
        folderLogged = true;
        log.Line({"File: ", filename, ", ", std::to_string(sender.FileSize()), " bytes"});
    };
}

void LogTheRecovery(InstallLog& log, const RecoveryReport& recovered) {
    if (recovered.outcome == Recovery::kNothingInterrupted) return;
    // Every outcome but kFinished reads as undone here; a further Recovery value would need its
    // own text.
    log.Line({recovered.outcome == Recovery::kFinished ? "Recovery: an interrupted install was finished, "
                                                      : "Recovery: an interrupted install was undone, ",
              std::to_string(recovered.files), " files"});
}

}  // namespace oxu
