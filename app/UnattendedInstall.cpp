#include "app/UnattendedInstall.h"

#include <cxxabi.h>

#include <cstdlib>
#include <string_view>

#include "app/ExitCodes.h"
#include "platform/FaultEnding.h"
#include "platform/Text.h"

namespace oxu {

namespace {

int Failed(InstallLog& log, int code, std::string_view text) {
    log.Line({"Error: ", text});
    return log.Result(code);
}

// The install step takes a drive that cannot tell its free space for a full
// one and asks whether to go on; without anyone to ask, a drive that is not
// there or not ready is a folder that cannot be used, not a lack of space.
// True when the drive answers; else the reason is logged.
bool DriveAnswers(Drives& drives, const std::string& folder, InstallLog& log) {
    if (folder.size() < 2 || folder[1] != ':') return true;
    const std::string root{AsciiUpper(folder[0]), ':', '\\'};
    if (drives.GetDiskFreeSpace(root)) return true;
    const bool missing = drives.GetDriveType(root) == drive::kNoRootDir;
    log.Line({"Error: ", folder, " cannot be used: ", missing ? "there is no drive " : "drive ",
              std::string_view(root).substr(0, 2), missing ? "." : " is not ready."});
    return false;
}

// Where the log of the run is while an error may end the program.
InstallLog* logOfTheRun = nullptr;

[[noreturn]] void EndAsAnUnexpectedError() { std::_Exit(UnexpectedError(*logOfTheRun)); }

int EndAFaultAsAnUnexpectedError(const char* what) { return Failed(*logOfTheRun, exitcode::kUnpackError, what); }

}  // namespace

int InstallUnattended(TForm1& form, Drives& drives, InstallLog& log) {
    const std::string folder = form.InstallPathEdit.Text();
    log.Line({"Start: unattended install into ", folder});
    if (!DriveAnswers(drives, folder, log)) return log.Result(exitcode::kUnpackError);
    try {
        form.Button1.Click();
    } catch (const std::exception& error) {
        return Failed(log, exitcode::kUnpackError, error.what());
    }
    // The step ends on its first page only when the space question was answered "cancel".
    if (form.Notebook.PageIndex() != TForm1::kMakeLinks) return log.Result(exitcode::kTooLittleSpace);

    log.Line({"Link folder: ", form.LinkBaseDir, form.ComboEdit.Text()});
    // The wizard passes over a key or link it could not make; an administrator must hear of it.
    const int failuresBefore = log.Failures();
    try {
        form.Button2.Click();
    } catch (const std::exception& error) {
        return Failed(log, exitcode::kRegistrationError, error.what());
    }
    if (log.Failures() != failuresBefore) return log.Result(exitcode::kRegistrationError);
    return log.Result(exitcode::kInstalled);
}

// The library's own query of the exception at hand keeps exception_ptr's code
// (2 KiB) out of the program; when the program ends, there may be none.
int UnexpectedError(InstallLog& log) {
    try {
        if (abi::__cxa_current_exception_type()) throw;
    } catch (const std::exception& known) {
        return Failed(log, exitcode::kUnpackError, known.what());
    } catch (...) {
    }
    return Failed(log, exitcode::kUnpackError, "an unexpected error");
}

ErrorsThatEndTheProgramLogged::ErrorsThatEndTheProgramLogged(InstallLog& log)
    : before_(std::set_terminate(EndAsAnUnexpectedError)) {
    logOfTheRun = &log;
    SetFaultEnding(EndAFaultAsAnUnexpectedError);
}

ErrorsThatEndTheProgramLogged::~ErrorsThatEndTheProgramLogged() {
    SetFaultEnding(nullptr);
    std::set_terminate(before_);
    logOfTheRun = nullptr;
}

}  // namespace oxu
