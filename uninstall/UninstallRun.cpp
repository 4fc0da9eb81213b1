#include "uninstall/UninstallRun.h"

#include "product/Product.h"
#include "uninstall/OneRunAtATime.h"
#include "uninstall/Uninstaller.h"

namespace oxu::uninstall {

namespace {

// Windows keeps a running program's file: the install folder's own
// uninstaller hands the removal over to a copy of itself, which can remove
// that file, and ends with the copy's exit code. True when it was handed over.
bool HandOver(const Arguments& arguments, Platform& platform, HandoverMechanism& mechanism, int& exitCode) {
    const PathText self = mechanism.OwnFile();
    if (self.empty() ||
        !platform.names.Same(self.c_str(), Join(arguments.installDir.c_str(), kUninstallerFile).c_str()))
        return false;
    PathText copy;
    Handover handover;
    if (!mechanism.MakeCopy(copy, handover)) return false;
    const CommandLineText line = HandoverCommandLine(copy.c_str(), arguments, handover);
    if (line.cutShort()) return false;
    switch (mechanism.RunCopy(line.c_str(), exitCode)) {
        case CopyVerdict::kNotStarted: return false;
        case CopyVerdict::kHeard: return true;
        // The copy may have removed anything, or nothing.
        case CopyVerdict::kLost: exitCode = kSomethingStayed; return true;
    }
    return false;
}

}  // namespace

int RunUninstaller(const char* commandLine, const texts::UninstallerTexts& texts, Platform& platform, RunLock& lock,
                   HandoverMechanism& handover) {
    ParsedCommandLine parsed = ParseCommandLine(commandLine);
    // Only the first process of the hand-over may use it: typed by hand, it is a bad command line.
    if (parsed.arguments.handedOver && !handover.IsGenuine(parsed.arguments.handover))
        parsed.error = CommandLineError::kUnknownSwitch;
    if (parsed.error != CommandLineError::kNone) return RejectCommandLine(parsed, platform.user, texts);
    if (!TakeTheRun(lock, parsed.arguments, platform.user, texts)) return kAnotherRun;

    Uninstaller uninstaller(parsed.arguments, platform, texts);
    if (parsed.arguments.handedOver) return uninstaller.RemoveHandedOver(handover.Original(parsed.arguments.handover));
    int exitCode = 0;
    if (!uninstaller.Confirm(exitCode)) return exitCode;
    if (HandOver(parsed.arguments, platform, handover, exitCode)) return exitCode;
    return uninstaller.Remove();
}

}  // namespace oxu::uninstall
