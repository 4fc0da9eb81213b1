// The helper that a delay-loaded function's first call runs (see
// DelayLoadedLibraries.cmake), in place of the runtime's, which also supports
// unloading, bound imports and notification hooks that the programs never
// use (2 KiB). It loads the DLL by name, under the search that the entry point
// restricted, and puts the function's address where the call will find it.
#include <cstddef>

#include "platform/win32/Boundary.h"
#include "platform/win32/Win32Api.h"

#include <delayimp.h>  // after <windows.h>, which it needs

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace {

template <class T>
T* AtRva(RVA rva) {
    return reinterpret_cast<T*>(reinterpret_cast<char*>(&__ImageBase) + rva);
}

}  // namespace

extern "C" FARPROC WINAPI __delayLoadHelper2(PCImgDelayDescr descriptor, FARPROC* entry) {
    HMODULE& module = *AtRva<HMODULE>(descriptor->rvaHmod);
    if (!module) module = ::LoadLibraryW(oxu::win32::WidePath<MAX_PATH>(AtRva<char>(descriptor->rvaDLLName)).c_str());
    const std::ptrdiff_t index = entry - AtRva<FARPROC>(descriptor->rvaIAT);
    const IMAGE_THUNK_DATA& import = AtRva<IMAGE_THUNK_DATA>(descriptor->rvaINT)[index];
    const char* name = IMAGE_SNAP_BY_ORDINAL(import.u1.Ordinal)
                           ? MAKEINTRESOURCEA(IMAGE_ORDINAL(import.u1.Ordinal))
                           : AtRva<IMAGE_IMPORT_BY_NAME>(static_cast<RVA>(import.u1.AddressOfData))->Name;
    const FARPROC function = module ? ::GetProcAddress(module, name) : nullptr;
    // As the runtime's helper does: a system DLL or function that is missing ends the program.
    if (!function) {
        const DWORD error = module ? ERROR_PROC_NOT_FOUND : ERROR_MOD_NOT_FOUND;
        ::RaiseException(VcppException(ERROR_SEVERITY_ERROR, error), 0, 0, nullptr);
    }
    *entry = function;
    return function;
}
