// GCC's 32-bit start-up code (crtbegin.o) asks whether its unwinder DLL,
// libgcc_s_dw2-1.dll, is already loaded, and calls GetModuleHandleA and
// LoadLibraryA for it through their import pointers. The programs link the
// unwinder statically and call no ANSI function: these pointers take that
// fixed ASCII name to the UTF-16 calls instead, so kernel32's ANSI entries are
// never imported.
#include "platform/win32/Boundary.h"
#include "platform/win32/Win32Api.h"

namespace {

using LookUpModule = HMODULE(WINAPI*)(const char*);

HMODULE WINAPI ModuleHandleOfAsciiName(const char* name) {
    return ::GetModuleHandleW(oxu::win32::WidePath<MAX_PATH>(name).c_str());
}

HMODULE WINAPI LoadLibraryOfAsciiName(const char* name) {
    return ::LoadLibraryW(oxu::win32::WidePath<MAX_PATH>(name).c_str());
}

}  // namespace

extern "C" {
[[gnu::used]] LookUpModule startupGetModuleHandle asm("__imp__GetModuleHandleA@4") = ModuleHandleOfAsciiName;
[[gnu::used]] LookUpModule startupLoadLibrary asm("__imp__LoadLibraryA@4") = LoadLibraryOfAsciiName;
}
