#include "app/UnattendedInstall.h"

#include "app/ExitCodes.h"

namespace oxu {

namespace {

int Failed(InstallLog& log, int code, const std::exception& error) {
    log.Line({"Error: ", error.what()});
    return log.Result(code);
}

}  // namespace

int InstallUnattended(TForm1& form, InstallLog& log) {
    log.Line({"Start: unattended install into ", form.InstallPathEdit.Text()});
    try {
        form.Button1.Click();
    } catch (const std::exception& error) {
        return Failed(log, exitcode::kUnpackError, error);
    }
    // The step ends on its first page only when the space question was answered "cancel".
    if (form.Notebook.PageIndex() != TForm1::kMakeLinks) return log.Result(exitcode::kTooLittleSpace);

    log.Line({"Link folder: ", form.LinkBaseDir, form.ComboEdit.Text()});
    // The wizard passes over a key or link it could not make; an administrator must hear of it.
    const int failuresBefore = log.Failures();
    try {
        form.Button2.Click();
    } catch (const std::exception& error) {
        return Failed(log, exitcode::kRegistrationError, error);
    }
    if (log.Failures() != failuresBefore) return log.Result(exitcode::kRegistrationError);
    return log.Result(exitcode::kInstalled);
}

}  // namespace oxu
