#include "app/UnattendedInstall.h"

#include <string_view>

#include "app/ExitCodes.h"
#include "app/ExtractionLog.h"
#include "app/SpaceQuestion.h"
#include "install/FreeSpace.h"
#include "install/PrepareFiles.h"
#include "install/Proposal.h"
#include "install/UnpackFiles.h"
#include "install/WriteRegistration.h"
#include "payload/DeZLIB.h"
#include "platform/FaultEnding.h"
#include "system/FolderLookups.h"
#include "system/FileTransaction.h"
#include "system/MakePath.h"

namespace oxu {

namespace {

int Failed(InstallLog& log, int code, std::string_view text) {
    log.Line({"Error: ", text});
    return log.Result(code);
}

// Where the log of the run is while a fault may end the program.
InstallLog* logOfTheRun = nullptr;

int EndAFaultAsAnUnpackError(const char* what) { return Failed(*logOfTheRun, exitcode::kUnpackError, what); }

// The link folder, the registry values and the shortcuts, recorded as they
// stand before any of them is written, so that the files' transaction puts
// them back should the run fail or be killed before it finishes.
int Register(Services& services, InstallPlan& plan, FileTransaction& files, bool allUsers, InstallLog& log) {
    const auto links = ChooseUnattendedLinkFolder(ProposeLinkFolder(services.registry),
                                                  services.knownFolders.AllUsersPrograms(),
                                                  services.account.IsLocalSystem(), allUsers);
    if (!links.ok()) return Failed(log, exitcode::kRegistrationError, links.failure().text);
    // The link folder takes the rights of the Start menu it is made in.
    auto linkDir = MakePath(services.fileSystem, links->base + links->sub, Folder(links->base));
    if (!linkDir.ok()) return Failed(log, exitcode::kRegistrationError, linkDir.failure().text);
    log.Line({"Link folder: ", linkDir->reached.Path()});
    PlanRegistration(plan, std::move(linkDir->reached));
    auto prior = RecordPriorState(plan, linkDir->made, services.registry, services.fileSystem);
    if (!prior.ok()) {
        RemoveMadeFolders(services.fileSystem, linkDir->made);
        return Failed(log, exitcode::kRegistrationError, prior.failure().text);
    }
    if (Status recorded = files.Record(services.registry, std::move(*prior)); !recorded.ok())
        return Failed(log, exitcode::kRegistrationError, recorded.failure().text);
    const RegistrationOutcome outcome = WriteRegistration(plan, services.registry, services.shellLinks);
    if (!outcome.stopped.ok()) return Failed(log, exitcode::kRegistrationError, outcome.stopped.failure().text);
    // The wizard passes over a key or link it could not make; an administrator must hear of it.
    if (outcome.passedOver != 0) return log.Result(exitcode::kRegistrationError);
    if (Status finished = files.Finish(); !finished.ok())
        return Failed(log, exitcode::kRegistrationError, finished.failure().text);
    return log.Result(exitcode::kInstalled);
}

}  // namespace

int InstallUnattended(Services& services, const std::string& folder, bool allUsers, InstallLog& log) {
    log.Line({"Start: unattended install into ", folder});
    const auto space = CheckSpace(services.drives, folder);
    if (!space.ok()) return Failed(log, exitcode::kUnpackError, space.failure().text);
    // The wizard asks about a drive that cannot tell its free space; without
    // anyone to ask, a drive that is not there or not ready is a folder that
    // cannot be used, not a lack of space.
    if (const auto why = WhyTheDriveCannotBeUsed(services.drives, *space, folder)) {
        log.Line({"Error: ", folder, " cannot be used: ", *why});
        return log.Result(exitcode::kUnpackError);
    }
    // Asked of the log, which stays English.
    if (!space->Enough() && !InstallAnyway(services.application, texts::kEnglishTranslation))
        return log.Result(exitcode::kTooLittleSpace);

    TDeZLIB engine(services.resources, services.fileSystem);
    bool folderLogged = false;
    LogTheExtraction(engine, log, folderLogged);
    RecoveryReport recovered;
    auto plan = PrepareFiles(services.fileSystem, services.registry, services.resources, engine.GetResHandle(), engine.StartID(), folder,
                             Folder(GetProgramFilesDir(services.registry)), recovered);
    LogTheRecovery(log, recovered);
    if (!plan.ok()) return Failed(log, exitcode::kUnpackError, plan.failure().text);
    // Nothing of a run that fails stays: the files replaced are kept until the
    // registration is written as well, and until then the transaction's end undoes it all.
    FileTransaction files(services.fileSystem, plan->installDir, plan->madeFolders, plan->filesRights);
    if (Status unpacked = UnpackFiles(*plan, engine, files); !unpacked.ok())
        return Failed(log, exitcode::kUnpackError, unpacked.failure().text);
    if (Status switched = files.Switch(); !switched.ok())
        return Failed(log, exitcode::kUnpackError, switched.failure().text);
    return Register(services, *plan, files, allUsers, log);
}

FaultsThatEndTheProgramLogged::FaultsThatEndTheProgramLogged(InstallLog& log) {
    logOfTheRun = &log;
    SetFaultEnding(EndAFaultAsAnUnpackError);
}

FaultsThatEndTheProgramLogged::~FaultsThatEndTheProgramLogged() {
    SetFaultEnding(nullptr);
    logOfTheRun = nullptr;
}

}  // namespace oxu
