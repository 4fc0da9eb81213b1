#include "app/Inst.h"

#include "app/CommandLine.h"
#include "app/ExitCodes.h"
#include "app/ExtractionLog.h"
#include "app/LoggingServices.h"
#include "app/UnattendedApplication.h"
#include "app/UnattendedInstall.h"
#include "app/Unit1.h"
#include "install/Proposal.h"
#include "product/Product.h"

namespace oxu {

namespace {

using texts::TextId;
using texts::Translation;

// A message box of the program's, in the user's language.
void Tell(Application& application, const Translation& translation, const std::string& text) {
    application.MessageBox(text, std::string(translation.Text(TextId::kInstallerCaption)), mb::kOk | mb::kIconStop);
}

int RefuseCommandLine(Application& application, const Translation& translation, bool silent, InstallLog& log,
                      const Failure& why) {
    log.Line({"Error: ", why.text});
    if (!silent) Tell(application, translation, translation.Format(why.id, {why.argument}) + "\r\n\r\n" + std::string(translation.Text(TextId::kUsage)));
    return log.Result(exitcode::kBadCommandLine);
}

// A second start changes nothing: two runs at once would write into one
// folder together, or remove what the other writes.
int RefuseWhileAnotherRuns(Services& services, const Translation& translation, bool silent, InstallLog& log) {
    log.Line({"Error: ", texts::English(TextId::kAnotherRun)});
    if (!silent) {
        Tell(services.application, translation, std::string(translation.Text(TextId::kAnotherRun)));
        services.runLock.ShowTheOtherRun();
    }
    return log.Result(exitcode::kAnotherRun);
}

// A log that is a link (or a file of several names) would write wherever the
// link points: it is refused as a write the program will not make.
bool IsALinkedFile(FileSystem& fileSystem, const std::string& path) {
    const auto facts = fileSystem.Inspect(path);
    return facts && facts->exists && ((facts->attributes & kAttrReparsePoint) || facts->hardLinks > 1);
}

int RefuseALinkedLog(Application& application, const Translation& translation, bool silent, const std::string& path) {
    if (!silent) Tell(application, translation, translation.Format(TextId::kLogIsALink, {path}));
    return exitcode::kUnpackError;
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

// The wizard, with the folder of /D= in its edit box when one was given.
int InstallWithTheWizard(Services& services, const Translation& translation, const CommandLine& options, InstallLog& log) {
    LoggingServices logging(services, services.application, log);
    TForm1 form1(logging.services, translation);
    bool folderLogged = false;
    LogTheExtraction(form1.DeZLIB, log, folderLogged);
    if (!options.installDir.empty()) {
        form1.InstallDir = options.installDir;
        form1.InstallPathEdit.SetText(options.installDir);
    }
    return RunWizard(form1, services.application, log);
}

// The same steps without a window: the folder of /D=, else the wizard's
// proposal. Nothing is shown, and the log that tells of it stays English.
int InstallSilently(Services& services, const CommandLine& options, InstallLog& log) {
    const FaultsThatEndTheProgramLogged endsLogged(log);
    UnattendedApplication unattended(log);
    LoggingServices logging(services, unattended, log);
    const std::string folder = !options.installDir.empty()
                                   ? options.installDir
                                   : ProposeInstallFolder(logging.services.registry, logging.services.fileSystem);
    return InstallUnattended(logging.services, folder, options.allUsers, log);
}

}  // namespace

int Inst(Services& services, std::string_view commandLine) {
    const CommandLine options = ParseCommandLine(commandLine);
    const Translation translation =
        texts::LoadTranslation(services.resources, texts::LanguageOfTheRun(options.language, services.uiLanguage));
    // Opened before any step moves the current folder: a relative name means where the program started.
    std::unique_ptr<WritableFile> logFile;
    bool newLog = false;
    if (!options.logFile.empty()) {
        if (IsALinkedFile(services.fileSystem, options.logFile))
            return RefuseALinkedLog(services.application, translation, options.silent, options.logFile);
        newLog = !services.fileSystem.FileExists(options.logFile);
        logFile = services.fileSystem.OpenForAppend(options.logFile);
    }
    const bool logUnusable = !options.logFile.empty() && !logFile;
    InstallLog log(std::move(logFile), newLog);
    if (options.error) return RefuseCommandLine(services.application, translation, options.silent, log, *options.error);
    if (logUnusable)
        return RefuseCommandLine(services.application, translation, options.silent, log,
                                 Failure(TextId::kLogCannotBeOpened, options.logFile));
    if (!services.runLock.Take()) return RefuseWhileAnotherRuns(services, translation, options.silent, log);

    return options.silent ? InstallSilently(services, options, log)
                          : InstallWithTheWizard(services, translation, options, log);
}

}  // namespace oxu
