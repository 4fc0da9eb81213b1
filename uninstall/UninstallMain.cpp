// UninstOXU.exe: removes what the installer made. See uninstall/Uninstaller.h
// for what it removes and platform/win32/Win32UninstallHandover.h for how it
// removes its own file.
#include "platform/win32/Win32Api.h"
#include "platform/win32/Win32RunLock.h"
#include "platform/win32/Win32UninstallHandover.h"
#include "platform/win32/Win32UninstallPlatform.h"
#include "product/Product.h"
#include "uninstall/OneRunAtATime.h"

// Without exceptions nothing calls std::terminate but a pure virtual call,
// which cannot happen here; this keeps the library's terminate path out.
extern "C" void __cxa_pure_virtual() { ::ExitProcess(oxu::uninstall::kSomethingStayed); }

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
    using namespace oxu;
    win32::Win32UninstallFiles files;
    win32::Win32UninstallRegistry registry;
    win32::Win32UninstallUser user(kUninstallerCaption);
    uninstall::Platform platform{files, registry, user};

    // Read by hand: the C runtime would take the "\" before each closing quote for an escape.
    win32::CommandLineBuffer commandLine;
    uninstall::ParsedCommandLine parsed = uninstall::ParseCommandLine(win32::CommandLineUtf8(commandLine));
    // Only the first process of the hand-over may use it: typed by hand, it is a bad command line.
    if (parsed.arguments.handedOver && !win32::IsGenuineHandover(parsed.arguments.handover))
        parsed.error = uninstall::CommandLineError::kUnknownSwitch;
    if (parsed.error != uninstall::CommandLineError::kNone)
        return uninstall::RejectCommandLine(parsed, user);
    win32::Win32RunLock runLock;
    if (!uninstall::TakeTheRun(runLock, parsed.arguments, user)) return uninstall::kAnotherRun;

    uninstall::Uninstaller uninstaller(parsed.arguments, platform);
    if (parsed.arguments.handedOver) {
        win32::Win32RunningOriginal original(parsed.arguments.handover);
        return uninstaller.RemoveHandedOver(original);
    }
    int exitCode = 0;
    if (!uninstaller.Confirm(exitCode)) return exitCode;
    if (win32::RunsFromInstallFolder(parsed.arguments) && win32::HandOver(parsed.arguments, exitCode)) return exitCode;
    return uninstaller.Remove();
}
