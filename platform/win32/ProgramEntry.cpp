// The entry point of both programs: it makes the process safe on a hostile
// machine, then hands over to the C runtime's start-up, which calls wWinMain.
// It runs before the runtime's initialisation and the static constructors,
// so that nothing of the program can load a DLL before it.
#include "platform/win32/Win32Api.h"

extern "C" int WinMainCRTStartup();

namespace {

// A DLL that the system's own libraries load by name is looked for in the
// program's folder first: that is the Downloads folder, where a web page can
// leave a "version.dll" or "uxtheme.dll". Only System32 is searched from here
// on; the program imports statically only known DLLs that load nothing by
// name, and every other DLL at its first call.
void RestrictDllSearchToSystem32() {
    using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);
    // Vista, and 7 without KB2533623, lack the function: there the current
    // folder at least leaves the search, as the program's folder cannot.
    const auto setDefaultDllDirectories = reinterpret_cast<SetDefaultDllDirectoriesFunction>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories")));
    if (!setDefaultDllDirectories || !setDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32)) ::SetDllDirectoryW(L"");
}

}  // namespace

extern "C" [[gnu::used]] int OxuProgramEntry() {
    RestrictDllSearchToSystem32();
    // A drive without a disc answers the program with an error, never with
    // Windows' "no disk" box, and a fault ends the program without Windows'
    // crash report: either box would hold an unattended run.
    ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX | SEM_NOGPFAULTERRORBOX);
    return WinMainCRTStartup();
}
