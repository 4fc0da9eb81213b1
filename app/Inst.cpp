#include "app/Inst.h"

#include "app/CommandLine.h"
#include "app/ExitCodes.h"
#include "app/LoggingServices.h"
#include "app/UnattendedApplication.h"
#include "app/UnattendedInstall.h"
#include "app/Unit1.h"
#include "product/Product.h"

namespace oxu {

namespace {

int RefuseCommandLine(Application& application, bool silent, InstallLog& log, const std::string& why) {
    log.Line({"Error: ", why});
    if (!silent) application.MessageBox(why + "\r\n\r\n" + kUsage, Application::kTitle, mb::kOk | mb::kIconStop);
    return log.Result(exitcode::kBadCommandLine);
}

// Another run finds this one's window by its caption.
static_assert(IsJoined(Application::kTitle, kInstallerCaption, "", ""));

// A second start changes nothing: two runs at once would write into one
// folder together, or remove what the other writes.
int RefuseWhileAnotherRuns(Services& services, bool silent, InstallLog& log) {
    log.Line({"Error: ", kAnotherRunMessage});
    if (!silent) {
        services.application.MessageBox(kAnotherRunMessage, Application::kTitle, mb::kOk | mb::kIconStop);
        services.runLock.ShowTheOtherRun();
    }
    return log.Result(exitcode::kAnotherRun);
}

// The folder the payload goes to, as the folder step made it, and each file. The
// engine calls a copy of the handler, so the handler keeps no state of its own.
void LogTheExtraction(TDeZLIB& extraction, InstallLog& log, bool& folderLogged) {
    extraction.OnNextFile = [&log, &folderLogged](TDeZLIB& sender, std::string& filename, bool&) {
        if (!folderLogged) log.Line({"Install folder: ", sender.ExtractDir()});
        folderLogged = true;
        log.Line({"File: ", filename, ", ", std::to_string(sender.FileSize()), " bytes"});
    };
}

// The wizard's exit code stays 0 however it ends; the log tells how far it came.
int RunWizard(TForm1& form, Application& application, InstallLog& log) {
    log.Line({"Start: wizard"});
    application.onErrorReport = [&log](const std::string& text) { log.Line({"Error: ", text}); };
    application.Run(form.Form());
    application.onErrorReport = nullptr;
    log.Line({form.Notebook.PageIndex() == TForm1::kFinished ? "Result: wizard finished"
                                                             : "Result: wizard closed before the end"});
    return exitcode::kInstalled;
}

// The wizard, or the unattended run, from the command line understood.
int Install(Services& services, const CommandLine& options, InstallLog& log) {
    UnattendedApplication unattended(log);
    LoggingServices logging(services, options.silent ? unattended : services.application, log);
    TForm1 form1(logging.services);
    bool folderLogged = false;
    LogTheExtraction(form1.DeZLIB, log, folderLogged);
    if (!options.installDir.empty()) {
        form1.InstallDir = options.installDir;
        form1.InstallPathEdit.SetText(options.installDir);
    }
    return options.silent ? InstallUnattended(form1, services.drives, log) : RunWizard(form1, services.application, log);
}

}  // namespace

int Inst(Services& services, std::string_view commandLine) {
    const CommandLine options = ParseCommandLine(commandLine);
    // Opened before any step moves the current folder: a relative name means where the program started.
    std::unique_ptr<WritableFile> logFile;
    bool newLog = false;
    if (!options.logFile.empty()) {
        newLog = !services.fileSystem.FileExists(options.logFile);
        logFile = services.fileSystem.OpenForAppend(options.logFile);
    }
    const bool logUnusable = !options.logFile.empty() && !logFile;
    InstallLog log(std::move(logFile), newLog);
    if (!options.error.empty()) return RefuseCommandLine(services.application, options.silent, log, options.error);
    if (logUnusable)
        return RefuseCommandLine(services.application, options.silent, log,
                                 "The log file cannot be opened: " + options.logFile);
    if (!services.runLock.Take()) return RefuseWhileAnotherRuns(services, options.silent, log);

    if (!options.silent) return Install(services, options, log);
    const ErrorsThatEndTheProgramLogged endsLogged(log);
    try {
        return Install(services, options, log);
    } catch (...) {
        return UnexpectedError(log);
    }
}

}  // namespace oxu
