/* The DLL that the planted-DLL test leaves beside the programs under the
   names of system DLLs. Loaded into a process, it leaves a file
   "<its name> in <program name>" in the folder named by OXU_MARKER_DIR.
   It calls only kernel32, which every process has loaded already. */
#include <windows.h>

static const char* NameIn(const char* path) {
    const char* name = path;
    for (; *path; ++path)
        if (*path == '\\') name = path + 1;
    return name;
}

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID reserved) {
    (void)reserved;
    if (reason != DLL_PROCESS_ATTACH) return TRUE;
    char marker[3 * MAX_PATH + 8], dll[MAX_PATH], program[MAX_PATH];
    const DWORD length = GetEnvironmentVariableA("OXU_MARKER_DIR", marker, MAX_PATH);
    if (length == 0 || length >= MAX_PATH || !GetModuleFileNameA(self, dll, MAX_PATH) ||
        !GetModuleFileNameA(NULL, program, MAX_PATH))
        return TRUE;
    lstrcatA(marker, "\\");
    lstrcatA(marker, NameIn(dll));
    lstrcatA(marker, " in ");
    lstrcatA(marker, NameIn(program));
    HANDLE file = CreateFileA(marker, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        WriteFile(file, dll, (DWORD)lstrlenA(dll), &written, NULL);
        CloseHandle(file);
    }
    return TRUE;
}
