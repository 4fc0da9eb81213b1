#include "platform/win32/Win32FaultEnding.h"

#include <cstddef>

#include "platform/FaultEnding.h"
#include "platform/win32/Win32Api.h"

namespace oxu::win32 {

namespace {

LPTOP_LEVEL_EXCEPTION_FILTER filterBefore = nullptr;

// What an administrator can act on: the codes that the delay-load helper raises, and the most common fault.
const char* Meaning(DWORD code) {
    switch (code) {
        case 0xC06D007E: return " (a system DLL could not be loaded)";
        case 0xC06D007F: return " (a function of a system DLL was not found)";
        case EXCEPTION_ACCESS_VIOLATION: return " (an access violation)";
        default: return "";
    }
}

LONG WINAPI EndTheRun(EXCEPTION_POINTERS* fault) {
    const FaultEnding ending = CurrentFaultEnding();
    if (!ending) return filterBefore ? filterBefore(fault) : EXCEPTION_CONTINUE_SEARCH;
    char what[96] = "a structured exception 0x";
    std::size_t size = sizeof "a structured exception 0x" - 1;
    const DWORD code = fault->ExceptionRecord->ExceptionCode;
    for (int shift = 28; shift >= 0; shift -= 4) what[size++] = "0123456789ABCDEF"[(code >> shift) & 0xF];
    for (const char* meaning = Meaning(code); *meaning;) what[size++] = *meaning++;
    what[size] = '\0';
    // At once: a broken program must not run its DLLs' ending code, which could wait on a lock it holds.
    ::TerminateProcess(::GetCurrentProcess(), static_cast<UINT>(ending(what)));
    return EXCEPTION_EXECUTE_HANDLER;
}

}  // namespace

void EndFaultsAsTheProgramSays() { filterBefore = ::SetUnhandledExceptionFilter(EndTheRun); }

}  // namespace oxu::win32
