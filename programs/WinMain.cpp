// The installer's Windows entry: the real services, handed to the program.
#include "app/Inst.h"
#include "platform/win32/Boundary.h"
#include "platform/win32/Win32Account.h"
#include "platform/win32/Win32Application.h"
#include "platform/win32/Win32FaultEnding.h"
#include "platform/win32/Win32FileSystem.h"
#include "platform/win32/Win32KnownFolders.h"
#include "platform/win32/Win32Registry.h"
#include "platform/win32/Win32Resources.h"
#include "platform/win32/Win32RunLock.h"
#include "platform/win32/Win32ShellLinks.h"
#include "platform/win32/Win32UiLanguage.h"

// The arguments in UTF-16, as GetCommandLineW holds them: the ANSI line would
// have passed through the code page, which turns letters into others.
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR arguments, int) {
    oxu::win32::EndFaultsAsTheProgramSays();
    oxu::Win32Registry registry;
    oxu::Win32FileSystem fileSystem;
    oxu::Win32Resources resources;
    oxu::Win32ShellLinks shellLinks;
    oxu::Win32Application application(instance);
    oxu::win32::Win32RunLock runLock;
    oxu::win32::Win32UiLanguage uiLanguage;
    oxu::Win32Account account;
    oxu::Win32KnownFolders knownFolders;
    oxu::Services services{registry, fileSystem, fileSystem,  resources, shellLinks, application,
                           runLock,  uiLanguage, account, knownFolders};
    const std::wstring_view wide = arguments ? arguments : L"";
    std::string line(3 * wide.size() + 1, '\0');
    oxu::win32::CommandLineInto(wide, line.data(), line.size());
    line.resize(line.find('\0'));
    return oxu::Inst(services, line);
}
