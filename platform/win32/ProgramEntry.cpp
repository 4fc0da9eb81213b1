// The entry point of both programs: it makes the process safe on a hostile
// machine before the static constructors run, so that nothing of the program
// can load a DLL before it; then it starts the program itself. The programs
// are linked without mingw-w64's start-up (crt2u.o, see ProgramStartFiles.gcc),
// whose other work they do not need: its argv and environment copies, TLS
// callbacks, the pseudo-relocator (the link refuses auto-imported data, which
// alone would need it), math-error and signal-mapping handlers: some 8 KiB
// of each program.
#include <cstdlib>

#include "platform/win32/Win32Api.h"

extern "C" {
extern IMAGE_DOS_HEADER __ImageBase;
// mingw-w64's: the static constructors, with their destructors registered for exit().
void __main();
// msvcrt's: a GUI program's runtime errors (abort's) are shown, not written to stderr.
void __set_app_type(int type);
// mingw-w64's: the x87 unit at 64-bit precision, as the runtime's start-up leaves it.
void _fpreset();

// The runtime's start-up defined it, for the frame registration and the
// static destructors: msvcrt's table of the program's exit functions.
int atexit(void (*function)()) { return _onexit(reinterpret_cast<_onexit_t>(function)) ? 0 : -1; }
}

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

// The arguments after the program's name, read as the runtime's start-up
// reads them: the name ends at a blank outside quotes.
wchar_t* ArgumentsAfterProgramName(wchar_t* line) {
    bool quoted = false;
    for (; *line > L' ' || (*line && quoted); ++line)
        if (*line == L'"') quoted = !quoted;
    while (*line && *line <= L' ') ++line;
    return line;
}

}  // namespace

// Windows calls it on a stack aligned to 4 bytes only on x86, where the code
// after it may count on 16: the runtime's start-up realigned it the same way.
extern "C" [[gnu::used, gnu::force_align_arg_pointer]] int OxuProgramEntry() {
    RestrictDllSearchToSystem32();
    // A drive without a disc answers the program with an error, never with
    // Windows' "no disk" box, and a fault ends the program without Windows'
    // crash report: either box would hold an unattended run.
    ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX | SEM_NOGPFAULTERRORBOX);
    constexpr int kGuiApp = 2;
    __set_app_type(kGuiApp);
    _fpreset();
    __main();
    std::exit(wWinMain(reinterpret_cast<HINSTANCE>(&__ImageBase), nullptr,
                       ArgumentsAfterProgramName(::GetCommandLineW()), SW_SHOWDEFAULT));
}
